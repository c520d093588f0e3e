/*
 * Turns a config row and the player's profile record into the numbers a hero fights with.
 * LoadBaseData writes the level first and the stats second, because a trial hero's stats are
 * calculated from the level just set. Both stat sources, the row's totals and the calculated base
 * stats, end in ApplyStats, so the two kinds of hero differ in their values and not in the fields
 * filled. LoadSkillData is a separate pass over the hero's skill module. A missing record, row or
 * module skips its part and leaves the old values standing.
 */
#include "game/heroes/data/BaseHeroDataModule.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/HeroStatsCache.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/pools/SkillHeroSpawner.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
// The modes that take level and skills from the profile record. In a mode that is neither here nor
// HERO_TRIAL those stay untouched, while SetBaseData still loads the row's totals.
bool PlayerModes(Gameplay::GameMode mode) {
  return mode == Gameplay::GameMode::CAMPAIGN || mode == Gameplay::GameMode::TOURNAMENT || mode == Gameplay::GameMode::PvP ||
         mode == Gameplay::GameMode::CHALLENGE;
}

// May return null, for a negative id without asking the profile; callers test the result.
const Data::HeroItem* Record(int id) {
  if (id < 0) return nullptr;
  return BaseUser::Instance().InfoData().GetHeroItem(id);
}

// With no LockScene both limits are 0, which gives a trial hero level 0 and trial skills level -1.
int MaxLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0; }
int MaxSkill() { return LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 0; }

// Takes one object from the pool and returns it at once, so the first request falls in loading and
// not in the first cast.
void Preload(IHeroSkill& skill) {
  const int objectId = skill.SkillObjectId();
  if (objectId < 0 || !SkillHeroSpawner::Instance) return;
  SkillHeroSpawner::Instance->PushSkill(SkillHeroSpawner::Instance->GetSkill(objectId));
}
}  // namespace

int BaseHeroDataModule::CritPercent(float fraction) {
  const float percent = fraction * 100.0f;
  // 0.125 becomes 12.5 and then 12, while 0.375 becomes 37.5 and then 38; a bare cast would cut
  // both down.
  return static_cast<int>(std::nearbyint(percent));  // the default rounding mode: halves to even
}

void BaseHeroDataModule::LoadBaseData(int id, BaseHero& hero, const std::shared_ptr<BaseHeroData>& row) {
  const Data::HeroItem* record = Record(id);
  if (!record && PlayerModes(Mode())) Log::Info("[Hero] no profile record of hero " + std::to_string(id));
  if (!row) Log::Info("[Hero] no hero row " + std::to_string(id));
  SetLevelExp(record, hero);
  SetBaseData(row, hero);
}

void BaseHeroDataModule::SetLevelExp(const Data::HeroItem* record, BaseHero& hero) const {
  const Gameplay::GameMode mode = Mode();
  if (PlayerModes(mode)) {
    if (!record) return;
    hero.level = record->Level;
    hero.exp = record->Exp;
    hero.exp_up_level = static_cast<float>(HeroUtils::GetExpHeroUpLevel(hero.level));
  } else if (mode == Gameplay::GameMode::HERO_TRIAL) {
    hero.level = MaxLevel();
    hero.exp = 0;
    hero.exp_up_level = 0;
  }
}

void BaseHeroDataModule::SetBaseData(const std::shared_ptr<BaseHeroData>& row, BaseHero& hero) {
  // Without a row the stats and the row held from before both stay.
  if (!row) return;
  if (Mode() == Gameplay::GameMode::HERO_TRIAL)
    LoadHeroBase(*row, hero);
  else
    LoadHero(*row, hero);
  baseHeroData = row;
}

void BaseHeroDataModule::ApplyStats(const LocalData::BaseHeroCacheData& s, BaseHeroData& row, BaseHero& hero) {
  hero.id = row.Id;
  hero.maxHealth = s.Health();
  hero.maxMoveSpeed = s.MoveSpeed();
  hero.maxAttackSpeed = s.AttackSpeed();
  hero.maxArmor = s.Armor();
  hero.maxRegenRate = s.HpRegen();
  hero.maxResistance = s.Resistance();
  hero.minDamage = s.MinDamage();
  hero.maxDamage = s.MaxDamage();
  hero.minRangedDamage = s.MinRangedDamage();
  hero.maxRangedDamage = s.MaxRangedDamage();
  hero.maxAttackRange = s.AttackRange();
  // Chance and damage are fractions in the source and percent points in the hero: 0.125 is stored
  // as 12, a crit damage of 1.5 as 150.
  hero.maxCritChance = CritPercent(s.CritChance());
  hero.maxCritDamage = s.CritDamage() * 100.0f;
  hero.timeRevive = s.RespawnTime();
  hero.timeCooldownRally = row.cooldownRegenRate;
  hero.moveSpeedFast = s.MoveSpeedFast();
  // The detection radius comes from the row, not from the calculated stats, and each link to the
  // sensor's circle may be absent.
  if (BaseHeroAttackModule* attack = hero.attackModule.Get())
    if (RangeUnit* melee = attack->myDetectAttack.Get())
      if (auto* circle = melee->myCircle.Get()) circle->SetRadius(row.detectRange);
  hero.MaxLifeSteal = s.LifeSteal();
  hero.myName = row.MyName;
}

void BaseHeroDataModule::LoadHero(BaseHeroData& row, BaseHero& hero) {
  ApplyStats(row.GetLayer(LocalData::CacheType::Total), row, hero);
  // Must follow ApplyStats, which has just written MaxLifeSteal.
  hero.lifeSteal = hero.MaxLifeSteal;
  loadedAttackSpeedBonus_ = row.GetTotalAttackSpeedBonus();
}

void BaseHeroDataModule::LoadHeroBase(BaseHeroData& row, BaseHero& hero) {
  // The calculated stats live only for this call; ApplyStats copies the numbers out of them.
  std::unique_ptr<LocalData::BaseHeroCacheData> base = row.CalculateBaseStats(hero.level);
  if (!base) return;
  ApplyStats(*base, row, hero);
  loadedAttackSpeedBonus_ = 0;
}

void BaseHeroDataModule::LoadSkillData(int id, BaseHero& hero, const std::shared_ptr<BaseHeroData>& row) {
  HeroSkillModuleBase* skills = hero.skillModule.Get();
  if (!skills) return;
  SetSkillData(Record(id), row.get(), *skills);
}

// The row's skill table lists the actives first and the passives after them: with 2 actives,
// passive 0 reads entry 2. The passives therefore need the active count of the module, not of the
// record.
void BaseHeroDataModule::SetSkillData(const Data::HeroItem* record, BaseHeroData* row,
                                      HeroSkillModuleBase& skills) const {
  const Gameplay::GameMode mode = Mode();
  const bool trial = mode == Gameplay::GameMode::HERO_TRIAL;
  if (!PlayerModes(mode) && !trial) return;
  const size_t passives = record ? record->passives.size() : 0;
  const size_t actives = record ? record->actives.size() : 0;
  const int a = static_cast<int>(skills.ActiveCount());
  auto table = [&](int index) -> LocalData::ISkillDataRef {
    if (!row) return nullptr;
    return trial ? row->GetSkillTrial(index) : row->GetSkill(index);
  };
  // Stored levels count from 1 and skill levels from 0, so a stored 3 becomes 2. A trial ignores
  // the stored number, but the record still decides which slots get a level.
  auto levelOf = [&](int stored) { return trial ? MaxSkill() - 1 : stored - 1; };
  for (size_t i = 0; i < skills.PassiveCount(); ++i) {
    IHeroSkill* skill = skills.Passive(i);
    if (!skill) continue;
    if (i < passives) {
      skill->SetDataAllLevel(table(a + static_cast<int>(i)));
      skill->SetData(levelOf(record->passives[i].level));
    } else {
      // A slot beyond the record gets level -1 and no table. With no record both counts are 0, so
      // the record is never dereferenced.
      skill->SetData(-1);
    }
    Preload(*skill);
  }
  for (size_t i = 0; i < skills.ActiveCount(); ++i) {
    IHeroSkill* skill = skills.Active(i);
    if (!skill) continue;
    if (i < actives) {
      skill->SetDataAllLevel(table(static_cast<int>(i)));
      skill->SetData(levelOf(record->actives[i].level));
    } else {
      skill->SetData(-1);
    }
    Preload(*skill);
  }
}
