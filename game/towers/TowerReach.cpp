/*
 * Answers range and position questions from the fields of units and towers, with zero or a default
 * vector for a null pointer. One shared object is registered in the reach hook.
 */
#include "game/towers/TowerReach.h"

#include "game/towers/BaseTower.h"

namespace {
TowerReach& Shared() {
  static TowerReach reach;
  return reach;
}
}  // namespace

void TowerReach::Install() {
  // A view that is already registered keeps its place; Uninstall likewise clears only this one.
  if (!Gameplay::ReachHooks::reach) Gameplay::ReachHooks::reach = &Shared();
}

void TowerReach::Uninstall() {
  if (Gameplay::ReachHooks::reach == &Shared()) Gameplay::ReachHooks::reach = nullptr;
}

float TowerReach::AttackRange(BaseUnit* unit) const { return unit ? unit->attackRange : 0; }
float TowerReach::MaxAttackRange(BaseUnit* unit) const { return unit ? unit->maxAttackRange : 0; }
engine::Vec3 TowerReach::Position(BaseUnit* unit) const { return unit ? unit->Position() : engine::Vec3{}; }
float TowerReach::TemplateMaxAttackRange(BaseTower* tower) const { return tower ? tower->maxAttackRange : 0; }
float TowerReach::RallyRange(BaseTower* tower) const { return tower ? tower->rallyRange : 0; }
