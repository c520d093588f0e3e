// One campaign map's node on the world map: its number, whether it is new,
// played or challenge-completed, its stars in the colour of the hardest
// difficulty reached, and a picture that changes when a difficulty's stars
// are full. A node hides itself until its map is revealed (a star on the map
// its RequireMapId names, or on any later one). It also plays the short
// animations of a newly revealed map and of stars just won.
//
// Stars are the map's cumulative count (0 to 9): 1-3 normal, 4-6 nightmare,
// 7-9 challenge. The node keeps its map's id and reads the record from the
// profile each time it draws, so a profile replaced by a cloud restore never
// leaves it holding a freed record.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/profile/sections/Info.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class ButtonMapUI final : public engine::ComponentT<ButtonMapUI, BaseButtonUI> {
 public:
  static constexpr float kEffectDelay = 1;
  static constexpr float kEffectStep = 0.5f;

  int id = 0;
  engine::Handle<engine::Animator> myAnim;      // "new", "finish", "recall"
  engine::Handle<engine::Animator> myAnimStar;  // "idle"
  // The star pictures of normal, nightmare and challenge.
  std::vector<std::string> listStarSprite;
  engine::Handle<engine::GameObject> newGo;
  engine::Handle<engine::Text> lbIdMapNew;
  Gameplay::GameMode playType = Gameplay::GameMode::CAMPAIGN;

  engine::Handle<engine::GameObject> infoGo;
  std::vector<engine::Handle<engine::Image>> ListStarCampaign;
  engine::Handle<engine::Text> lbIdMapCampaign;
  engine::Handle<engine::Image> imgCampaign;
  engine::Handle<engine::GameObject> starCampaginGo;
  std::vector<std::string> listNormalSprite;  // [in progress, full]
  std::vector<std::string> listHardSprite;

  engine::Handle<engine::GameObject> challengeGo;
  std::vector<engine::Handle<engine::Image>> ListStarChallenge;
  engine::Handle<engine::Text> lbIdMapChallenge;
  engine::Handle<engine::Image> imgchallenge;
  engine::Handle<engine::GameObject> starChallengeGo;
  std::vector<std::string> _challengeSprites;

  int numberStarHas = 0;
  Data::MapItem data;  // the record as last drawn
  bool hasData = false;
  int idMapCurrent = -1;

  // The look in use (campaign or challenge), set by SetReference.
  engine::Handle<engine::Image> img;
  std::vector<engine::Handle<engine::Image>> ListStar;
  engine::Handle<engine::GameObject> starsGo;
  engine::Handle<engine::Text> lbIdMap;

  // Tells the world map of the tap (set by the world map).
  std::function<void(ButtonMapUI&)> onTap;

  void OnDestroy() override;
  void OnClickBtn() override;
  // The node's and stars' animation moments: "NodePulse", "NodeSettle", "NodeRecall", "StarPop" (star index).
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  // Draws the node from its map's record and the last starred index.
  void SetData(const Data::MapItem& record, int lastStarred);
  // Stops the node's effects and draws it again from the profile's record of its map.
  void ReloadData(int lastStarred);
  void SetReference(int star);
  void SetImageStar(int star);
  void SetImage(int star, bool isNext);
  void ShowInfo(int star);
  // The stars-won animation for a battle result (a RewardGamePlayData); anything else does nothing.
  void ShowEffect(const std::any& result) override;
  // The new-map animation, unless the node is already showing.
  void ShowEffectNew();
  static bool CheckShowFlagCompleteNewMode(int oldStar, int newStar);

  // The routines' tag on the scheduler.
  std::string EffectTag() const;

 private:
  engine::Routine IEStars();
  engine::Routine IEFullEffect(std::shared_ptr<Gameplay::RewardGamePlayData> result);
  engine::Routine IENewMap();
  void StopEffects();
};
