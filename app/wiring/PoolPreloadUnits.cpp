// The ids enemies, their skills, effects, the area bullets and the map's
// objects take by their own constants: apart from the towers' table, whose skill kinds share a name
// with the enemies'.
#include <vector>

#include "app/wiring/PoolPreload.h"
#include "game/config/names/GameConstants.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/projectiles/mapobjects/Guards.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/projectiles/mapobjects/Tappables.h"
#include "game/projectiles/mapobjects/Zones.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/BossYeti.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/CorruptedEnt.h"
#include "game/units/enemies/EnemyMinibossSpider.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/enemies/Notaria.h"
#include "game/units/enemies/RangedEnemies.h"

namespace {
// Fourth value of a row, given to BlowUp and BuffDamage, whose effects land on several units at
// the same moment. Rows that leave it out take whatever CodeIds sets by default, so a new area
// bullet has to name it explicitly.
constexpr size_t kAreaReach = 8;
// Each instantiation is a plain function with the same signature whatever T is, so its address can
// stand as the test at the head of a table row.
template <class T>
bool Is(engine::Component& c) {
  // The pointer form of the cast yields null on a mismatch, where the reference form would throw.
  // It also accepts classes derived from T, so one component can satisfy the rows of both its own
  // class and a base class. T must be a complete type here, hence the include for every class in
  // the table.
  return dynamic_cast<T*>(&c) != nullptr;
}
}  // namespace

// A row pairs a component test with the bullet or object ids that class uses, then its effect ids.
// A BossYeti component, for example, matches a row with three ids in the first list and four
// effects in the second. The effects of the blast itself are not repeated there: Bullet::BlowUp
// has a row of its own. A class without a row contributes nothing through this table.
const std::vector<PoolPreload::CodeIds>& PoolPreload::UnitCodeIds() {
  // Built on the first call and kept, so later calls cost no allocation, and the ids are not read
  // during this file's own static initialisation.
  static const std::vector<CodeIds> table = {
      {&Is<EnemyGreenSpiderSkill0>, {}, {EnemyGreenSpiderSkill0::kPoisonEffect}},
      {&Is<EnemyRedSpiderSkill0>, {}, {EnemyRedSpiderSkill0::kBleedEffect}},
      {&Is<Skill::EnemyMinibossSpiderSkill0>, {Skill::EnemyMinibossSpiderSkill0::kSilkBullet}, {}},
      {&Is<Skill::EnemyMinibossSpiderSkill1>,
       {Skill::EnemyMinibossSpiderSkill1::kEggBullet},
       {Skill::EnemyMinibossSpiderSkill1::kPoisonEffect, Skill::EnemyMinibossSpiderSkill1::kThrowEffect,
        Skill::EnemyMinibossSpiderSkill1::kHatchEffect}},
      {&Is<Skill::SoulBindSkill>, {}, {Skill::SoulBindSkill::kSoulBindEffect, Skill::SoulBindSkill::kCasterAura}},
      {&Is<IceTrollRanger>, {IceTrollRanger::kSnowBall}, {}},
      {&Is<Unit::BossYeti>,
       {Unit::BossYeti::kBlowUp, Unit::BossYeti::kBuffDamage, Unit::BossYeti::kIceAge},
       {Unit::BossYeti::kRoarEffect, Unit::BossYeti::kIceAgeEffect, Unit::BossYeti::kChargeEffect, Unit::BossYeti::kChargeGlow}},
      {&Is<Skill::EnemyCorruptedEntSkill0>,
       {},
       {Skill::EnemyCorruptedEntSkill0::kRopeEffect, Skill::EnemyCorruptedEntSkill0::kHitEffect,
        Skill::EnemyCorruptedEntSkill0::kHealEffect}},
      {&Is<Unit::Notaria>, {}, {Unit::Notaria::kBeamEffect, Unit::Notaria::kBeamHitEffect}},
      {&Is<Icetroll>, {}, {Icetroll::kFrozenEffect}},
      {&Is<RopeEffect>, {}, {RopeEffect::kBreakEffect}},
      {&Is<SilkSpiderEffect>, {}, {SilkSpiderEffect::kBreakEffect}},
      {&Is<Bullet::BlowUp>, {}, {Bullet::BlowUp::kFlyAwayEffect, Bullet::BlowUp::kBlowEffect}, kAreaReach},
      {&Is<Bullet::IceAge>, {}, {Bullet::IceAge::kFrozenEffect}},
      // A boss's blast and rage reach every unit in their circle at once.
      {&Is<Bullet::BuffDamage>, {}, {Bullet::BuffDamage::kBerserkEffect}, kAreaReach},
      {&Is<Bullet::AarendelSkill0Bullet>,
       {Bullet::AarendelSkill0Bullet::kDamageCircle},
       {Bullet::AarendelSkill0Bullet::kSlowEffect}},
      {&Is<Bullet::SnowBall>, {}, {EffectIdConstants::SNOW_BALL, EffectIdConstants::FROZEN}},
      {&Is<Bullet::RockThrow>, {}, {EffectIdConstants::ENEMY_DEAD_EXPLODE}},
      {&Is<Bullet::SleepArrow>, {}, {EffectIdConstants::SLEEP}},
      // The map's own objects.
      {&Is<Environments::Catapult>, {Environments::Catapult::kRock}, {}},
      {&Is<Environments::ToxicArea>, {}, {Environments::ToxicArea::kPoisonEffect}},
      {&Is<Environments::PinealExplode>, {Environments::PinealExplode::kDamageCircle, Environments::PinealExplode::kStunCircle}, {Environments::PinealExplode::kExplosionEffect}},
      {&Is<Environments::FrozenFlower>, {Environments::FrozenFlower::kFrostNova}, {Environments::FrozenFlower::kBurstEffect}},
      {&Is<Environments::BossNotaria>, {}, {Environments::BossNotaria::kDialogEffect}},
      {&Is<Environments::Griffin>, {}, {Environments::Griffin::kStunEffect}},
      {&Is<Bullet::SilkSpiderBullet>, {}, {Bullet::SilkSpiderBullet::kSilkEffect}},
  };
  // The reference stays valid until static objects are destroyed at exit, so a caller can hold it
  // without copying the rows.
  return table;
}
