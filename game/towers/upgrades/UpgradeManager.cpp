/*
 * Turns the player's tower research into behaviour on towers and soldiers. ApplyUpgrade rebuilds
 * the lists of creation listeners from the research levels; when a tower or soldier is created,
 * the matching list sets its penetration values or hooks a listener to its damage event. Those
 * damage listeners then roll chances and start poison, stun, armor cuts, bonus damage or healing.
 * The numbers come from the rows loaded by ReadUpgradeData, and a handler whose row is missing
 * does nothing. CanReadTowerData gates a new application.
 */
#include "game/towers/upgrades/UpgradeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/config/ConfigHooks.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/ResearchData.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace {
constexpr int kArcher = 0, kBarrack = 1, kMage = 2, kGolem = 3;

int Level(int upgradeType) { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(upgradeType); }

// Fetches an effect and checks its kind. The result is null without a spawner, without an effect
// or on a wrong kind, and a wrong one is handed back first so that it is not lost. The caller
// still has to fill and Init what it gets.
template <class E>
E* TakeEffect(int id) {
  if (!EffectSpawner::Instance) return nullptr;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(id);
  if (!effect) return nullptr;
  if (auto* typed = dynamic_cast<E*>(effect)) return typed;
  Log::Error("[Upgrade] effect " + std::to_string(id) + " is not of the kind the research starts");
  effect->PushEffect();
  return nullptr;
}

// Filters out null, units of other kinds and dead enemies in one step.
BaseEnemy* LivingEnemy(BaseUnit* unit) {
  auto* enemy = dynamic_cast<BaseEnemy*>(unit);
  return enemy && !enemy->isDead ? enemy : nullptr;
}
}  // namespace

UpgradeManager::~UpgradeManager() {
  // A second manager must not clear the entry of the one that is registered.
  if (Instance == this) Instance = nullptr;
}

void UpgradeManager::Awake() {
  // The first manager to wake stays registered; later ones leave it in place.
  if (!Instance) Instance = this;
}

void UpgradeManager::Start() {
  EventManager::TowerObjectCreated.Add(this, &UpgradeManager::HandleTowerObjectCreated);
  EventManager::SoldierObjectCreated.Add(this, &UpgradeManager::HandleSoldierObjectCreated);
  // Removing first makes sure the restore handler is registered once, even if it was added
  // earlier.
  EventManager::OnRestoreData.Remove(this, &UpgradeManager::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &UpgradeManager::HandleOnRestoreData);
}

void UpgradeManager::OnDestroy() {
  EventManager::TowerObjectCreated.Remove(this, &UpgradeManager::HandleTowerObjectCreated);
  EventManager::SoldierObjectCreated.Remove(this, &UpgradeManager::HandleSoldierObjectCreated);
  EventManager::OnRestoreData.Remove(this, &UpgradeManager::HandleOnRestoreData);
  if (Instance == this) Instance = nullptr;
}

// Can be called repeatedly: an existing manager just receives the new storage. A new one sits on
// an object that survives scene changes, so its subscriptions last as well.
UpgradeManager& UpgradeManager::Install(engine::Engine& engine, DataStorage* storage) {
  if (Instance) {
    Instance->storage = storage;
    return *Instance;
  }
  engine::GameObject& holder = engine.CreateObject("UpgradeManager");
  engine.scenes().DontDestroyOnLoad(holder);
  UpgradeManager& manager = holder.AddComponent<UpgradeManager>();
  manager.storage = storage;
  return manager;
}

void UpgradeManager::ReadUpgradeData() {
  const Data::BaseData& store = Data::BaseData::Instance();
  archersUpgradeData = store.GetTowerUpgradeData<LocalData::UpgradeArcherTowerData>(kArcher);
  barracksUpgradeData = store.GetTowerUpgradeData<LocalData::UpgradeBarrackTowerData>(kBarrack);
  magesUpgradeData = store.GetTowerUpgradeData<LocalData::UpgradeMageTowerData>(kMage);
  golemsUpgradeData = store.GetTowerUpgradeData<LocalData::UpgradeGolemTowerData>(kGolem);
  if (!archersUpgradeData || !barracksUpgradeData || !magesUpgradeData || !golemsUpgradeData)
    Log::Error("[Upgrade] a tower research row is missing; its steps give no behaviour");
}

// Runs once per permission: ApplyTowerUpgrade lowers the flag, and further calls do nothing until
// it is raised again.
void UpgradeManager::ApplyUpgrade() {
  if (!CanReadTowerData) return;
  Log::Info("[Upgrade] Apply Upgrade");
  ApplyTowerUpgrade();
  ApplyPowerUpUpgrade();
}

// Empties the creation lists, so that applying again neither doubles a listener nor keeps one
// whose level is no longer reached.
void UpgradeManager::ResetUpgrade() {
  NewArcherTowerCreated.Clear();
  NewMageTowerCreated.Clear();
  NewGolemCreated.Clear();
  NewElfTowerCreated.Clear();
  NewSoldierCreated.Clear();
}

void UpgradeManager::FetchTemplates() {
  // The templates are fetched once. Without a catalog the flag stays false, so the next
  // application tries again.
  if (templatesFetched) return;
  const ITowersAssets* assets = ConfigHooks::towersAssets;
  if (!assets) {
    Log::Error("[Upgrade] no tower catalog; the templates keep their values");
    return;
  }
  archers = assets->GetAllPrefabArcher();
  barracks = assets->GetAllPrefabBarrack();
  mages = assets->GetAllPrefabMage();
  golems = assets->GetallPrefabGolem();
  templatesFetched = true;
}

// Null entries and objects without a BaseTower are skipped.
void UpgradeManager::InitTemplates(const std::vector<engine::GameObject*>& templates) {
  for (engine::GameObject* t : templates)
    if (auto* tower = t ? t->GetComponent<BaseTower>() : nullptr) Log::Guarded([tower] { tower->InitData(); });
}

// Rebuilds everything from the current levels. For each tower kind the templates are initialised
// first, then listeners are added by level. The tests are strict: archer level 3 brings armor
// penetration, level 5 adds poison.
void UpgradeManager::ApplyTowerUpgrade() {
  CanReadTowerData = false;
  // Must come before the Add calls below, or it would wipe the listeners they register.
  ResetUpgrade();
  // Fresh skill prices first, so the templates' cuts below never pile up.
  if (storage) storage->ReadSkillData();
  FetchTemplates();

  InitTemplates(archers);
  const int archer = Level(kArcher);
  if (archer > 2) {
    // Archer research also covers the elf tower, which has its own list because it holds a single
    // archer.
    NewArcherTowerCreated.Add(this, &UpgradeManager::ArcherIgnoreEnemyArmor);
    NewElfTowerCreated.Add(this, &UpgradeManager::ElfArcherIgnoreEnemyArmor);
  }
  if (archer > 4) {
    NewArcherTowerCreated.Add(this, &UpgradeManager::ArcherPoisonOnAttack);
    NewElfTowerCreated.Add(this, &UpgradeManager::ElfArcherPoisonOnAttack);
  }

  InitTemplates(barracks);
  if (Level(kBarrack) > 4) NewSoldierCreated.Add(this, &UpgradeManager::SoldierGetHealOnAttack);

  InitTemplates(mages);
  const int mage = Level(kMage);
  if (mage > 2) NewMageTowerCreated.Add(this, &UpgradeManager::MageIgnoreEnemyResist);
  if (mage > 4) NewMageTowerCreated.Add(this, &UpgradeManager::MageReduceEnemyArmor);

  InitTemplates(golems);
  const int golem = Level(kGolem);
  // Golem steps start one level later than the others: stun from level 4, bonus magic damage from
  // level 5.
  if (golem > 3) NewGolemCreated.Add(this, &UpgradeManager::GolemStunOnAttack);
  if (golem > 4) NewGolemCreated.Add(this, &UpgradeManager::GolemBonusMagicDamage);
}

void UpgradeManager::ApplyPowerUpUpgrade() {
  // The loader re-applies the bought steps to fresh copies of the table rows: never twice to a row.
  if (auto* loader = storage ? storage->GetDataLoader<PowerUpDataLoader>() : nullptr) loader->ApplyResearch();
}

// Passes a new tower to the list of its own kind. Towers of other kinds, and null, match no cast
// and are ignored.
void UpgradeManager::HandleTowerObjectCreated(BaseTower* tower) {
  if (auto* a = dynamic_cast<ArcherTower*>(tower)) {
    NewArcherTowerCreated.Invoke(a);
  } else if (auto* m = dynamic_cast<MageTower*>(tower)) {
    NewMageTowerCreated.Invoke(m);
  } else if (auto* g = dynamic_cast<GolemTower*>(tower)) {
    NewGolemCreated.Invoke(g);
  } else if (auto* e = dynamic_cast<ElfSentinelTower*>(tower)) {
    NewElfTowerCreated.Invoke(e);
  }
}

void UpgradeManager::HandleSoldierObjectCreated(Soldier* soldier) { NewSoldierCreated.Invoke(soldier); }

void UpgradeManager::ArcherIgnoreEnemyArmor(ArcherTower* tower) {
  if (!tower || !archersUpgradeData) return;
  // The row holds a percentage and the archer expects a fraction. The value is assigned, not
  // added, so handling a tower twice does not raise it.
  for (auto& archer : tower->myArchers)
    if (Archer* a = archer.Get()) a->armorPenetrate = archersUpgradeData->armorIgnore / 100;
}

// Removing before adding keeps one listener per unit. A unit announced as created a second time
// would otherwise roll its chance twice for each hit.
void UpgradeManager::HookDamage(BaseUnit& unit,
                                void (UpgradeManager::*listener)(float, DamageType, AttackType, BaseUnit*, BaseUnit*)) {
  unit.OnDealDamage.Remove(this, listener);
  unit.OnDealDamage.Add(this, listener);
}

void UpgradeManager::ArcherPoisonOnAttack(ArcherTower* tower) {
  if (!tower) return;
  for (auto& archer : tower->myArchers)
    if (Archer* a = archer.Get()) HookDamage(*a, &UpgradeManager::PoisonAttack);
}

void UpgradeManager::ElfArcherIgnoreEnemyArmor(ElfSentinelTower* tower) {
  Archer* archer = tower ? tower->myArcher.Get() : nullptr;
  if (archer && archersUpgradeData) archer->armorPenetrate = archersUpgradeData->armorIgnore / 100;
}

void UpgradeManager::ElfArcherPoisonOnAttack(ElfSentinelTower* tower) {
  if (Archer* archer = tower ? tower->myArcher.Get() : nullptr) HookDamage(*archer, &UpgradeManager::PoisonAttack);
}

void UpgradeManager::SoldierGetHealOnAttack(Soldier* soldier) {
  if (soldier) HookDamage(*soldier, &UpgradeManager::SoldierLifeSteal);
}

void UpgradeManager::MageIgnoreEnemyResist(MageTower* tower) {
  if (!tower || !magesUpgradeData) return;
  if (Mage* mage = tower->myMage.Get()) mage->resistPenetrate = magesUpgradeData->resistIgnore / 100;
}

void UpgradeManager::MageReduceEnemyArmor(MageTower* tower) {
  // Hooks the mage itself, since it deals the damage; the golem is hooked on the tower.
  if (Mage* mage = tower ? tower->myMage.Get() : nullptr) HookDamage(*mage, &UpgradeManager::HandleOnDealDamage);
}

void UpgradeManager::GolemStunOnAttack(GolemTower* tower) {
  if (tower) HookDamage(*tower, &UpgradeManager::StunAttack);
}

void UpgradeManager::GolemBonusMagicDamage(GolemTower* tower) {
  if (tower) HookDamage(*tower, &UpgradeManager::AddMagicDamage);
}

// Gives a hit a chance to poison a living enemy. The effect is taken after the roll succeeds, so a
// failed roll leaves nothing to hand back.
void UpgradeManager::PoisonAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
  BaseEnemy* enemy = LivingEnemy(target);
  if (!enemy || !archersUpgradeData) return;
  // The roll has to be below the chance: with a chance of 30, a roll of 29 poisons and a roll of
  // 30 does not.
  if (RandomUtils::Range(0, 100) >= archersUpgradeData->poisonChance) return;
  if (auto* poison = TakeEffect<PoisonEffect>(kPoisonEffect)) {
    const float time = archersUpgradeData->poisonTime;
    // The row's damage is the total for the whole duration: 40 over 4 s gives a rate of 10. A
    // duration of zero gives a rate of 0 and avoids the division.
    poison->SetData(time, enemy->Position(), enemy, 1, false, time > 0 ? archersUpgradeData->poisonDamage / time : 0);
    poison->Init();
  }
}

void UpgradeManager::HandleOnDealDamage(float, DamageType type, AttackType, BaseUnit*, BaseUnit* target) {
  BaseEnemy* enemy = LivingEnemy(target);
  // Magic damage alone cuts armor; other hits by the same mage pass through unchanged.
  if (!enemy || type != DamageType::MAGIC || !magesUpgradeData) return;
  if (auto* cut = TakeEffect<ArmorReduceEffect>(kArmorReduceEffect))
    cut->Init(enemy, magesUpgradeData->armorReduce, magesUpgradeData->stack);
}

void UpgradeManager::StunAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
  // The bonus magic hit is part of the rock's hit: one roll per hit.
  if (addingMagic_ || !dynamic_cast<BaseEnemy*>(target) || !golemsUpgradeData) return;
  if (RandomUtils::Range(0, 100) >= golemsUpgradeData->stunChance) return;
  // The target travels as a handle because it may be gone by the time the routine goes on in the
  // next frame.
  StartCoroutine(IEStunAttack(engine::Handle<BaseUnit>(target), golemsUpgradeData->stunDuration));
}

engine::Routine UpgradeManager::IEStunAttack(engine::Handle<BaseUnit> target, float duration) {
  // The stun waits one frame, and the checks after it drop a target that has vanished or died from
  // the hit in the meantime.
  co_await engine::NextFrame();
  BaseUnit* unit = target.Get();
  if (!unit || unit->isDead) co_return;
  if (auto* stun = TakeEffect<StunEffect>(kStunEffect)) {
    stun->SetStunData(duration, unit->Position(), false, unit, 1);
    stun->Init();
  }
}

// Adds a magic hit worth a percentage of the enemy's current health: 200 health at 5 percent gives
// 10. The added hit is not PHYSICS, so it cannot add another one in turn.
void UpgradeManager::AddMagicDamage(float, DamageType type, AttackType, BaseUnit* attacker, BaseUnit* target) {
  auto* enemy = dynamic_cast<BaseEnemy*>(target);
  if (!enemy || type != DamageType::PHYSICS || !golemsUpgradeData) return;
  const float bonus = enemy->health * golemsUpgradeData->magicDamagePercent / 100;
  // Raised around the extra hit, so StunAttack ignores any damage event raised inside it; lowered
  // right after, so the next rock rolls again.
  addingMagic_ = true;
  enemy->EventGetAttacked(bonus, DamageType::MAGIC, AttackType::DAMAGE_OVER_TIME, attacker, enemy);
  addingMagic_ = false;
}

// Heals the attacker, not the unit that was hit. A missing attacker, or one that is not a soldier,
// fails the cast and ends the call.
void UpgradeManager::SoldierLifeSteal(float damage, DamageType, AttackType, BaseUnit* attacker, BaseUnit*) {
  auto* soldier = dynamic_cast<Soldier*>(attacker);
  if (!soldier || !barracksUpgradeData || soldier->isDead) return;
  // A negative hit heals: lifeSteal percent of what the blow took.
  const float heal = barracksUpgradeData->lifeSteal * damage / -100;
  soldier->EventGetAttacked(heal, DamageType::DIRECT, AttackType::MELEE, nullptr, soldier);
  // The glow is decoration: the heal has already been applied, so without an effect only the
  // picture is missing.
  if (auto* glow = TakeEffect<BaseEffect>(kLifeStealEffect)) {
    glow->SetPosition(soldier->Position() + soldier->effectPoint);
    glow->Init();
  }
}
