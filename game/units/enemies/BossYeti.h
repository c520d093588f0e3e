// The yeti boss: a melee boss whose three skills lay areas from the bullet
// pool (its clips place them): the ice age, during whose cast it stands and
// refuses every effect but buffs; the smash that throws ground units away; the
// roar that buffs the enemies around it. Skills only in a fight.
//
// A special clip's end event (the ice age's SetIsAnim 0, the smash's and
// roar's ReadyAttack) ends the clip's hold on the yeti. A stun, a freeze or a
// re-challenge can take the animator out of the clip before that event: the
// yeti watches the clip it is in and, once the animator has left it, ends what
// the event would have ended, so it fights on and takes debuffs again.
#pragma once

#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseSkillEnemy.h"

class DynamicEffect;
namespace Skill {
class BossYetiSkill0;
class BossYetiSkill1;
class BossYetiSkill2;
}  // namespace Skill

namespace Unit {

class BossYeti : public engine::ComponentT<BossYeti, BaseEnemy> {
 public:
  static constexpr engine::Vec3 SMASH_OFFSET_FLIP{0.643f, 0, 0};
  static constexpr engine::Vec3 SMASH_OFFSET{-0.643f, 0, 0};
  static constexpr engine::Vec3 ROAR_OFFSET_FLIP{0.147f, 0.994f, 0};
  static constexpr engine::Vec3 ROAR_OFFSET{-0.147f, 0.994f, 0};
  static constexpr engine::Vec3 ICE_AGE_OFFSET_FLIP{1.1f, 0, 0};
  static constexpr engine::Vec3 ICE_AGE_OFFSET{-1.1f, 0, 0};
  static constexpr int kRoarEffect = 63, kIceAgeEffect = 65, kChargeEffect = 66, kChargeGlow = 67;
  static constexpr int kBlowUp = 30, kBuffDamage = 31, kIceAge = 32;

  // The skill list must be the ice age, the smash, the roar; a misplaced one stays unused.
  void Awake() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void UpdateManually() override;
  // Only the skills' ends and the clips clear the special animation.
  void ReadyToAttack() override { readyToAttack = true; }
  // 1 from a special clip's first frame (the clip is noted), 0 at its end.
  void SetIsAnim(int value) override;
  // A special clip is playing and its end has not come yet.
  bool InClip() const { return isAnim && clip_ != 0; }
  void OnCancelCombat() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void ShowHealthBar() override;
  void Smash();
  void Roar();
  void Charge();
  void IceAge();
  // Refuses everything but buffs, from the ice age's start to its clip's end.
  void RefuseEffects();
  void StopRefusing();
  bool IsRefusing() const { return refusing_; }
  int GetReadySkill() const;
  Skill::BossYetiSkill0* IceAgeSkill() const { return iceAge_; }
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 private:
  void BossYeti_OnNewEffectAdded(DynamicEffect* effect);
  BaseSkillEnemy* ReadySkill() const;
  bool Casting() const;
  // A clip left before its end event ends as that event would have ended it.
  void WatchClip();
  Skill::BossYetiSkill0* iceAge_ = nullptr;
  Skill::BossYetiSkill1* smash_ = nullptr;
  Skill::BossYetiSkill2* roar_ = nullptr;
  bool refusing_ = false;
  int clip_ = 0;  // the state of the special clip in progress, 0 when none
};

}  // namespace Unit

namespace Skill {

class BossYetiSkill0 : public engine::ComponentT<BossYetiSkill0, BaseSkillEnemy> {
 public:
  static constexpr float kCastTime = 3;
  bool IsPlaySkill = false;

  void OnEnable() override;
  void PlaySkill() override;
  void ReadyAttack();
};

class BossYetiSkill1 : public engine::ComponentT<BossYetiSkill1, BaseSkillEnemy> {
 public:
  void PlaySkill() override;
  void ReadyAttack();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};

class BossYetiSkill2 : public engine::ComponentT<BossYetiSkill2, BaseSkillEnemy> {
 public:
  void PlaySkill() override;
  void ReadyAttack();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};

}  // namespace Skill
