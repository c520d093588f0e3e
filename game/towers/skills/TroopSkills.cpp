/*
 * Binds the troop skills' columns to their arrays and carries out the skills that act on their own
 * caster. PlaySkill takes the level's numbers with At, plays a sound and then either starts a
 * pooled effect on the caster or heals it directly. Sound and effect are independent, so a missing
 * clip or effect does not stop the other. The remaining skills only hold numbers for their users.
 */
#include "game/towers/skills/TroopSkills.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/EffectSpawner.h"

namespace Skill {
namespace {

// An empty path means no sound, and the clip is loaded only when there is a sound manager to play
// it.
void PlayClip(const std::string& path) {
  engine::Engine* engine = GameEngine::TryGet();
  if (path.empty() || !engine || !SoundManager::Instance) return;
  SoundManager::Instance->PlaySound(engine->resources().LoadClip(path));
}

// A pooled effect of that id and kind, or null (a wrong kind goes back, logged).
template <class E>
E* TakeEffect(int id) {
  // A negative id stands for no effect, which is the default of DefenseUpSkill's `buffEffect`, so
  // that case ends quietly.
  if (id < 0 || !EffectSpawner::Instance) return nullptr;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(id);
  auto* typed = dynamic_cast<E*>(effect);
  // The cast gives null both for no effect and for one of another kind. Only the second is logged
  // and pushed back, since the caller gets null and could not return it to the pool.
  if (effect && !typed) {
    Log::Error("[TowerSkill] effect " + std::to_string(id) + " is not of the kind the skill needs");
    EffectSpawner::Instance->PushEffect(effect);
  }
  return typed;
}

}  // namespace

// ---- BerserkSkill ----

std::vector<BaseSkill::Column> BerserkSkill::Columns() {
  // The three percent columns are stored as fractions, while cooldown and duration stay as written
  // in the table.
  return {Cooldown(),
          Price(),
          F("duration", duration),
          F("damage_bonus_percent", damageAmount, true),
          F("atk_speed_bonus_percent", speedAmount, true),
          F("armor_penalty_percent", armorPenaltyAmount, true)};
}
const SkillDetailsData& BerserkSkill::GetDetails(int level) {
  // Undoes the division made on reading, so a table value of 25, held as 0.25, is shown as about
  // 25 again.
  info.ratio = At(damageAmount, level) * 100;
  return info;
}
void BerserkSkill::PlaySkill(int level, BaseUnit* caster) {
  if (!caster) return;
  // One clip is picked at random. An empty list is skipped because it has no valid index.
  if (!sound.empty()) PlayClip(sound[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(sound.size())))]);
  if (auto* effect = TakeEffect<BerserkEffect>(myEffect)) {
    effect->transform().SetPosition(caster->Position());
    // The bonuses and the armour penalty are handed to the effect together with its duration; the
    // skill itself changes nothing on the caster.
    effect->Init(caster, At(damageAmount, level), At(speedAmount, level), At(armorPenaltyAmount, level),
                 At(duration, level));
  }
}
void BerserkSkill::VisitFields(engine::FieldVisitor& v) {
  BaseSkill::VisitFields(v);
  v.Field("myEffect", myEffect);
  v.Field("sound", sound);
}

// ---- BleedSkill ----

std::vector<BaseSkill::Column> BleedSkill::Columns() {
  return {Cooldown(), Price(), F("duration", duration), F("damage", damage)};
}
// Only the duration is shown; the damage is left to the skill's users.
const SkillDetailsData& BleedSkill::GetDetails(int level) {
  info.time = At(duration, level);
  return info;
}

// ---- DeadArrowSkill ----

std::vector<BaseSkill::Column> DeadArrowSkill::Columns() { return {Price(), F("chance", chance)}; }
const SkillDetailsData& DeadArrowSkill::GetDetails(int level) {
  info.ratio = At(chance, level);
  return info;
}

// ---- DefenseUpSkill ----

std::vector<BaseSkill::Column> DefenseUpSkill::Columns() {
  // armor_bonus is not marked as a percent, so 20 in the table stays 20.
  return {Cooldown(), Price(), F("duration", duration), F("armor_bonus", armorAdded)};
}
const SkillDetailsData& DefenseUpSkill::GetDetails(int level) {
  info.value = At(armorAdded, level);
  return info;
}
void DefenseUpSkill::PlaySkill(int level, BaseUnit* caster) {
  if (!caster) return;
  PlayClip(sound);
  if (auto* effect = TakeEffect<ArmorUpEffect>(buffEffect)) {
    // The effect is placed at the caster's head point, unlike the berserk effect, which sits at
    // the caster's position.
    effect->transform().SetPosition(caster->Position() + caster->effectHeadPoint);
    const float added = At(armorAdded, level);
    // One number serves as both the armour and the resistance bonus, so a level with 20 adds 20 to
    // each.
    effect->Init(caster, At(duration, level), added, added);
  }
}
void DefenseUpSkill::VisitFields(engine::FieldVisitor& v) {
  BaseSkill::VisitFields(v);
  v.Field("buffEffect", buffEffect);
  v.Field("sound", sound);
}

// ---- ExplodeArrowSkill ----

std::vector<BaseSkill::Column> ExplodeArrowSkill::Columns() {
  return {Cooldown(), Price(), F("aoe", aoe), F("damage", damage)};
}
// Shows the burst's damage; its area is read but not shown.
const SkillDetailsData& ExplodeArrowSkill::GetDetails(int level) {
  info.value = At(damage, level);
  return info;
}

// ---- MagicBonusDamageSkill ----

std::vector<BaseSkill::Column> MagicBonusDamageSkill::Columns() {
  // There is no cooldown column, so only the price and the armour share come from the table.
  return {Price(), F("armor_percent", armorPercent)};
}
const SkillDetailsData& MagicBonusDamageSkill::GetDetails(int level) {
  info.ratio = At(armorPercent, level);
  return info;
}

// ---- SelfHealingSkill ----

std::vector<BaseSkill::Column> SelfHealingSkill::Columns() {
  return {Cooldown(), Price(), F("heal", healAmount)};
}
const SkillDetailsData& SelfHealingSkill::GetDetails(int level) {
  info.value = At(healAmount, level);
  return info;
}
void SelfHealingSkill::PlaySkill(int level, BaseUnit* caster) {
  if (!caster) return;
  PlayClip(healSound);
  // Healing is damage with a negative amount: a heal of 40 goes in as -40. A level outside 0 to 2
  // gives 0.
  caster->TakeDamage(-At(healAmount, level), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, caster);
  // Shown after the heal and optional: with a negative id or no spawner the caster is still
  // healed.
  if (healEffect >= 0 && EffectSpawner::Instance)
    EffectSpawner::Instance->ShowEffect(healEffect, caster->Position() + SELF_HEALING_OFFSET, 0);
}
void SelfHealingSkill::VisitFields(engine::FieldVisitor& v) {
  BaseSkill::VisitFields(v);
  v.Field("healEffect", healEffect);
  v.Field("healSound", healSound);
}

// ---- SpaceHoleSkill, SummonDragonSkill ----

std::vector<BaseSkill::Column> SpaceHoleSkill::Columns() { return {Cooldown(), Price(), F("duration", duration)}; }

// Some headings differ from their arrays: "resist" fills `resistance` and "skill_dps" fills
// `burnDamage`. The skill has no GetDetails of its own, so the base returns `info` without any of
// these numbers.
std::vector<BaseSkill::Column> SummonDragonSkill::Columns() {
  return {Cooldown(),
          Price(),
          F("hp", hp),
          F("damage", damage),
          F("armor", armor),
          F("resist", resistance),
          F("move_speed", moveSpeed),
          F("atk_speed", atkSpeed),
          F("skill_dps", burnDamage),
          F("skill_duration", skillDuration),
          F("skill_cooldown", skillCooldown)};
}

}  // namespace Skill
