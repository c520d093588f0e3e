/*
 * Leads a new player from screen to screen with ringed controls. BuildHints attaches the component
 * that fits a screen, and HintBase waits for the scene stack to settle before it calls Act. The
 * steps are linked across screens by saved flags: the world map points to the hero room, a visit
 * there sets TUTORIAL_HERO_ROOM, and from then on the map turns to the tournament lesson. Within a
 * screen each overlay's callback turns on the next. Every Act checks the profile again, so an
 * opening with nothing due shows nothing.
 */
#include "game/worldmap/tutorial/Hints.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/ConfigStatics.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/TutorialData.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/selection/HeroButtons.h"
#include "game/worldmap/selection/SelectHeroScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"

namespace Tutorial {

namespace {

constexpr double kActWithin = 10;  // seconds an opening may keep the stack busy before the hint gives up

SSSceneManager* Stack() { return SSSceneManager::Instance(); }
Data::Info& Info() { return BaseUser::Instance().InfoData(); }
Data::TutorialData& Lessons() { return BaseUser::Instance().TutorialData(); }
std::string Text(const char* key) { return LocalizeUtils::GetText(key); }

// A missing first map counts as not starred.
bool FirstMapStarred() {
  const Data::MapItem* first = Info().GetMap(0);
  return first && first->Star > 0;
}

// Asked again at each step, because the lesson may be completed, or the tournament open, between
// two visits.
bool TournamentLessonDue() { return !Lessons().IsCompleteTournament() && WorldMap::WorldMapHooks::CheckOpenTournament(); }

// Null when the path or the component is not found, so an overlay can be built without a target.
template <class T>
T* Under(engine::GameObject& root, const char* path) {
  engine::GameObject* object = root.Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

// An overlay of a screen's hint: over the screen's canvases, ringing `target`.
TutorialOverlay& Overlay(engine::Engine& e, engine::GameObject& root, const char* name, engine::Button* target) {
  engine::GameObject& object = Gameplay::PopupWidgets::Part(e, name, root, {0, 0}, {110, 110});
  TutorialOverlay& overlay = TutorialOverlay::Build(e, object);
  overlay.screen = &root;
  overlay.target = target;
  return overlay;
}

// The hero room's next step, run once the overlay's tap pressed its control.
std::function<void()> Then(HeroRoomEvent& hint, void (HeroRoomEvent::*step)()) {
  // The step is held through a handle, so a tap that outlives the hero room does nothing.
  engine::Handle<HeroRoomEvent> self(&hint);
  return [self, step] {
    if (HeroRoomEvent* h = self.Get()) (h->*step)();
  };
}

// The hero room's list cell now showing `hero`, or none.
engine::Button* HeroCell(engine::GameObject& room, int hero) {
  // Rebuilds the order of the list to turn a hero id into a row: with heroes 0, 5, 2 and 5 among
  // the skipped ids, hero 2 is row 1. This must match the filter and order of the room's own list,
  // or the wrong cell is ringed.
  std::vector<int> listed;
  for (const Data::HeroItem& h : Info().Heroes)
    if (std::find(ConfigStatics::HERO_ID_SKIP.begin(), ConfigStatics::HERO_ID_SKIP.end(), h.Id) ==
        ConfigStatics::HERO_ID_SKIP.end())
      listed.push_back(h.Id);
  const auto at = std::find(listed.begin(), listed.end(), hero);
  engine::GameObject* list = room.Find("HeroList");
  if (at == listed.end() || !list) return nullptr;
  const int index = static_cast<int>(at - listed.begin());
  std::vector<engine::RecyclingListCell*> cells;
  list->GetComponentsInChildren<engine::RecyclingListCell>(cells, false);
  // Cells are reused for different rows, so the match is on dataIndex and not on the child's
  // position. A hero whose row has no cell at the moment gives null.
  for (engine::RecyclingListCell* cell : cells)
    if (cell->dataIndex() == index) return cell->GetComponent<engine::Button>();
  return nullptr;
}

}  // namespace

// True while hero 0 has a point to spend and skill 1 is still unlearned: level 2, skill 1 at level
// 0 and one point qualifies; once the skill reaches level 1 it no longer does. The world map and
// the hero room share this test, so the map does not send the player to a room with nothing to
// learn.
bool HeroSkillPointWaits() {
  Data::HeroItem* hero = Info().GetHeroItem(0);
  if (!hero || !FirstMapStarred() || hero->Level <= 1) return false;
  const Data::Skill* skill = hero->GetSkill(1);
  return skill && skill->level == 0 && hero->UpdatePointSkill() > 0;
}

// ---- acting once the screen is up ----

void HintBase::OnEnable() { StartCoroutine(WaitThenAct()); }

// Hides what the screen's hint may have left showing; the handles may be empty.
void HintBase::OnDisable() {
  for (TutorialOverlay* overlay : Overlays())
    if (overlay) overlay->gameObject().SetActive(false);
}

engine::Routine HintBase::WaitThenAct() {
  // The screen's own opening (its data, its show) comes first.
  co_await engine::NextFrame{};
  // The limit is counted in frames: 10 * 60 = 600, ten seconds at 60 frames a second. When it runs
  // out, Act is still called.
  for (int frame = 0; frame < static_cast<int>(kActWithin * 60); ++frame) {
    // The stack is fetched anew each frame, since it may go away during the wait; without one
    // there is nothing to wait for.
    SSSceneManager* stack = Stack();
    if (!stack || !stack->IsBusy()) break;
    co_await engine::NextFrame{};
  }
  Act();
}

// ---- the world map ----

void WorldmapEvent::Act() {
  // Zero means the hero room was not visited yet, so its hint comes first and the tournament
  // lesson waits.
  if (PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 0) != 0) {
    if (!TournamentLessonDue()) {
      // Takes down a ring left from an earlier visit once the lesson is no longer due.
      if (TutorialOverlay* overlay = tournamentOverlay.Get()) overlay->TurnOff();
      return;
    }
    StartCoroutine(OpenTournamentDialog());
    return;
  }
  // No callback is needed: the tap opens the hero room, whose own Act goes on from there.
  if (HeroSkillPointWaits())
    if (TutorialOverlay* overlay = tutorialOverlay.Get())
      overlay->TurnOn(Text("tutorial/worldmap_select_heroroom"), DIRECTION::DOWN, nullptr);
}

engine::Routine WorldmapEvent::OpenTournamentDialog() {
  co_await engine::WaitSeconds(kDialogDelay);
  // Everything is checked again because the delay gave the player time to open another screen or
  // finish the lesson. Leaving here marks nothing as done.
  SSSceneManager* stack = Stack();
  // The player went on meanwhile: the next visit asks again.
  if (!stack || !stack->IsSceneActive(WorldMapController::kName) || !TournamentLessonDue()) co_return;
  engine::Handle<WorldmapEvent> self(this);
  // Runs either at once or after another popup has closed, so it fetches the stack again and tests
  // the handle.
  auto open = [self] {
    SSSceneManager* s = Stack();
    if (!self || !s) return;
    // Without a dialog to show, the lesson goes straight to the ring on the button.
    if (self->tournamentData.empty()) {
      self->HandlePopupDialogClosed();
      return;
    }
    // The dialog's close callback brings up the ring, so the two are not on screen together. The
    // data goes in as a DialogPopupData, the type DialogPopupScene::OnSet casts to.
    s->PopUp(DialogPopupScene::kName, std::any(self->tournamentData.front()), {}, [self](SSController*) {
      if (self) self->HandlePopupDialogClosed();
    });
  };
  // A popup over the map (the daily gift) goes first; a screen over it is never closed.
  if (!stack->StackPopUp().empty())
    stack->Close(false, open);
  else
    open();
}

void WorldmapEvent::HandlePopupDialogClosed() {
  if (TutorialOverlay* overlay = tournamentOverlay.Get()) {
    engine::Handle<WorldmapEvent> self(this);
    overlay->TurnOn(Text("tutorial/tutorial_select_tournament"), DIRECTION::DOWN, [self] {
      if (self) self->HandleOnClick();
    });
  }
}

// The lesson counts as done only when the ringed button is tapped; a player who leaves before that
// is asked again.
void WorldmapEvent::HandleOnClick() { Lessons().SetCompleteTournament(); }

// ---- the hero room ----

void HeroRoomEvent::Act() {
  if (HeroSkillPointWaits()) {
    const Data::HeroItem* locked = Info().GetHeroItem(kLockedHero);
    // The steps end with unlocking this hero, so they do not start if the hero is already
    // unlocked.
    if (locked && locked->Unlock <= 0) {
      // The next overlay rings a skill inside this tab's page, so the page is chosen first.
      if (auto* tabs = Under<ShopTabbarWidget>(gameObject(), "Panels/Tabs")) tabs->SetSelected(1);  // the skills
      if (TutorialOverlay* overlay = selectSkill.Get())
        overlay->TurnOn(Text("tutorial/hroom_select_skill"), DIRECTION::LEFT,
                        Then(*this, &HeroRoomEvent::OnCloseSelectSkillTutorial));
    }
  }
  // Set at every visit, whether or not the steps ran; this is what moves the world map on to the
  // tournament lesson.
  PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
}

void HeroRoomEvent::OnCloseSelectSkillTutorial() {
  if (TutorialOverlay* overlay = upgradeSkill.Get())
    overlay->TurnOn(Text("tutorial/hroom_level_skill"), DIRECTION::DOWN,
                    Then(*this, &HeroRoomEvent::OnCloseUpgradeSkillTutorial));
}

void HeroRoomEvent::OnCloseUpgradeSkillTutorial() {
  TutorialOverlay* overlay = selectHero.Get();
  if (!overlay) return;
  // Looked up only now, since the list's cells change their rows and an earlier result could show
  // another hero.
  overlay->target = HeroCell(gameObject(), kLockedHero);
  if (!overlay->target) {
    Log::Warning("[Hint] hero " + std::to_string(kLockedHero) + " is not in the hero room's list; its steps end");
    return;
  }
  overlay->TurnOn(Text("tutorial/hroom_select_hero"), DIRECTION::LEFT, Then(*this, &HeroRoomEvent::OnCloseSelectHeroTutorial));
}

void HeroRoomEvent::OnCloseSelectHeroTutorial() {
  // The last step, so nothing follows it.
  if (TutorialOverlay* overlay = unlockHero.Get())
    overlay->TurnOn(Text("tutorial/hroom_unlock_hero"), DIRECTION::DOWN, nullptr);
}

// ---- the hero selection ----

void SelectHeroEvent::Act() {
  SSSceneManager* stack = Stack();
  auto* selection = GetComponent<SelectHeroScene>();
  const Data::HeroItem* hero = Info().GetHeroItem(0);
  // Shows only if hero 0 is unlocked, no hero is selected yet and the hint was not shown before.
  if (!stack || !selection || !stack->IsSceneInAnyStack(SelectHeroScene::kName) || !hero || !hero->IsUnlocked() ||
      selection->CheckSelectedHero() || PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_SELECT, 0) != 0)
    return;
  TutorialOverlay* overlay = selectHeroTutorial.Get();
  ButtonHeroUI* first = selection->tutorialHero.Get();
  if (!overlay || !first) return;
  // The button did not exist when the hint was built, so the overlay gets its target here.
  overlay->target = first->GetComponent<engine::Button>();
  overlay->TurnOn(Text("tutorial/hselect_select"), DIRECTION::DOWN, nullptr);
  // Set only after the hint has been turned on, so an early return above leaves it for the next
  // opening.
  PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_SELECT, 1);
}

// ---- the tournament ----

void TournamentEvent::CheckTutorialTournament() {
  // Can be called repeatedly: each call turns the ring on or off to match the profile.
  TutorialOverlay* overlay = tournamentOverlay.Get();
  if (!overlay) return;
  if (!TournamentLessonDue()) {
    overlay->TurnOff();
    return;
  }
  engine::Handle<TournamentEvent> self(this);
  overlay->TurnOn(Text("tutorial/tutorial_play_tournament"), DIRECTION::DOWN, [self] {
    if (self) self->HandleOnComplete();
  });
}

// Sets the same flag as the world map's hint, so finishing the lesson on either screen ends it for
// both.
void TournamentEvent::HandleOnComplete() { Lessons().SetCompleteTournament(); }

// ---- building ----

void BuildHints(engine::Engine& e, std::string_view screen, engine::GameObject& root) {
  // The screen name picks the hint; a name not listed gets none. The paths below must match the
  // object names used by each screen, as a wrong one leaves the overlay without its control.
  if (screen == WorldMapController::kName) {
    auto& hint = root.AddComponent<WorldmapEvent>();
    hint.tutorialOverlay = &Overlay(e, root, "HeroRoomHint", Under<engine::Button>(root, "Left/ButtonHero"));
    hint.tournamentOverlay = &Overlay(e, root, "TournamentHint", Under<engine::Button>(root, "Right/ButtonTournament"));
    // The captain and hero 0 announce it.
    hint.tournamentData.push_back({ConfigStatics::TOURNAMENT_REQUIRED_MAP, 0,
                                   {"Soldiers/soldier_1", "HerosIcons/Hero_0/hero_large_0"}});
  } else if (screen == SelectHeroScene::kName) {
    // Its control, the first hero button, is made when the popup first shows.
    root.AddComponent<SelectHeroEvent>().selectHeroTutorial = &Overlay(e, root, "SelectHeroHint", nullptr);
  } else if (screen == SceneNameConstants::HERO_ROOM) {
    auto& hint = root.AddComponent<HeroRoomEvent>();
    TutorialOverlay& skill = Overlay(e, root, "SelectSkillHint", nullptr);
    // Skill 1 is a toggle and not a button, so the button target stays null and this one is set
    // instead.
    skill.targetToggle = Under<engine::Toggle>(root, "Panels/Body/Skills/Cells/Skill1");
    TutorialOverlay& train = Overlay(e, root, "UpgradeSkillHint", Under<engine::Button>(root, "Panels/Body/Skills/ButtonTrain"));
    TutorialOverlay& hero = Overlay(e, root, "SelectHeroHint", nullptr);  // the cell is found when it shows
    TutorialOverlay& unlock = Overlay(e, root, "UnlockHeroHint", Under<engine::Button>(root, "Header/ButtonUnlock"));
    // The four steps run in this order, each started by the tap on the one before.
    hint.selectSkill = &skill;
    hint.upgradeSkill = &train;
    hint.selectHero = &hero;
    hint.unlockHero = &unlock;
  } else if (screen == SceneNameConstants::TOURNAMENT) {
    root.AddComponent<TournamentEvent>().tournamentOverlay =
        &Overlay(e, root, "PlayTournamentHint", Under<engine::Button>(root, "ButtonPlay"));
  }
}

}  // namespace Tutorial
