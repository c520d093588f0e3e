// The rewarded-video gifts ("RewardVideoScene"): up to three videos a day,
// each finished one giving the gifts of the next of three tiers. The tiers
// show received, claimable (with a countdown while the ad manager's gap runs)
// or locked. A finished video first stores its gift as waiting (one claim:
// the waiting mark and the day's count), then grants it (a second claim: the
// mark cleared and the gifts), so a kill between the two leaves the gift
// waiting for the next tap, and a kill at any moment never pays twice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine
namespace LocalData {
class RewardVideoData;
}
class RewardItemUI;
enum class AdShowResult;

class RewardVideoItemUI final : public engine::ComponentT<RewardVideoItemUI> {
 public:
  engine::Handle<engine::Text> detailsLb, watchText;
  std::vector<engine::Handle<RewardItemUI>> giftsUI;
  engine::Handle<engine::GameObject> claimGo, waitGo;
  engine::Handle<engine::Button> rewardBtn;
  std::function<void(int)> onClick;
  std::vector<LocalData::RewardItemDataRef> giftsData;
  bool isCanUpdate = false;
  int itemIndex = 0;

  void SetData(int index, int videosLeft, const std::vector<LocalData::RewardItemDataRef>& gifts,
               std::function<void(int)> action);
  void SetStateBtn(bool claimable, bool received);
  void OnClickBtn();
  // The countdown, or the claim text with the button ready when a video is.
  void Update() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  struct Shown {
    std::string claimText;
    int interactable = -1;
  };
  engine::FreshOnCopy<Shown> shown_;
};

class RewardVideoScene final : public engine::ComponentT<RewardVideoScene, SSController> {
 public:
  // The name the world map and the settings open it by.
  static constexpr const char* kName = SceneNameConstants::REWARD_VIDEO.data();
  static constexpr int kTiers = 3;

  std::vector<engine::Handle<RewardVideoItemUI>> ItemsUI;
  std::vector<std::shared_ptr<LocalData::RewardVideoData>> gifts;

  void OnShow() override { LoadUI(); }
  void LoadUI();
  void HandleOnClick(int index);
  void HandleRewardVideo(AdShowResult result);
  // Grants the waiting gift, if its tier has its row (else clears it, logged).
  void UpdateReceivedData();
  // The tier of a finished video from the videos left before it.
  static int TierOfVideo(int videosLeft);

  static void RegisterScene(engine::Engine& engine);

 private:
  bool awaitingVideo_ = false;
};
