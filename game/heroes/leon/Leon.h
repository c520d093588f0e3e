// Leon (hero 7): a melee hero built around a power-up. Kills fill a bar over
// his head; a full bar turns his next attack tick into the power-up, during
// which he attacks and moves faster, his cast skills use their stronger
// columns and each hit shows an extra effect. His button skill is a run of
// burning slashes; a roar stuns around him; a passive grows with the crowd.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/foundation/events/Delegate.h"
#include "game/heroes/anim/HeroSound.h"
#include "game/heroes/base/AttackInterval.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/projectiles/BaseBullet.h"

// Declared and not included, as the header only needs these types for handles and pointers.
class BaseEnemy;
class RangeUnit;
namespace Bullet {
class DamageFanShape;
}

// Holds the state the skills share: the stack, the bar and the power-up flags. Skill 3 changes
// them and the other skills read them.
class Leon : public engine::ComponentT<Leon, BaseHero> {
 public:
  // May be empty; the fill is then kept in fill_.
  engine::Handle<engine::Image> stackImg;
  engine::Color colorNormal{1, 1, 1, 1};
  engine::Color colorFull{1, 0.8f, 0.2f, 1};
  // Fires true when the power-up starts and false when it ends.
  MulticastDelegate<bool> OnPowerUp;
  engine::Handle<RangeUnit> rangeSkill1;
  // An effect id; a negative one shows nothing.
  int powerHitEffect = -1;
  HeroSound skillSound;
  // Kills counted so far. It doesn't fall while the bar drains, and goes back to 0 when the
  // power-up ends.
  float stack = 0;
  // Kills needed for a full bar. At 0 the fill stays at 0.
  float maxStack = 0;
  bool isPowerUp = false;
  // Off during the power-up and while skill 3 isn't learnt.
  bool isCanIncreaseStack = false;

  void Init() override;
  void HandleOnHeroDealDamageAttack() override;

  // The bar's fill, or the stack share without a bar.
  float Fill() const;
  // Judged by the bar and not by stack, so it turns false as soon as the bar starts to drain.
  bool IsFullStack() const { return Fill() >= 1; }
  // True while the power-up runs. A full bar that hasn't been used yet doesn't count; IsFullStack
  // answers that.
  bool IsWaitFullStack() const { return isPowerUp; }
  void UpdateRearSkill(float radius);
  void SetStack(float value);
  void UpdateStackUI();
  void SetFillAmound(float value);
  void IncrementStack(float offset);
  void SetCanIncrement(bool flag) { isCanIncreaseStack = flag; }
  // Doesn't redraw the bar. Call SetStack afterwards to bring the fill up to date.
  void SetMaxStack(float value) { maxStack = value; }
  void SetInceasePower();
  void SetRedurePower();
  void LeonPlaySkillVoice() { PlaySound(SoundType::VOICE_SKILL0, -1); }
  void LeonPlaySkillSound();

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  float fill_ = 0;  // the bar's state when there is no bar image
  bool skillSoundLoaded_ = false;
};

// One cast at a time: PlaySkill stores the aim, ReadySkill0 the numbers, and the slashes read both
// from the fields below.
class LeonSkill0 : public engine::ComponentT<LeonSkill0, BaseSkillHero> {
 public:
  // Degrees from the horizontal. Below this an aim is LEFTRIGHT, from here up to angleUpDown it is
  // OTHER, and beyond that UPDOWN. It must be the smaller of the two.
  float angleLeftRight = 20;
  float angleUpDown = 60;
  int stack = 5;          // slashes per cast
  float deltaTime = 0.1f; // seconds between slashes
  engine::Vec3 position{};
  Bullet::DirectionType direction = Bullet::DirectionType::OTHER;
  // The power-up state at the moment of the cast.
  bool isFullStack = false;
  // Damage of one slash, its size, and how long the burn lasts.
  float damage = 0, size = 0, time = 0;
  // The burn's share as a fraction: 0.05 stands for 5 percent.
  float damagePercent = 0;
  int slashBullet = -1;
  int burnEffect = -1;
  int hitEffect = -1;
  std::shared_ptr<LocalData::LeonSkillData0> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  Bullet::DirectionType GetDiretionType(engine::Vec3 dir) const;
  void ReadySkill0();
  void HandleOnDetechEnemy(BaseEnemy* enemy);
  static engine::Vec3 GetRandomPostion(float offset, BaseUnit* enemy);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEReadySkill0();
  engine::Routine IEDeadDamage();
};

// The roar works in two steps joined by fanDamage: the fan is sent out, and a moment later its
// victims are read.
class LeonSkill1 : public engine::ComponentT<LeonSkill1, BaseSkillHero> {
 public:
  // A handle, because the fan may be gone by the time its victims are read.
  engine::Handle<Bullet::DamageFanShape> fanDamage;
  // Set by an animation message and used up by ResetReadySkill1.
  bool cancelCombat = false;
  int fanBullet = -1;
  int stunEffect = -1;
  int reduceBullet = -1;
  int roarEffect = -1;
  int roarAuraEffect = -1;
  std::shared_ptr<LocalData::LeonSkillData1> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // From the "passive0" animation.
  void ReadySkill1();
  void SetCancelCombat(bool flag) { cancelCombat = flag; }
  void ResetReadySkill1();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  // Room set aside in advance, not a limit; a larger crowd makes the list grow.
  static constexpr size_t kRoomForVictims = 32;
  engine::Routine IEReadySkill1();
  // Filled anew by each roar. The bare pointers aren't meant to be used between roars.
  std::vector<BaseEnemy*> victims_;
};

// Keeps a bonus on the hero in step with the crowd, and remembers how much of it is on him now.
class LeonSkill2 : public engine::ComponentT<LeonSkill2, BaseSkillHero> {
 public:
  // Seconds between two counts of the crowd.
  static constexpr float kPeriod = 0.25f;
  engine::Handle<RangeUnit> myRange;
  // The bonus now on the hero, with its fraction; the whole part is what he was given. Change it
  // only together with the hero's stats.
  float critChanceBonus = 0;
  float attackBonus = 0;
  std::shared_ptr<LocalData::LeonSkillData2> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void UpdateBonus();
  void ApplyBonus(float critChance, float attack);
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEUpdateBonus();
  engine::RoutineId update_ = 0;
};

// Runs the power-up from the first kill to the end. Buff and RemoveBuff must stay a matching pair,
// and isBuff says which of them is due.
class LeonSkill3 : public engine::ComponentT<LeonSkill3, BaseSkillHero> {
 public:
  std::vector<std::string> skillSprites;  // the button's picture: normal, powered up
  engine::Handle<Leon> leon;
  bool isBuff = false;
  std::shared_ptr<LocalData::LeonSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void Buff();
  void RemoveBuff();
  void Expire();
  void StopSkill();
  void HandleOnKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IECooldown(float time);
  engine::Routine IEFillAmount(float time);
  engine::Routine IEAnimationExpire();
  void StopRoutines();
  void SetButtonImage(size_t index);
  // A percentage. Without data it is 0, which gives a speed factor of 1 and so no change.
  float Ratio() const { return mySkill ? mySkill->ratio() : 0.0f; }

  // The timers of the current power-up: its end and the draining bar.
  std::vector<engine::RoutineId> routines_;
  // Kept apart from routines_ because the end may still be waiting after the timers are done. 0
  // means none is pending.
  engine::RoutineId expire_ = 0;
  // What Buff changed, kept so that RemoveBuff can give back the same amounts.
  AttackIntervalChange interval_;
  float moveGiven_ = 0;
};
