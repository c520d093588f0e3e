// The online event's page: a chain of steps, each asking the player to stay
// in the game for a while (one new step a day, counted by the quests), and
// a check-in counter of finished steps that only a VIP player can claim.
// A row that is not done re-shows its progress every frame until its quest
// is complete; a steady frame sets no text and allocates nothing.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace Quest {
class BaseQuest;
}
class RewardItemUI;

namespace GameEvent {

// What a step row and the counter panel share.
class OnlineClaimUI : public engine::Component {
 public:
  using Callback = std::function<void(Quest::BaseQuest*)>;
  engine::Handle<engine::Button> _claimButton;
  engine::Handle<engine::Image> _claimButtonImage, _progressImage;
  engine::Handle<engine::Text> _claimTitleText, _progressText, _contentText;
  std::vector<engine::Handle<RewardItemUI>> _rewardItems;
  Quest::BaseQuest* _quest = nullptr;
  Callback _onClaim;
  bool _done = false;

  void SetData(Quest::BaseQuest* quest, Callback callback);
  void Show();
  void ShowClaimState();
  void UpdateProgress();
  virtual void ShowProgress() = 0;
  void Claim();
  void Update() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  OnlineClaimUI() = default;
  OnlineClaimUI(const OnlineClaimUI&) = default;
  virtual void ShowRewards() = 0;
  // The quest while the manager still holds it.
  Quest::BaseQuest* LiveQuest();
};

class OnlineEventItemUI final : public engine::ComponentT<OnlineEventItemUI, OnlineClaimUI> {
 public:
  // The count as a duration, its first three characters cut: "05:00" for 300 s, "02:05" for 3,725 s.
  static std::string_view FormatProgress(int seconds, char (&buffer)[32]);
  void ShowProgessTime();
  void ShowProgress() override { ShowProgessTime(); }
  void OnClaimButtonClick() { Claim(); }

 protected:
  void ShowRewards() override;
};

class OnlineCheckInCountUI final : public engine::ComponentT<OnlineCheckInCountUI, OnlineClaimUI> {
 public:
  void ShowProgessCount();
  void ShowProgress() override { ShowProgessCount(); }
  void OnClickBtn() { Claim(); }

 protected:
  void ShowRewards() override;
};

namespace Control {

class OnlineEventController final : public engine::ComponentT<OnlineEventController> {
 public:
  int _index = 2;
  std::vector<engine::Handle<OnlineEventItemUI>> _items;
  engine::Handle<OnlineCheckInCountUI> _onlineCheckInCountUI;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tabIndex);
  void SetData();
  static Quest::BaseQuest* GetQuest(const std::vector<Quest::BaseQuest*>& quests, int id);
  void ShowVipBonus();
  void HandleOnClick(Quest::BaseQuest* quest);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Control
}  // namespace GameEvent
