// The triple event's page: three goals, one quest each, one gift per goal.
// The same gifts are handed out as gift codes, so a claim first asks the
// gift-code server which codes the player redeemed: when one belongs to the
// goal, the goal is marked claimed without a second gift.
//
// The claim button ignores taps while its search runs; an answer that comes
// after the page was destroyed, or a second answer, is ignored. The saved
// entry is read again when the answer applies.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/meta/ItemType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Data {
class QuestItem;
}
namespace Quest {
class BaseQuest;
}

namespace GameEvent {

class TripleEventItemUI final : public engine::ComponentT<TripleEventItemUI> {
 public:
  using Callback = std::function<void(TripleEventType, Data::QuestItem*, Quest::BaseQuest*)>;
  engine::Handle<engine::Image> eventImg, fillAmound;
  engine::Handle<engine::Text> questLb, giftLb, processLb;
  engine::Handle<engine::Button> claimBtn;
  engine::Handle<engine::GameObject> claimedGo;
  TripleEventType type = TripleEventType::NONE;
  Quest::BaseQuest* baseQuest = nullptr;
  Data::QuestItem* questItem = nullptr;
  Callback onClick;

  void SetData(Quest::BaseQuest* quest, Data::QuestItem* item, const std::string& sprite, TripleEventType type,
               Callback callback);
  void OnClickBtn();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

namespace Control {

class TripleEventController final : public engine::ComponentT<TripleEventController> {
 public:
  std::vector<engine::Handle<TripleEventItemUI>> Items;
  std::vector<std::string> Sprites;
  int index = 0;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tabIndex);
  void SetData();
  void HandleOnClick(TripleEventType type, Data::QuestItem* item, Quest::BaseQuest* quest);
  bool IsSearching() const { return searching_; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ApplySearch(TripleEventType type, int questId, bool give, int status);
  bool searching_ = false;
};

}  // namespace Control
}  // namespace GameEvent
