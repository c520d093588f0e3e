// The level-up popup ("HeroLevelUpScene"): the heroes that rose in level, or
// the runes that reached the top enhance level, and an OK button. The game's
// time stands still while it is shown; when it closes the time scale comes
// back and the argument's action runs, once: it is cleared as it runs, so a
// later closing, or an opening without argument, never runs it again. The
// battle's end opens it with its own pair (the heroes' progress and the
// action that opens the result popup); a hero the profile lacks is left out.
// It may hold the rate-the-app panel for heroes or runes, switched on only
// with its own kind of argument.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"
#include "game/heroroom/levelup/LevelUpData.h"

namespace engine {
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace HeroRoom {

class RuneItemUI;

class HeroLevelUpItemUI final : public engine::ComponentT<HeroLevelUpItemUI> {
 public:
  engine::Handle<engine::Image> heroImg;
  void SetData(const Data::HeroItem& hero);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class LevelUpScene final : public engine::ComponentT<LevelUpScene, SSController> {
 public:
  static constexpr const char* kName = "HeroLevelUpScene";

  std::vector<engine::Handle<HeroLevelUpItemUI>> ItemsUI;
  std::vector<engine::Handle<RuneItemUI>> RunesUI;
  engine::Handle<engine::GameObject> heroGo, runeGo;
  // The rate-the-app panels for each trigger (HeroRoomHooks), or none.
  engine::Handle<engine::GameObject> ratingHeroGo, ratingRuneGo;
  std::function<void()> callback;
  float timeScale = 1;

  void OnSet(const std::any& data) override;
  void SetData(const HeroLevelUpData* data);
  void SetData(const RuneLevelUpData* data);
  void OnEnable() override;
  void OnDisable() override;
  void OnClickBtnOk();
  // Switches on the panel of the shown trigger, which asks if its prompt is due.
  void ShowRatingPanel(bool rune);
  void HideRatingPanels();
  void VisitFields(engine::FieldVisitor& visitor) override;

  static void RegisterScene(engine::Engine& engine);
};

}  // namespace HeroRoom
