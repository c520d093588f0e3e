/*
 * Answers the battle's questions about towers and the info panel's questions about towers and
 * skills, and registers the tower components with the engine. Two shared objects do the answering,
 * one for the battle and one for the panel; Install points the hooks at them and Uninstall
 * withdraws them. Answers are read from the tower, its soldier template or the skill at the time
 * of the call, so nothing is cached here. Units that are not towers fall through to BattleUnits.
 */
#include "game/towers/TowerUnits.h"

#include <optional>

#include "engine/core/Engine.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowerReach.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/TowersAssets.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/barracks/SoldierSpawner.h"
#include "game/towers/druid/DruidTemple.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/golem/TreeMinion.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/towers/soldiers/Soldier.h"

namespace {
TowerUnits& Shared() {
  // Built on first use and kept until the program exits, so its address can serve as the identity
  // that Uninstall compares.
  static TowerUnits units;
  return units;
}
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  // A name that is already registered keeps its registration, which lets RegisterComponents run
  // more than once on one engine.
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

namespace {
// The tower info panel's numbers: a tower's (or template's) attack values, a skill's description numbers.
class TowerInfo final : public Gameplay::ITowerInfo {
 public:
  // Works on a placed tower and on a template alike, because it reads only fields and the soldier
  // template. No value is returned for a null tower.
  std::optional<Gameplay::TowerStats> Stats(BaseTower* tower) const override {
    if (!tower) return std::nullopt;
    Gameplay::TowerStats s;
    s.minRangedDamage = tower->minRangedDamage;
    s.maxRangedDamage = tower->maxRangedDamage;
    s.maxAttackRange = tower->maxAttackRange;
    s.maxAttackSpeed = tower->maxAttackSpeed;
    s.minDamage = tower->minDamage;
    s.maxDamage = tower->maxDamage;
    s.magicDamage = tower->damageRangeType == DamageType::MAGIC;
    // A barracks (the elf sentinel included) shows the soldier it trains.
    if (auto* barrack = dynamic_cast<BarrackTower*>(tower)) {
      s.isBarrack = true;
      // Overrides the flag set from damageRangeType above: for a barracks the melee damage type
      // decides.
      s.magicDamage = tower->damageType == DamageType::MAGIC;
      // Without a soldier template the three soldier numbers keep the defaults of TowerStats,
      // while isBarrack stays set.
      if (const Soldier* soldier = barrack->SoldierTemplate()) {
        s.soldierHealth = soldier->maxHealth;
        s.soldierArmor = soldier->maxArmor;
        s.soldierResistance = soldier->maxResistance;
      }
    }
    return s;
  }
  std::optional<Gameplay::SkillDetailsData> GetDetails(Skill::BaseSkill* skill, int level) const override {
    // Levels count from zero, so both -1 and kLevels itself are refused before GetDetails is
    // asked.
    if (!skill || level < 0 || level >= Skill::BaseSkill::kLevels) return std::nullopt;
    const Skill::SkillDetailsData& d = skill->GetDetails(level);
    // The values are passed by position, so this order must stay in step with the fields of
    // Gameplay::SkillDetailsData.
    return Gameplay::SkillDetailsData{d.value, d.ratio, d.fixValue, d.time, d.ratio1};
  }
};
TowerInfo& Info() {
  static TowerInfo info;
  return info;
}
}  // namespace

void TowerUnits::Install() {
  // The units and info hooks are overwritten whatever they held, whereas TowerReach::Install gives
  // way to a view already there.
  Gameplay::BattleHooks::units = &Shared();
  Gameplay::TowerInfoHooks::info = &Info();
  TowerReach::Install();
}

void TowerUnits::Uninstall() {
  // Cleared only while it still points here, so a replacement registered later survives this call.
  if (Gameplay::BattleHooks::units == &Shared()) Gameplay::BattleHooks::units = nullptr;
  TowerReach::Uninstall();
  if (Gameplay::TowerInfoHooks::info == &Info()) Gameplay::TowerInfoHooks::info = nullptr;
}

void TowerUnits::RegisterComponents(engine::Engine& engine) {
  // The base registers its components first; if it has taken one of the names below, RegisterOnce
  // leaves that entry alone.
  BattleUnits::RegisterComponents(engine);
  RegisterOnce<TowerSpawner>(engine, "TowerSpawner");
  RegisterOnce<TowersAssets>(engine, "TowersAssets");
  RegisterOnce<ArcherTower>(engine, "ArcherTower");
  RegisterOnce<HighElfTower>(engine, "HighElfTower");
  RegisterOnce<NightElfTower>(engine, "NightElfTower");
  RegisterOnce<Archer>(engine, "Archer");
  RegisterOnce<WatchTower>(engine, "WatchTower");
  RegisterOnce<GolemTower>(engine, "GolemTower");
  RegisterOnce<MagneticGolemTower>(engine, "MagneticGolemTower");
  RegisterOnce<TreeGolemTower>(engine, "TreeGolemTower");
  RegisterOnce<TreeMinion>(engine, "TreeMinion");
  RegisterOnce<MageTower>(engine, "MageTower");
  RegisterOnce<FireMasterTemple>(engine, "FireMasterTemple");
  RegisterOnce<Mage>(engine, "Mage");
  RegisterOnce<DrStrange>(engine, "DrStrange");
  RegisterOnce<DruidTemple>(engine, "DruidTemple");
  RegisterOnce<VoodooMaster>(engine, "VoodooMaster");
  RegisterOnce<MageDragon>(engine, "MageDragon");
  RegisterOnce<ElfSentinelTower>(engine, "ElfSentinelTower");
  RegisterOnce<Skill::DamageIgnoreAmor>(engine, "DamageIgnoreAmor");
  RegisterOnce<Skill::ComboShotSkill>(engine, "ComboShotSkill");
  RegisterOnce<Skill::SleepArrowSkill>(engine, "SleepArrowSkill");
  RegisterOnce<Skill::TrueshotAuraSkill>(engine, "TrueshotAuraSkill");
  RegisterOnce<Skill::SlowPassiveSkill>(engine, "SlowPassiveSkill");
  RegisterOnce<Skill::GroundSmashSkill>(engine, "GroundSmashSkill");
  RegisterOnce<Skill::SeedThrowSkill>(engine, "SeedThrowSkill");
  RegisterOnce<Skill::PoisonRockSkill>(engine, "PoisonRockSkill");
  RegisterOnce<Skill::BigFireBallSkill>(engine, "BigFireBallSkill");
  RegisterOnce<Skill::SilentSkill>(engine, "SilentSkill");
  RegisterOnce<BarrackTower>(engine, "BarrackTower");
  RegisterOnce<SoldierSpawner>(engine, "SoldierSpawner");
  RegisterOnce<Soldier>(engine, "Soldier");
  RegisterOnce<ElfWarrior>(engine, "ElfWarrior");
  RegisterOnce<Skill::BerserkSkill>(engine, "BerserkSkill");
  RegisterOnce<Skill::BleedSkill>(engine, "BleedSkill");
  RegisterOnce<Skill::DeadArrowSkill>(engine, "DeadArrowSkill");
  RegisterOnce<Skill::DefenseUpSkill>(engine, "DefenseUpSkill");
  RegisterOnce<Skill::ExplodeArrowSkill>(engine, "ExplodeArrowSkill");
  RegisterOnce<Skill::MagicBonusDamageSkill>(engine, "MagicBonusDamageSkill");
  RegisterOnce<Skill::SelfHealingSkill>(engine, "SelfHealingSkill");
  RegisterOnce<Skill::SpaceHoleSkill>(engine, "SpaceHoleSkill");
  RegisterOnce<Skill::SummonDragonSkill>(engine, "SummonDragonSkill");
}

Gameplay::IBattleTower* TowerUnits::Tower(BaseTower* tower) const { return tower; }

// Null for a null unit and for a unit that is not a tower, so callers can use it as a type test.
BaseTower* TowerUnits::AsTower(BaseUnit* unit) const { return dynamic_cast<BaseTower*>(unit); }

BaseUnit* TowerUnits::AsUnit(BaseTower* tower) const { return tower; }

bool TowerUnits::PanelStats(BaseUnit* unit, Gameplay::UnitPanelStats& out) const {
  auto* tower = dynamic_cast<BaseTower*>(unit);
  // A null unit also takes this path, since the cast yields null for it.
  if (!tower) return BattleUnits::PanelStats(unit, out);
  out.kind = Gameplay::UnitPanelStats::Kind::Tower;
  FillPanel(*tower, out);
  // Comes after FillPanel so that the tower's own icon has the last word; with an empty icon the
  // avatar stays as it was.
  if (!tower->myIcon.empty()) out.avatar = tower->myIcon;
  // A barracks shows the soldier it trains at full strength.
  if (auto* barrack = dynamic_cast<BarrackTower*>(tower)) {
    out.kind = Gameplay::UnitPanelStats::Kind::Barracks;
    if (const Soldier* soldier = barrack->SoldierTemplate()) {
      // Current and maximum health are both set to the template's maximum, so the panel shows a
      // full bar rather than the state of any living soldier.
      out.health = out.maxHealth = soldier->maxHealth;
      out.armor = soldier->maxArmor;
      out.resistance = soldier->maxResistance;
      out.moveSpeed = soldier->maxMoveSpeed;
    }
  }
  return true;
}

int TowerUnits::SkillPrice(Skill::BaseSkill* skill, int level) const {
  // A null skill costs 0, the same answer as a skill that is free.
  return skill ? Skill::BaseSkill::At(skill->price, level) : 0;
}
