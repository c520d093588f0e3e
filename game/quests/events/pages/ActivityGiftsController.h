// The activity gifts' page: seven day rows and an eighth for VIP players
// that opens with the seventh. A day opens a whole day after the one before,
// counted from the player's check-in; its gift is claimed once all of its
// quests are complete. The page shows the day rows, the selected day's
// quests and its gift panel with large pictures by gift kind.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/meta/ProfileItem.h"
#include "game/foundation/widgets/RewardItemUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Quest {
class BaseQuest;
}
namespace GameEvent::UI {

// The positions of the gift panel's large pictures.
enum class ActitivyGiftType { GEM = 0, CRYSTAL = 1, KEY_OPEN_RUNE = 2, RUNE_RANDOM_3_STAR = 3, RUNE_RANDOM_4_STAR = 4,
                              RUNE_RANDOM_5_STAR = 5 };

class ActivityGiftsItemUI final : public engine::ComponentT<ActivityGiftsItemUI> {
 public:
  engine::Handle<engine::Text> dayLb;
  engine::Handle<engine::GameObject> selectGo, checkReceivedGo, badgeCanReceiveGo, lockDayGo;
  engine::Handle<engine::Image> bgImg;
  std::function<void(int)> onClick;
  int dayIndex = 0;

  void SetData(int day, const std::string& title, bool claimed, bool claimable, bool open,
               std::function<void(int)> callback);
  void Select();
  void Deselect();
  void OnClickBtn();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ActivityGiftsConditionItemUI final : public engine::ComponentT<ActivityGiftsConditionItemUI> {
 public:
  engine::Handle<engine::GameObject> completeGo;
  engine::Handle<engine::Text> detailsLb, processLb;
  engine::Handle<engine::Image> processImg;

  void SetData(const Quest::BaseQuest& quest);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ActivityGiftsConditionUI final : public engine::ComponentT<ActivityGiftsConditionUI> {
 public:
  std::vector<engine::Handle<ActivityGiftsConditionItemUI>> ItemsUI;

  void SetData(const std::vector<Quest::BaseQuest*>& quests);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ActivityGiftsGiftItemUI final : public engine::ComponentT<ActivityGiftsGiftItemUI> {
 public:
  engine::Handle<engine::Image> imgLarge;
  engine::Handle<RewardItemUI> rewardItemUI;

  void SetData(const std::string& picture, const RewardEntry& gift);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ActivityGiftsUI final : public engine::ComponentT<ActivityGiftsUI> {
 public:
  std::vector<engine::Handle<ActivityGiftsGiftItemUI>> ItemsUI;
  std::vector<std::string> Sprites;  // by ActitivyGiftType
  engine::Handle<engine::Button> claimBtn;
  engine::Handle<engine::GameObject> claimpGo;
  int dayIndex = 0;
  std::function<void()> onReceive;

  // A gift as the panel shows it: the item and the quantity on its tile.
  struct Shown {
    Data::BaseItemRef item;
    int quantity = 0;
  };

  void SetData(int day, bool canClaim, bool claimed, std::function<void()> callback);
  // Two runes of one star show as one tile of 2 (display only).
  static std::vector<Shown> CheckCanShowOneGift(const std::vector<Data::BaseItemRef>& gifts);
  std::string GetLargeIcon(const Data::BaseItem& gift) const;
  void OnClickBtn();
  // The claim: the day's quests marked, the gifts given, stored together.
  bool UpdateReceiveData(int day, const std::vector<Data::BaseItemRef>& gifts);
  void UpdateReceiveUI(int day, const std::vector<Data::BaseItemRef>& gifts);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace GameEvent::UI

namespace GameEvent::Control {

class ActivityGiftsController final : public engine::ComponentT<ActivityGiftsController> {
 public:
  static constexpr int VIP_INDEX = 7;
  int index = 3;
  engine::Handle<UI::ActivityGiftsConditionUI> conditionUI;
  engine::Handle<UI::ActivityGiftsUI> giftUI;
  std::vector<engine::Handle<UI::ActivityGiftsItemUI>> ItemsUI;
  int dayIndex = -1;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tabIndex);
  void SetData();
  void Select(int day);
  void HandleOnClick(int day) { Select(day); }
  void HandleOnReceive();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace GameEvent::Control
