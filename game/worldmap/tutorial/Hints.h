// One-time hints on the screens around the battles, each a TutorialOverlay
// ringing one control, shown when its screen becomes active:
//
// - WorldmapEvent (world map): after the first map, while hero 0 has an
//   unspent point for its first passive skill and the hero room was never
//   opened, the hero room's button; once the hero room was opened and the
//   tournament is open, a dialog and then the tournament's button, whose tap
//   ends the tournament lesson.
// - HeroRoomEvent (hero room): the same skill point, with hero 2 still
//   locked: the skill, Train, hero 2 and Unlock, one after the other. Every
//   opening marks the hero room as visited.
// - SelectHeroEvent (hero selection): the first selection with nothing
//   chosen, once ever: hero 0's button.
// - TournamentEvent (tournament): while the tournament lesson is open, Play.
//
// The stored flags are plain keys of the device's store ("tut_hero_room",
// "tut_hero_select"); a value of another type reads 0.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Tutorial {

// Acts once its screen has become active and the screen stack is idle. A
// screen left by the back key takes its overlays down without their callbacks.
class HintBase : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void Act() = 0;
  virtual std::vector<TutorialOverlay*> Overlays() const = 0;

 private:
  engine::Routine WaitThenAct();
};

class WorldmapEvent final : public engine::ComponentT<WorldmapEvent, HintBase> {
 public:
  static constexpr double kDialogDelay = 0.5;
  engine::Handle<TutorialOverlay> tutorialOverlay, tournamentOverlay;
  std::vector<DialogPopupData> tournamentData;

  void Act() override;
  std::vector<TutorialOverlay*> Overlays() const override { return {tutorialOverlay.Get(), tournamentOverlay.Get()}; }
  void HandleOnClick();
  void HandlePopupDialogClosed();

 private:
  engine::Routine OpenTournamentDialog();
};

class HeroRoomEvent final : public engine::ComponentT<HeroRoomEvent, HintBase> {
 public:
  static constexpr int kLockedHero = 2;
  engine::Handle<TutorialOverlay> selectSkill, upgradeSkill, selectHero, unlockHero;

  void Act() override;
  std::vector<TutorialOverlay*> Overlays() const override {
    return {selectSkill.Get(), upgradeSkill.Get(), selectHero.Get(), unlockHero.Get()};
  }
  void OnCloseSelectSkillTutorial();
  void OnCloseUpgradeSkillTutorial();
  void OnCloseSelectHeroTutorial();
};

class SelectHeroEvent final : public engine::ComponentT<SelectHeroEvent, HintBase> {
 public:
  engine::Handle<TutorialOverlay> selectHeroTutorial;

  void Act() override;
  std::vector<TutorialOverlay*> Overlays() const override { return {selectHeroTutorial.Get()}; }
};

class TournamentEvent final : public engine::ComponentT<TournamentEvent, HintBase> {
 public:
  engine::Handle<TutorialOverlay> tournamentOverlay;

  void Act() override { CheckTutorialTournament(); }
  std::vector<TutorialOverlay*> Overlays() const override { return {tournamentOverlay.Get()}; }
  void CheckTutorialTournament();
  void HandleOnComplete();
};

// Whether hero 0 waits to learn its first passive skill after the first map
// (its points recomputed): the world map's and the hero room's condition.
bool HeroSkillPointWaits();

// Adds the hint of `screen` ("WorldMap", "SelectHeroScene", "HeroScene",
// "TournamentScene") to the screen's root as its scene is built.
void BuildHints(engine::Engine& e, std::string_view screen, engine::GameObject& root);

}  // namespace Tutorial
