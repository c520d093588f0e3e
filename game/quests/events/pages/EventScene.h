// The event screen ("EventScene"): one tab per kind of timed event (triple
// event, seven-day challenge, online event, activity gifts), shown only
// while its event is open, with its time left and a red dot while something
// can be claimed; the four pages behind the tabs fill through the tab bar's
// "OnTabbarChanged". When no event is open, or the events cannot be fetched
// or the client version is refused, a lock covers the screen.
//
// Tab i, tab button i and the page whose index is i belong together. The
// screen fetches the events once (and again after a cloud restore); while
// it is open, showing it again only refreshes it. Every claim posts
// OnReloadNotifyTabEventScene, which refreshes all four tabs.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class ShopTabbarWidget;
class TimeRemainUI;

namespace GameEvent::UI {

class EventTabbarButtonUI final : public engine::ComponentT<EventTabbarButtonUI> {
 public:
  engine::Handle<engine::GameObject> badgeGo, tabGo;
  engine::Handle<TimeRemainUI> timeRemainUI;

  bool IsActive() const;
  void SetActive(bool active);
  // Remaining above 0 counts down, 0 shows 0, below 0 (no end) "quest/time_limited".
  void SetData(bool claimable, bool open, std::int64_t timeRemain);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace GameEvent::UI

namespace GameEvent::Control {

class EventScene final : public engine::ComponentT<EventScene, SSController> {
 public:
  std::vector<engine::Handle<UI::EventTabbarButtonUI>> Items;
  engine::Handle<ShopTabbarWidget> tabbar;
  engine::Handle<engine::GameObject> lockGo;
  bool isOpen = false;
  int tabIndex = -1;

  // Registers "EventScene" with the engine's scenes.
  static void RegisterScene(engine::Engine& engine);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnShow() override;

  void HandleOnRestoreData();
  void HandleReloadNotifyTab(engine::Component* sender, const std::any& param);
  void HandleGetAllEvent(bool ok);
  void HandleCheckVerifyVersion(bool ok);
  void SetData();
  void UpdateTabbarBtn();
  bool UpdateBadgeTripleEvent(UI::EventTabbarButtonUI& button);
  bool UpdateBadgeChallengeSevenEvent(UI::EventTabbarButtonUI& button);
  bool UpdateBadgeOnlineEvent(UI::EventTabbarButtonUI& button);
  bool UpdateBadgeActivityEvent(UI::EventTabbarButtonUI& button);
  void HideAllEvent();
  void HideLockEvent();
  int GetTabIndexActive() const;
  bool CheckTabIndexActive(int index) const;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  // Once per screen object, at its first showing.
  void FirstCreate();
  bool created_ = false;
};

}  // namespace GameEvent::Control
