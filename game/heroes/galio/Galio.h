// Galio (hero 1): the guardian the power-up item summons at the aimed point.
// He drops in, lands with a stunning blast, fights and can be moved for the
// item's cooldown, then leaves; killed, he is gone for good.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/config/units/HeroSkillData.h"
#include "game/config/units/PowerUpData.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/jarvan/Jarvan.h"

namespace engine {
class Animator;
}

class Galio : public engine::ComponentT<Galio, BaseHero> {
 public:
  static constexpr engine::Vec3 GALIO_CAMERA_SHAKE{0, 0.3f, 0};
  static constexpr float TIME_GALIO_DIE = 0.278f;
  static constexpr float kHideDamage = 1e9f;

  float cooldown = 60;  // how long he stays; the item sets it before each summon
  int stunEffect = -1;
  bool isFirstSetData = true;
  LocalData::GalioItemData data;

  // The summon at the aimed point, with the item row whose bonuses apply.
  void Show(engine::Vec3 point, const LocalData::GalioItemData& item);
  void ApplyUpgrade(const LocalData::GalioItemData& item);
  void Dead() override;
  void PlayDieSound() override;
  void PlaySoundRecall();
  // Ends his stay: a mortal, killing hit.
  void Hide();
  void Inactive();
  // Dead, he never comes back: no revival countdown runs.
  void UpdateManually() override;

  void Start() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEAppear();
  void HandleOnSelected();
  void HandleOnTargetDone(engine::Vec3 point, bool onGround);
  void HandleOnUIStateChanged();
  void HandleOnStun(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void SetSpriteShown(bool shown);
};

class GalioSkill0 : public engine::ComponentT<GalioSkill0, SpawningSkill> {
 public:
  std::string galioReadySkill0;  // the impact's template
  std::shared_ptr<LocalData::GalioSkillData0> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  // The landing blast; posts no skill event.
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The landing's impact: catches enemies for 0.1 s, hits and stuns them.
class GalioReadySkill0 final : public engine::ComponentT<GalioReadySkill0, JarvanSkillObject<LocalData::GalioSkillData0>>,
                               public engine::TriggerListener {
 public:
  engine::Handle<engine::Animator> myAnim0;
  engine::Handle<engine::CircleCollider2D> myCollider;
  int stunEffect = -1;

  void Init() override;
  void Hide() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IETimed();
  engine::Routine DelayedStun(engine::Handle<BaseUnit> enemy);
};
