/*
 * Moves, scales and colours two circles in answer to battle events. Selection and skill aiming
 * drive the primary circle, and the tower menu's buttons drive the secondary one. Permanent
 * listeners are added in Awake and removed in OnDestroy. Each passing mode adds listeners of its
 * own for the events that end it, and a flag per mode records that they are in place. While a
 * target is set, the circle follows it on each manual update.
 */
#include "game/battle/ui/range.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/ReachHooks.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/map/TowerPointController.h"
#include "game/foundation/events/EventManager.h"

namespace Gameplay {

using A = TowerButton::ACTION;

// Every circle hears every event (its role is set after it is added); the
// handlers of the selection and the skill act for the primary one only.
void range::Awake() {
  EventManager::SelectUnit.Add(this, &range::EventManager_SelectUnit);
  EventManager::DeselectUnit.Add(this, &range::EventManager_DeselectUnit);
  SkillButton::OnSelected.Add(this, &range::SkillButton_OnSelected);
  TowerButton::OnPressed.Add(this, &range::HandleOnPressed);
  // A press the player cannot pay for uses the same handler, so the preview appears without the
  // gold too.
  TowerButton::OnNotEnoughGold.Add(this, &range::HandleOnPressed);
}

void range::Start() { Hide(); }

void range::OnDestroy() {
  EventManager::SelectUnit.Remove(this, &range::EventManager_SelectUnit);
  EventManager::DeselectUnit.Remove(this, &range::EventManager_DeselectUnit);
  SkillButton::OnSelected.Remove(this, &range::SkillButton_OnSelected);
  TowerButton::OnPressed.Remove(this, &range::HandleOnPressed);
  TowerButton::OnNotEnoughGold.Remove(this, &range::HandleOnPressed);
  // The mode listeners are not among the five above and would otherwise outlive the circle if it
  // goes in the middle of a mode.
  DropModeListeners();
}

void range::BuildCircles(engine::Engine& engine, engine::Scene& scene) {
  for (bool primary : {true, false}) {
    engine::GameObject& object = engine.CreateObject(primary ? "RangeSelection" : "RangePreview", scene);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSpritePath("Battle/range_circle");
    // On the ground, over the road and the build points, under every unit.
    renderer.SetSortingLayerName("map");
    renderer.SetSortingOrder(kSortingOrder);
    auto& circle = object.AddComponent<range>();
    circle.isPrimary = primary;
    circle.myRenderer = &renderer;
    // Needs myRenderer, so it comes after the assignment; before that Hide would do nothing.
    circle.Hide();
  }
}

void range::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
void range::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void range::UpdateManually() {
  // No target means the circle stays where Show put it, as it does for a tower.
  if (!tranformTarget || !ReachHooks::reach) return;
  transform().SetPosition(ReachHooks::reach->Position(tranformTarget));
}

bool range::IsShown() const { return myRenderer && myRenderer->enabled(); }

// Carries a boost over to a new maximum by proportion: range 3 at an old maximum of 2.5 and a new
// one of 4 gives 3 * 4 / 2.5 = 4.8. An old maximum of 0 would divide by zero, so the new maximum
// is returned as it is.
float range::GetTotalRange(float rangePrevious, float maxRangePrevious, float maxRangeCurrent) {
  if (maxRangePrevious == 0) return maxRangeCurrent;
  return rangePrevious * maxRangeCurrent / maxRangePrevious;
}

void range::Show(engine::Vec3 at, float radius, engine::Color color) {
  // The picture has radius 3.3174 at scale 1, so a reach of 6.6348 needs scale 2.
  const float s = radius / kPictureRadius;
  transform().SetPosition(at);
  transform().SetLocalScale({s, s, 0});
  if (!myRenderer) return;
  myRenderer->SetColor(color);
  myRenderer->SetEnabled(true);
}

void range::Hide() {
  if (myRenderer) myRenderer->SetEnabled(false);
}

// ---- selection ----

void range::EventManager_SelectUnit(BaseUnit* unit) {
  const IUnitReach* reach = ReachHooks::reach;
  if (!isPrimary || !unit || !reach || !BattleHooks::units) return;
  const bool tower = BattleHooks::units->AsTower(unit) != nullptr;
  const bool hero = BattleHooks::Hero(unit) != nullptr;
  // An enemy or soldier leaves whatever the circle shows.
  if (!tower && !hero) return;
  // Cleared first, so that picking a tower after a hero does not leave the circle following the
  // hero.
  tranformTarget = nullptr;
  // A build preview is never initialised, so its range is still the table's.
  float radius = reach->AttackRange(unit);
  // Written as a negation so that a NaN range falls back to the table as well.
  if (tower && !(radius > 0)) radius = reach->MaxAttackRange(unit);
  Show(reach->Position(unit), radius, rangeColor);
  if (hero) tranformTarget = unit;
}

void range::EventManager_DeselectUnit(BaseUnit*) {
  if (!isPrimary) return;
  Hide();
  tranformTarget = nullptr;
}

// ---- hero skill aiming ----

void range::SkillButton_OnSelected(BaseSkillHero* skill) {
  const IUnitReach* reach = ReachHooks::reach;
  if (!isPrimary || !skill || !reach || !(reach->SkillRange(skill) > 0)) return;
  Show(reach->SkillPosition(skill), reach->SkillRange(skill), rallyColor);
  tranformTarget = reach->SkillHero(skill);
  // Choosing another skill while aiming has already moved the circle. Subscribing again would
  // leave a second pair of listeners.
  if (aimingSkill_) return;
  aimingSkill_ = true;
  EventManager::TargetDone.Add(this, &range::EndSkillAim);
  EventManager::UIStateChanged.Add(this, &range::EndSkillAimOnState);
}

// Only adapts the event's arguments; a finished target and a changed HUD state end aiming in the
// same way.
void range::EndSkillAim(engine::Vec3, bool) { EndSkillAimOnState(); }

void range::EndSkillAimOnState() {
  tranformTarget = nullptr;
  DropModeListeners();
  Hide();
}

// ---- tower menu previews ----

void range::HandleOnPressed(TowerButton* button, A action) {
  if (!button) return Hide();
  if (isPrimary) {
    // The attack range gives way to the rally area that the secondary circle draws for the same
    // press.
    if (action == A::RALLY) Hide();
    return;
  }
  TowerOption* menu = TowerOption::Instance;
  const IUnitReach* reach = ReachHooks::reach;
  BaseTower* standing = menu && menu->tpc ? menu->tpc->myTower : nullptr;
  IBattleTower* tower = BattleHooks::Tower(standing);
  if (!menu || !reach || !tower) return Hide();
  const engine::Vec3 at = menu->tpc->transform().position();
  if (action == A::RALLY) {
    Show(at, reach->RallyRange(standing), rallyColor);
    // The flag keeps a repeated press from adding the listeners twice.
    if (rallying_) return;
    rallying_ = true;
    EventManager::RallyDone.Add(this, &range::EndRally);
    EventManager::UIStateChanged.Add(this, &range::EndRallyOnState);
    return;
  }
  if (action != A::UPGRADE) return Hide();
  const std::vector<BaseTower*> next = tower->NextLevelTowers();
  // Buttons 0 and 4 preview the first upgrade, other ids the second. If the tower has just one
  // upgrade, the second finds no entry and the circle hides.
  const size_t i = button->id == 0 || button->id == 4 ? 0 : 1;
  if (i >= next.size() || !next[i]) return Hide();
  float r = reach->TemplateMaxAttackRange(next[i]);
  BaseUnit* unit = BattleHooks::units->AsUnit(standing);
  const float current = reach->AttackRange(unit), base = reach->MaxAttackRange(unit);
  // A boosted tower previews its upgrade with the same boost.
  if (current > base && base != 0) r = r * current / base;
  Show(at, r, rangeColor);
  if (upgrading_) return;
  upgrading_ = true;
  menu->HideEvent.Add(this, &range::HandleTowerOptionHide);
}

void range::EndRally(engine::Vec3, bool) { EndRallyOnState(); }

void range::EndRallyOnState() {
  DropModeListeners();
  Hide();
}

void range::HandleTowerOptionHide() {
  Hide();
  // The menu may already be gone, so its instance is checked before the listener is removed.
  if (upgrading_ && TowerOption::Instance) TowerOption::Instance->HideEvent.Remove(this, &range::HandleTowerOptionHide);
  upgrading_ = false;
}

// Removes just what the flags say was added, then resets them, so calling it twice or with no mode
// open does no harm.
void range::DropModeListeners() {
  if (aimingSkill_) {
    EventManager::TargetDone.Remove(this, &range::EndSkillAim);
    EventManager::UIStateChanged.Remove(this, &range::EndSkillAimOnState);
  }
  if (rallying_) {
    EventManager::RallyDone.Remove(this, &range::EndRally);
    EventManager::UIStateChanged.Remove(this, &range::EndRallyOnState);
  }
  aimingSkill_ = rallying_ = false;
  if (upgrading_ && TowerOption::Instance) TowerOption::Instance->HideEvent.Remove(this, &range::HandleTowerOptionHide);
  upgrading_ = false;
}

}  // namespace Gameplay
