// What a soldier's blows do beyond the plain hit: the elf warrior's half and
// bleeding strikes, the ravager's armour-rending bonus, and life steal.
#include "TowerFixture.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/EffectSpawner.h"

namespace towers_test {
namespace {

class SoldierHitsTest : public TowerFixture {
 protected:
  SoldierHitsTest() { engine().CreateObject("effects").AddComponent<EffectSpawner>(); }
  Walker& Victim(float health, float armor = 0) {
    Walker& w = Enemy({5, 5, 0}, false, health);
    w.maxArmor = armor;
    w.Init();
    return w;
  }
  static bool Bleeding(const BaseUnit& unit) {
    for (const DynamicEffect* e : unit.myEffects)
      if (dynamic_cast<const BleedEffect*>(e)) return true;
    return false;
  }
};

TEST_F(SoldierHitsTest, AnElfWarriorHitsForHalfItsRollAndItsBleedingStrikeMarksOnlyASurvivor) {
  engine::GameObject& o = engine().CreateObject("warrior");
  auto& warrior = o.AddComponent<ElfWarrior>();
  warrior.myOwnSkill = {Skill::Skills{Skill::TowerSkillCatalog::Find("bleed")}};
  warrior.minDamage = warrior.maxDamage = 10;
  warrior.id = 5;
  warrior.Init(nullptr, {}, 3);
  warrior.myOwnSkill[0].level = 1;
  EXPECT_EQ(warrior.GetUnitTagKey(), "tower/soldier_tag_5");
  const struct {
    float health;
    bool strike;  // the bleeding strike, else a normal hit
    float left;
    bool bleeds;
  } cases[] = {{100, false, 95, false}, {100, true, 90, true}, {8, true, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    Walker& v = Victim(c.health);
    warrior.target = &v;
    if (c.strike) {
      warrior.BleedAttack();
    } else {
      warrior.Attack();
    }
    EXPECT_FLOAT_EQ(v.health, c.left);
    EXPECT_EQ(Bleeding(v), c.bleeds);
  }
}

TEST_F(SoldierHitsTest, ARavagerAddsMagicFromTheTargetsArmourOnceItsSkillIsBoughtAndLifeStealHeals) {
  auto* lodge = Build<BarrackTower>(1, 3, 1);
  ASSERT_NE(lodge, nullptr);
  Soldier* ravager = lodge->trainModule().Troops()[0];
  ASSERT_EQ(ravager->id, 4);
  auto* bonus = dynamic_cast<Skill::MagicBonusDamageSkill*>(ravager->myOwnSkill[1].skill);
  ASSERT_NE(bonus, nullptr);
  ravager->critChance = 0;
  Walker& v = Victim(1000, 100);
  ravager->HandleOnAttack(10, DamageType::DIRECT, AttackType::MELEE, ravager, &v);
  EXPECT_FLOAT_EQ(v.health, 990);  // not bought: the hit alone
  lodge->OnUpgradeSkill(1);
  ravager->HandleOnAttack(10, DamageType::DIRECT, AttackType::MELEE, ravager, &v);
  EXPECT_FLOAT_EQ(v.health, 980 - 100 * bonus->armorPercent[0] / 100);
  // Life steal heals by its share of what was dealt, once per hit.
  ravager->health = 10;
  ravager->lifeSteal = 0.5f;
  ravager->EventDealDamage(8, DamageType::PHYSICS, AttackType::MELEE, ravager, &v);
  EXPECT_FLOAT_EQ(ravager->health, 14);
  ravager->EventDealDamage(8, DamageType::PHYSICS, AttackType::MELEE, ravager, &v);
  EXPECT_FLOAT_EQ(ravager->health, 18);
  int glows = 0;
  for (const DynamicEffect* e : ravager->myEffects) glows += e->id == Soldier::kLifeStealEffect ? 1 : 0;
  EXPECT_EQ(glows, 1);  // the newer glow never stacks beside the older one
}

}  // namespace
}  // namespace towers_test
