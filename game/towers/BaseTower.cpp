/*
 * Carries a tower through its stay on a build point: its stats and skill slots are filled, it is
 * built, upgraded or sold, and it goes back to the pool. InitTower sets myPoint and OnInactive
 * clears it; an upgrade to the next level and a sale both end in OnInactive. The same object can
 * be built again after pooling, so InitTower resets what the last stay left behind. The skill
 * queries near the end read the slots that ResolveSkills filled.
 */
#include "game/towers/BaseTower.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/map/TowerPointController.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/towers/TowerSpawner.h"

int TowerSound::GetClipIndex(int index) const {
  if (Audios.empty()) return -1;
  // A ratio of 100 skips the roll. With a ratio of 30, rolls 0 to 29 go on and 30 to 99 give no
  // clip; a ratio of 0 never gives one. The roll comes before the index is looked at, so a request
  // for one particular clip can stay silent too.
  if (ratio != 100 && !(ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return -1;
  const int count = static_cast<int>(Audios.size());
  if (index >= 0 && index < count) return index;
  // The bound is count - 1: a random request leaves the last clip out.
  return RandomUtils::Range(0, count - 1);
}

engine::AudioClipRef TowerSound::GetClip(int index) const {
  const int picked = GetClipIndex(index);
  engine::Engine* engine = GameEngine::TryGet();
  if (picked < 0 || !engine) return nullptr;
  return engine->resources().LoadClip(Audios[static_cast<size_t>(picked)]);
}

void BaseTower::Awake() {
  BaseUnit::Awake();
  ResolveSkills();
}

void BaseTower::ResolveSkills() {
  // The steps that work on the slots call this themselves, so they do not depend on Awake having
  // run. The flag stays set for the object's life: a later change to skillNames does not reach
  // mySkills.
  if (skillsResolved_) return;
  skillsResolved_ = true;
  Skill::TowerSkillCatalog::FillSlots(skillNames, mySkills);
}

void BaseTower::InitTower(Gameplay::TowerPointController& point) {
  BaseUnit::Init();
  gameObject().SetLayer(kBuiltLayer);
  myPoint = &point;
  soldFrom = nullptr;
  rallyRange = maxRallyRange;
  // Branch and level are added into one number: level 2 gives 2, while level 3 gives 3 on branch 0
  // and 4 on branch 1, so the two last towers have separate names.
  myName = LocalizeUtils::GetText("tower/tower_name_" + std::to_string(id) + "_" + std::to_string(branch + level));
  ResolveSkills();
  for (Skill::Skills& slot : mySkills) {
    // Level -1 means not bought. A tower from the pool may still hold the levels bought during its
    // last stay, so they are cleared here.
    slot.level = -1;
    slot.isReady = true;
  }
  if (Gameplay::IEffectPool* effects = Gameplay::BattleHooks::effects)
    effects->ShowEffect(kBuildEffect, transform().position(), 0);
  SubInitTower();
  PlayBuildVoice();
}

void BaseTower::InitBaseTowerData(BaseTowerData* data, int up) {
  // Comes before the null check, so a tower whose data row is missing still gets its skill slots.
  ResolveSkills();
  if (!data) return;
  id = data->Id;
  const int unit = data->Id;
  maxHealth = data->GetTotalHealth(unit, up);
  maxMoveSpeed = data->GetTotalMoveSpeed(unit, up);
  maxAttackSpeed = data->GetTotalAttackSpeed(unit, up);
  maxArmor = data->GetTotalArmor(unit, up);
  maxResistance = data->GetTotalResistance(unit, up);
  minDamage = data->GetTotalMinDamage(unit, up);
  maxDamage = data->GetTotalMaxDamage(unit, up);
  minRangedDamage = data->GetTotalMinRangeDamage(unit, up);
  maxRangedDamage = data->GetTotalMaxRangeDamage(unit, up);
  maxAttackRange = data->GetTotalAttackRange(unit, up);
  maxCritChance = static_cast<int>(data->GetTotalCritChance(unit, up));
  maxCritDamage = data->GetTotalCritDamage(unit, up);
  maxRegenRate = data->GetTotalRegenRate(unit, up);
  damageRangeType = static_cast<DamageType>(data->DamageRangeType());
  myName = LocalizeUtils::GetText("tower/tower_name_" + std::to_string(id) + "_" + std::to_string(branch + level));
}

void BaseTower::CutSkillPrices(float cut) {
  ResolveSkills();
  for (Skill::Skills& slot : mySkills) {
    if (!slot.skill) continue;
    // Starts again from the cached price, so a second call does not cut an already cut price. A
    // price of 150 with a cut of 0.15 loses 22 (22.5 truncated) and becomes 128.
    slot.skill->SetPriceFromCached();
    for (int& p : slot.skill->price) p -= static_cast<int>(static_cast<float>(p) * cut);
  }
}

void BaseTower::OnUpgrade(int) {}

void BaseTower::ReplaceByNextLevel(int toBranch) {
  TowerSpawner* pool = TowerSpawner::Instance;
  if (!pool || !myPoint) return;
  BaseTower* next = pool->GetTower(id, level + 1, toBranch);
  if (!next) return;  // logged by the pool; this tower stays
  // Checked before the point is touched: the tower just taken goes back to the pool and this one
  // stays in service.
  if (next->id != id) {
    Log::Error("[Tower] the next level of tower " + std::to_string(id) + " is of kind " + std::to_string(next->id) +
               "; upgrade refused");
    pool->PushTower(next);
    return;
  }
  // The order matters. The new tower is moved first because InitTower shows the build effect at
  // its position, and the point already names it when InitTower runs. This tower leaves last,
  // since OnInactive clears myPoint.
  Gameplay::TowerPointController& point = *myPoint;
  next->SetPosition(transform().position());
  point.myTower = next;
  next->InitTower(point);
  OnInactive();
}

void BaseTower::OnUpgradeSkill(int slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < mySkills.size() && mySkills[static_cast<size_t>(slot)].level < 0)
    PlayUpgradeSkillVoice(slot);
}

bool BaseTower::RaiseSkillLevel(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= mySkills.size() || mySkills[static_cast<size_t>(slot)].level >= 2) {
    Log::Error("[Tower] skill " + std::to_string(slot) + " of " + gameObject().name() + " cannot rise; refused");
    return false;
  }
  // The qualified call skips virtual dispatch, so an override of OnUpgradeSkill can use
  // RaiseSkillLevel without calling itself again. It must precede the increment, because the voice
  // belongs to a slot still at -1: of the three purchases from -1 to 2, only the first asks for
  // it.
  BaseTower::OnUpgradeSkill(slot);
  ++mySkills[static_cast<size_t>(slot)].level;
  return true;
}

void BaseTower::OnSell() {
  // OnInactive clears myPoint, so the point is read before it and stored after it. Point() then
  // keeps answering for the sold tower until InitTower clears soldFrom.
  Gameplay::TowerPointController* point = myPoint;
  OnInactive();
  soldFrom = point;
}

void BaseTower::OnInactive() {
  gameObject().SetLayer(kPooledLayer);
  // A preview taken from the pool senses nothing, so the build sees every unit inside come in.
  std::vector<Unit::range*> sensors;
  gameObject().GetComponentsInChildren<Unit::range>(sensors, true);
  for (Unit::range* sensor : sensors) sensor->gameObject().SetLayer(kPooledLayer);
  canAttack = false;
  myPoint = nullptr;
  if (TowerSpawner* pool = TowerSpawner::Instance) {
    pool->PushTower(this);
  } else {
    gameObject().SetActive(false);
  }
}

void BaseTower::SelectUnit() {
  if (myPoint) myPoint->OnPressed();
}

std::string BaseTower::GetUnitTagKey() const { return "tower/tower_tag_" + std::to_string(id); }

void BaseTower::PlayBuildVoice() {
  if (SoundManager::Instance) SoundManager::Instance->PlayVoiceSound(BuildTowerVoices.GetClip(-1));
}

void BaseTower::PlayUpgradeSkillVoice(int slot) {
  // Slots above 1 have no voice set and stay silent.
  const TowerSound* set = slot == 0 ? &UpgradeSkill0 : slot == 1 ? &UpgradeSkill1 : nullptr;
  if (set && SoundManager::Instance) SoundManager::Instance->PlayVoiceSound(set->GetClip(-1));
}

std::vector<BaseTower*> BaseTower::NextLevelTowers() const {
  std::vector<BaseTower*> next;
  // A path that yields no template is left out, so a tower's place in the result need not equal
  // its branch number.
  for (const std::string& path : nextLevelTower) {
    BaseTower* t = TowerSpawner::LoadTemplate(path);
    if (t) next.push_back(t);
  }
  return next;
}

// A tower that can still go up a level reports no skills, though SkillAt, SkillPrice and
// SkillLevel still answer for its slots.
int BaseTower::SkillCount() const { return nextLevelTower.empty() ? static_cast<int>(mySkills.size()) : 0; }

int BaseTower::SkillPrice(int index, int lvl) const {
  const Skill::BaseSkill* skill = SkillAt(index);
  return skill ? Skill::BaseSkill::At(skill->price, lvl) : 0;
}

std::string BaseTower::SkillIcon(int index) const {
  const Skill::BaseSkill* skill = SkillAt(index);
  return skill ? skill->icon : std::string();
}

Skill::BaseSkill* BaseTower::SkillAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < mySkills.size() ? mySkills[static_cast<size_t>(index)].skill
                                                                     : nullptr;
}

void BaseTower::SetPosition(engine::Vec3 position) { transform().SetPosition(position); }

int BaseTower::ResearchLevel(int upgradeType) { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(upgradeType); }

void BaseTower::ArmSensor(Unit::range* sensor, float radius, int layer) {
  if (!sensor) return;
  if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(radius);
  sensor->gameObject().SetLayer(layer);
}

namespace {
void VisitSound(engine::FieldVisitor& v, std::string_view name, TowerSound& sound) {
  v.Field(std::string(name) + "_clips", sound.Audios);
  v.Field(std::string(name) + "_ratio", sound.ratio);
}
}  // namespace

void BaseTower::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("branch", branch);
  v.Field("level", level);
  v.Field("nextLevelTower", nextLevelTower);
  v.Field("sellValue", sellValue);
  v.Field("unsellable", unsellable);
  v.Field("maxRallyRange", maxRallyRange);
  // The key mySkills carries the skill names; the slots themselves are run-time state that
  // ResolveSkills builds from them.
  v.Field("mySkills", skillNames);
  v.Field("myIcon", myIcon);
  VisitSound(v, "BuildTowerVoices", BuildTowerVoices);
  VisitSound(v, "UpgradeSkill0", UpgradeSkill0);
  VisitSound(v, "UpgradeSkill1", UpgradeSkill1);
}
