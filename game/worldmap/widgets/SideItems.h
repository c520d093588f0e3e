// Small components of the world map's side menus: the drop-down of further
// buttons, the player card and the tournament button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A panel of further buttons behind an open button. Once open, the next
// press outside the panel within 30 s of game time closes it again; a
// press on the panel reaches its buttons (closing on any press, as a plain
// watch would, left the panel's buttons unreachable).
class WorldmapOtherItemUI final : public engine::ComponentT<WorldmapOtherItemUI> {
 public:
  static constexpr float kWatchSeconds = 30;
  static constexpr float kCloseDelay = 0.1f;

  engine::Handle<engine::GameObject> otherGo;   // the panel
  engine::Handle<engine::GameObject> btnDownGo;  // the open button
  bool isShow = false;

  void OnEnable() override;
  void OnClickShowOther();
  void OnClickHideOther() { Hide(); }
  // Bound to a scroll view's value change: a scroll closes the panel.
  void OnScrollValueChanged(engine::Vec2 position);
  void Show();
  void Hide();

 private:
  engine::Routine IEAutoClose();
};

// The player's name (the ranking name, else the login's, else the
// device's), the country badge and the backup/restore button.
class UserInfoUI final : public engine::ComponentT<UserInfoUI> {
 public:
  engine::Handle<engine::Text> nameLb;
  // The country's badge: the art has no flags, so the code is drawn in a frame.
  engine::Handle<engine::Image> countryImg;
  engine::Handle<engine::Text> countryLb;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void OnClickBtnBackupRestore();
};

// The tournament button: a lock sign while the tournament is closed and a name sign.
class WorldmapTournamentItemUI final : public engine::ComponentT<WorldmapTournamentItemUI, BaseButtonUI> {
 public:
  engine::Handle<engine::GameObject> lockGo;
  engine::Handle<engine::GameObject> tournamentNameGo;
};
