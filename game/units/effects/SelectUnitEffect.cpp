/*
 * Keeps one marker on the unit selected last. A selection colours, sizes and places it and stores
 * the unit in target_; the manual update then copies that unit's position until a deselection
 * clears the handle and switches the object off. Event subscription runs from Start to OnDestroy,
 * while update registration follows OnEnable and OnDisable, so a hidden ring stays subscribed but
 * is not updated.
 */
#include "game/units/effects/SelectUnitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitKinds.h"

void SelectUnitEffect::Init() { Show(); }

void SelectUnitEffect::Show() { gameObject().SetActive(true); }

void SelectUnitEffect::Hide() {
  target_.Reset();
  gameObject().SetActive(false);
}

void SelectUnitEffect::HandleOnSelectUnit(BaseUnit* unit) {
  // Returns before anything changes, so a null unit or a tower leaves target_, colour and position
  // as they were.
  if (!unit || dynamic_cast<ITowerUnit*>(unit) || unit->HasType(UnitType::TOWER)) return;
  if (auto* r = myRenderer.Get()) {
    if (dynamic_cast<Gameplay::IBattleEnemy*>(unit)) {
      r->SetSpritePath(normalSprite);
      r->SetColor(enemyColor);
    } else if (auto* hero = dynamic_cast<IHeroSelection*>(unit)) {
      r->SetSpritePath(heroSprite);
      r->SetColor(hero->SelectedColor());
    } else {
      r->SetSpritePath(normalSprite);
      r->SetColor(allyColor);
    }
    const auto size = static_cast<size_t>(unit->mySize);
    // A size without an entry in unitSize keeps the size drawn last.
    if (size < unitSize.size()) r->SetSize({unitSize[size].x, unitSize[size].y});
  }
  target_ = LifeHandle<BaseUnit>(unit);
  // Placed here as well as in UpdateManually, so the ring does not appear at its old place first.
  transform().SetPosition(unit->Position());
  Show();
}

void SelectUnitEffect::HandleOnDeselectUnit(BaseUnit*) { Hide(); }

void SelectUnitEffect::UpdateManually() {
  if (BaseUnit* unit = target_.Get()) transform().SetPosition(unit->Position());
}

void SelectUnitEffect::Start() {
  // The flag pairs one Add with one Remove, however often Start runs.
  if (subscribed_) return;
  subscribed_ = true;
  EventManager::SelectUnit.Add(this, &SelectUnitEffect::HandleOnSelectUnit);
  EventManager::DeselectUnit.Add(this, &SelectUnitEffect::HandleOnDeselectUnit);
}

void SelectUnitEffect::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  EventManager::SelectUnit.Remove(this, &SelectUnitEffect::HandleOnSelectUnit);
  EventManager::DeselectUnit.Remove(this, &SelectUnitEffect::HandleOnDeselectUnit);
}

void SelectUnitEffect::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void SelectUnitEffect::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void SelectUnitEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("enemyColor", enemyColor);
  v.Field("allyColor", allyColor);
  v.Field("normalSprite", normalSprite);
  v.Field("heroSprite", heroSprite);
  v.Field("unitSize", unitSize);
}
