// The seven-day challenge's page: a gem ladder and a crystal ladder of
// spending thresholds, each a quest that counts the amount spent today. A
// row shows the thresholds (yellow while claimable), the spending towards
// the next one, its gift with the table's bonus, and claims the lowest
// claimable threshold per tap. Gem and crystal gifts are raised by the gift
// row's bonus in single precision, rounded half to even.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/meta/ProfileItem.h"
#include "game/config/meta/QuestData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Quest {
class BaseQuest;
}
class RewardItemUI;

namespace GameEvent {

class ChallengeEventItemUI final : public engine::ComponentT<ChallengeEventItemUI> {
 public:
  using Callback = std::function<void(Quest::BaseQuest*)>;
  engine::Handle<engine::Button> claimBtn;
  engine::Handle<engine::GameObject> claimedGo;
  engine::Handle<RewardItemUI> spentItemUI, giftItemUI;
  engine::Handle<engine::Text> processLb;
  engine::Handle<engine::Image> fillAmoundImg, eventImg;
  std::vector<engine::Handle<engine::Text>> textsUI;
  Callback onClick;
  Quest::BaseQuest* baseQuestReceive = nullptr;

  void SetData(const std::vector<Quest::BaseQuest*>& quests, const std::string& sprite, Callback callback);
  static Quest::BaseQuest* GetChallengeSeventQuestCurrent(const std::vector<Quest::BaseQuest*>& quests);
  void ShowSpentItem(const Quest::BaseQuest& quest);
  // The gift with the bonus of the quest's gift row (gems and crystals only).
  static Data::BaseItemRef GetBonusFromVip(const Data::BaseItemRef& gift, int questId);
  void OnClickBtn();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

namespace Control {

class ChallengeSevenDayController final : public engine::ComponentT<ChallengeSevenDayController> {
 public:
  int index = 1;
  std::vector<engine::Handle<ChallengeEventItemUI>> items;
  std::vector<std::string> sprites;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tabIndex);
  void SetData();
  static std::vector<Quest::BaseQuest*> GetQuest(const std::vector<Quest::BaseQuest*>& quests,
                                                 Quest::QUEST_TYPE type, Quest::TARGET_TYPE target);
  void HandleOnClick(Quest::BaseQuest* quest);
  // The gifts with the bonus; empty without the quest's gift row or gifts.
  static std::vector<Data::BaseItemRef> GetGiftFromBonusVip(const std::vector<Data::BaseItemRef>& gifts,
                                                            int questId);
  // q + q x p in single precision, rounded half to even.
  static int BonusQuantity(int quantity, float percent);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Control
}  // namespace GameEvent
