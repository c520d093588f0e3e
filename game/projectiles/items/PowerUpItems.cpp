/*
 * Turns a tapped point into pooled battle objects and supplies the bag with the item objects that
 * do so. SetData has to come before Init: it keeps a typed copy of the row, and an Init without
 * that copy does nothing. Four kinds take their object from BulletSpawner, while the guardian
 * comes from GuardianHooks. BattleItems makes an item the first time its id is asked for and
 * remembers either the instance or a refusal. Install publishes that source through ItemHooks, and
 * Uninstall withdraws it before destroying it.
 */
#include "game/projectiles/items/PowerUpItems.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "game/foundation/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/foundation/RandomUtils.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/items/GuardianHooks.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/projectiles/mapobjects/SpiderNest.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/projectiles/mapobjects/Guards.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/projectiles/mapobjects/Tappables.h"
#include "game/projectiles/mapobjects/Zones.h"
#include "game/projectiles/meteor/Meteor.h"

namespace PowerUp {

// ---- base ----

void BaseItem::SetData(const LocalData::PowerUpItemData& row) {
  cooldown = row.Cooldown();
  myName = row.MyName;
}

// Reached from SetData, so a wrong row is logged when it is handed over and not on each tap.
void BaseItem::LogWrongRow() const {
  Log::Error("[PowerUp] item " + std::to_string(id) + " (" + gameObject().name() +
             ") got a row of another kind; it does nothing this battle");
}

// The name and cooldown are left out because SetData fills them from the row.
void BaseItem::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("cost", cost);
  v.Field("myIcon", myIcon);
  v.Field("description", description);
}

// ---- meteor shower ----

void MeteorItem::SetData(const LocalData::PowerUpItemData& row) {
  // The base part runs first, so name and cooldown are set even when the row turns out to be of
  // another kind.
  BaseItem::SetData(row);
  data = Keep<LocalData::MeteorItemData>(row);
}

void MeteorItem::Init(engine::Vec3 position) {
  if (!data) return;
  // The instance id gives all showers of this item one tag, which OnDestroy needs to find them.
  if (tag_.empty()) tag_ = std::to_string(static_cast<long long>(gameObject().GetInstanceID()));
  engine().routines().Run(Shower(myMeteor, position, *data), tag_);
}

// Holds its own copies: a shower in flight outlives a replaced row or the item.
engine::Routine MeteorItem::Shower(int meteor, engine::Vec3 point, LocalData::MeteorItemData row) {
  for (int i = 0; i < row.NumOfMeteor; ++i) {
    // The spawner is looked up again for each meteor because it may go away during a wait. A
    // missing pool or bullet skips that meteor, but its interval still passes.
    if (BulletSpawner* pool = BulletSpawner::Instance) {
      if (auto* m = pool->GetBullet<Bullet::Meteor>(meteor)) {
        const float a = row.AreaOfEffect;
        // The two offsets are drawn separately, so the points fill a square and not a circle: an
        // area of 2 around (5, 1) gives x between 3 and 7 and y between -1 and 3.
        const engine::Vec3 at{point.x + RandomUtils::Range(-a, a), point.y + RandomUtils::Range(-a, a), point.z};
        m->Init(at, METEOR_POS, row.Damage, row.Radius, 11, row.IgnoreResistance, row.DamagePercent,
                row.DamagePercentTime);
      }
    }
    // The wait also follows the last meteor: four of them start at about 0, 0.15, 0.3 and 0.45 s,
    // and the routine ends near 0.6 s.
    co_await Wait::WaitUtils::Wait(kInterval);
  }
}

// Meteors not yet called are dropped here, while those already taken from the pool go on. An empty
// tag means Init never started a shower.
void MeteorItem::OnDestroy() {
  if (!tag_.empty()) engine().routines().KillRoutines(tag_);
}

void MeteorItem::VisitFields(engine::FieldVisitor& v) {
  BaseItem::VisitFields(v);
  v.Field("myMeteor", myMeteor);
}

// ---- frost nova ----

void FrozenItem::SetData(const LocalData::PowerUpItemData& row) {
  BaseItem::SetData(row);
  frozenItemData = Keep<LocalData::FrozenItemData>(row);
}

void FrozenItem::Init(engine::Vec3 position) {
  if (!frozenItemData || !BulletSpawner::Instance) return;
  auto* nova = BulletSpawner::Instance->GetBullet<Bullet::FrostNova>(myBullet);
  if (!nova) return;
  const auto& row = *frozenItemData;
  nova->transform().SetPosition(position);
  // The area serves as a scale factor here, whereas the ward receives its area as a range through
  // Init.
  nova->transform().SetLocalScale(row.AreaOfEffect);
  nova->Init(row.SlowTime, row.ReduceArmor, row.ReduceResistance, row.DamagePerSec, false);
}

void FrozenItem::VisitFields(engine::FieldVisitor& v) {
  BaseItem::VisitFields(v);
  v.Field("myBullet", myBullet);
}

// ---- healing ward ----

void HealingWardItem::SetData(const LocalData::PowerUpItemData& row) {
  BaseItem::SetData(row);
  data = Keep<LocalData::HealingWardItemData>(row);
}

void HealingWardItem::Init(engine::Vec3 position) {
  if (!data || !BulletSpawner::Instance) return;
  auto* ward = BulletSpawner::Instance->GetBullet<Bullet::HealingWard>(myWard);
  if (!ward) return;
  ward->transform().SetPosition(position);
  // Init has no parameter for the healing rate, so it is set beforehand; a ward reused from the
  // pool could otherwise heal at its previous rate.
  ward->healPerSec = data->HealPerSecond;
  ward->Init(data->AreaOfEffect, data->Duration, data->ImmortalTime);
}

void HealingWardItem::VisitFields(engine::FieldVisitor& v) {
  BaseItem::VisitFields(v);
  v.Field("myWard", myWard);
}

// ---- guardian ----

void GalioItem::SetData(const LocalData::PowerUpItemData& row) {
  BaseItem::SetData(row);
  galioItemData = Keep<LocalData::GalioItemData>(row);
}

void GalioItem::Init(engine::Vec3 position) {
  if (!galioItemData || !GuardianHooks::source) return;
  IGuardianHero* hero = GuardianHooks::source->TakeGuardian();
  if (!hero) return;
  // The cooldown is the one BaseItem::SetData took from the row.
  hero->SetCooldown(cooldown);
  hero->Activate();
  hero->Show(position, *galioItemData);
  // The pooled hero keeps its listeners between uses: never subscribed twice.
  hero->OnHeroBeginAttack().Remove(this, &GalioItem::HandleOnHeroBeginAttack);
  hero->OnHeroBeginAttack().Add(this, &GalioItem::HandleOnHeroBeginAttack);
}

// Each attack the guardian begins passes ReduceCooldown to this item's own slot. Without a bag or
// a slot for the id nothing happens.
void GalioItem::HandleOnHeroBeginAttack() {
  if (!galioItemData) return;
  if (auto* bag = Gameplay::InventoryButton::Instance)
    if (auto* slot = bag->Slot(id)) slot->UpdateTimeRemainCooldown(galioItemData->ReduceCooldown);
}

// ---- land mine ----

void LandMineItem::SetData(const LocalData::PowerUpItemData& row) {
  BaseItem::SetData(row);
  data = Keep<LocalData::LandMineItemData>(row);
}

void LandMineItem::Init(engine::Vec3 position) {
  if (!data || !BulletSpawner::Instance) return;
  auto* mine = BulletSpawner::Instance->GetBullet<Bullet::LandMineBullet>(myLandMine);
  if (!mine) return;
  const auto& row = *data;
  // StunTime goes in as the mine's time, and the literal 2 is its timeDelay, which does not come
  // from the row. The cast checks nothing, so the row's numbers must match DamageType.
  mine->SetData(position, row.Region, row.Range, row.Damage, static_cast<DamageType>(row.LandMineDamageType()),
                row.StunTime, 2, row.BonusDamageHp, row.HPPercentInstantDead);
}

void LandMineItem::VisitFields(engine::FieldVisitor& v) {
  BaseItem::VisitFields(v);
  v.Field("myLandMine", myLandMine);
}

// ---- the bag's source ----

namespace {
// Owns the one source. ItemHooks holds just a raw pointer to it.
std::unique_ptr<BattleItems>& Installed() {
  static std::unique_ptr<BattleItems> items;
  return items;
}

// A name already registered is skipped, so registering again for the same engine is harmless and
// the first type under a name stays.
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

Gameplay::IBattleItem* BattleItems::Item(int id) {
  if (id < 0 || id >= kPowerTypeCount) return nullptr;
  const auto slot = static_cast<size_t>(id);
  // The handle is empty before the first request and once the item's scene is gone; either way the
  // code below makes a new instance.
  if (BaseItem* item = items_[slot].Get()) return item;
  if (refused_[slot]) return nullptr;
  const std::string path = "Items/item_" + std::to_string(id);
  engine::GameObject* prefab = engine_.templates().Load(path);
  auto* kind = prefab ? prefab->GetComponent<BaseItem>() : nullptr;
  // The template must carry the id it is filed under: an item_3 whose id field says 2 is refused.
  if (!kind || kind->id != id) {
    if (prefab) Log::Error("[PowerUp] " + path + " holds no item of id " + std::to_string(id) + "; the slot stays empty");
    // Remembered for the life of this BattleItems, so a failing load and its log line are not
    // repeated at every request.
    refused_[slot] = true;
    return nullptr;
  }
  engine::GameObject& object = engine_.Instantiate(*prefab);
  object.SetActive(true);
  // Looked up again on the instance, since `kind` belongs to the shared template.
  BaseItem* item = object.GetComponent<BaseItem>();
  items_[slot] = engine::Handle<BaseItem>(item);
  return item;
}

void BattleItems::RegisterComponents(engine::Engine& engine) {
  RegisterOnce<Bullet::FrostNova>(engine, "FrostNova");
  RegisterOnce<Bullet::HealingWard>(engine, "HealingWard");
  RegisterOnce<Bullet::LandMineBullet>(engine, "LandMineBullet");
  RegisterOnce<MeteorItem>(engine, "MeteorItem");
  RegisterOnce<FrozenItem>(engine, "FrozenItem");
  RegisterOnce<HealingWardItem>(engine, "HealingWardItem");
  RegisterOnce<GalioItem>(engine, "GalioItem");
  RegisterOnce<LandMineItem>(engine, "LandMineItem");
  RegisterOnce<Environments::PinealExplode>(engine, "PinealExplode");
  RegisterOnce<Environments::FrozenFlower>(engine, "FrozenFlower");
  RegisterOnce<Environments::ToxicArea>(engine, "ToxicArea");
  RegisterOnce<Environments::IndoorArea>(engine, "IndoorArea");
  RegisterOnce<BabySpiderEnvironment>(engine, "BabySpiderEnvironment");
  RegisterOnce<Environments::BossNotaria>(engine, "BossNotaria");
  RegisterOnce<Environments::Catapult>(engine, "Catapult");
  RegisterOnce<Unit::ElfArcher>(engine, "ElfArcher");
  RegisterOnce<Environments::Griffin>(engine, "Griffin");
  RegisterOnce<Environments::Hawk>(engine, "Hawk");
  RegisterOnce<Environments::Sheep>(engine, "Sheep");
  RegisterOnce<Environments::Combat>(engine, "Combat");
  RegisterOnce<Environments::Combatant>(engine, "Combatant");
}

void BattleItems::Install(engine::Engine& engine) {
  BattleBullets::RegisterComponents(engine);
  // A second Install destroys the earlier source along with its cached items and refusals, so the
  // hook must be set again right after. The source keeps a reference to the engine, which has to
  // outlive it.
  Installed() = std::make_unique<BattleItems>(engine);
  Gameplay::ItemHooks::items = Installed().get();
  Environments::MapObjectTaps::Install();
}

void BattleItems::Uninstall() {
  // Compared before the reset, while the pointer is still known. A source that someone else has
  // put in the hook meanwhile stays there.
  if (Gameplay::ItemHooks::items == Installed().get()) Gameplay::ItemHooks::items = nullptr;
  Installed().reset();
  Environments::MapObjectTaps::Uninstall();
}

}  // namespace PowerUp
