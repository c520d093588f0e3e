// The guardian power-up's Galio from his shipped template and row: each
// summon brings a Galio of its own, set up from his row, with the item's
// bonuses on top once.
#include <gtest/gtest.h>

#include <ostream>

#include "ShippedHeroes.h"
#include "game/config/units/PowerUpData.h"
#include "game/heroes/galio/Galio.h"
#include "game/heroes/galio/GalioGuardian.h"

namespace {

class GalioGuardianTest : public heroes_test::ShippedHeroes {
 protected:
  GalioGuardianTest() {
    Record(1, 1);
    row.Hp = 300;
    row.Armor = 5;
    row.Resistance = 7;
    row.Damage = 10;
    row.LifeSteal = 0.1f;
    row.AttackSpeed = 25;
  }

  // What the item does: a guardian from the source, its stay, then the drop at `at`.
  Galio* Summon(float cooldown, engine::Vec3 at) {
    PowerUp::IGuardianHero* hero = guardian.TakeGuardian();
    if (!hero) return nullptr;
    hero->SetCooldown(cooldown);
    hero->Activate();
    hero->Show(at, row);
    return dynamic_cast<Galio*>(pool->listActiveHero.back());
  }

  struct Stats {
    float maxHealth, maxArmor, maxResistance, minDamage, maxDamage, lifeSteal, attackSpeed;
    bool operator==(const Stats&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Stats& s) {
      return out << "health " << s.maxHealth << ", armour " << s.maxArmor << ", resistance " << s.maxResistance
                 << ", damage " << s.minDamage << "-" << s.maxDamage << ", life steal " << s.lifeSteal
                 << ", interval " << s.attackSpeed;
    }
  };
  static Stats Of(const Galio& g) {
    return {g.maxHealth, g.maxArmor, g.maxResistance, g.minDamage, g.maxDamage, g.MaxLifeSteal, g.attackSpeed};
  }

  GalioGuardian guardian;
  LocalData::GalioItemData row;
};

TEST_F(GalioGuardianTest, NoPoolGivesNoGuardian) {
  HeroSpawner* saved = HeroSpawner::Instance;
  HeroSpawner::Instance = nullptr;
  EXPECT_EQ(guardian.TakeGuardian(), nullptr);
  HeroSpawner::Instance = saved;
}

// A summon while the first Galio fights brings a second; each leaves after its
// own stay; a later summon gets one back from the pool, set up from his row.
TEST_F(GalioGuardianTest, EachSummonBringsItsOwnGalioWithTheBonusesCountedOnce) {
  auto base = Row(1);
  ASSERT_NE(base, nullptr);
  Galio* first = Summon(30, {-1, 0, 0});
  ASSERT_NE(first, nullptr);
  const Stats once = Of(*first);
  EXPECT_FLOAT_EQ(once.maxHealth, base->GetLayer(LocalData::CacheType::Total).Health() + 300);
  EXPECT_FLOAT_EQ(once.maxArmor, base->GetLayer(LocalData::CacheType::Total).Armor() + 5);
  EXPECT_FLOAT_EQ(once.minDamage, base->GetLayer(LocalData::CacheType::Total).MinDamage() + 10);
  EXPECT_NEAR(once.attackSpeed, first->maxAttackSpeed * 0.8f, 1e-4);

  Seconds(10);
  Galio* second = Summon(30, {1, 0, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first) << "the standing Galio was taken over";
  EXPECT_EQ(Of(*second), once);
  Seconds(5);
  EXPECT_FALSE(first->isDead);
  EXPECT_FALSE(second->isDead);
  EXPECT_TRUE(first->gameObject().activeSelf());

  Seconds(15.4);  // 30.4 s after the first summon
  EXPECT_FALSE(first->isDead);
  Seconds(0.2);
  EXPECT_TRUE(first->isDead) << "the first leaves 0.5 s + his cooldown after his summon";
  EXPECT_FALSE(second->isDead) << "the second stays for his own cooldown";
  Seconds(0.5);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "gone from the battle";
  EXPECT_TRUE(second->gameObject().activeSelf());
  Seconds(9.5);  // past 40.5 s, the second's end
  EXPECT_TRUE(second->isDead);
  Seconds(0.5);
  EXPECT_FALSE(second->gameObject().activeSelf());

  // Two more summons: the two parked Galios come back, each with the bonuses once.
  Galio* third = Summon(30, {0, 0, 0});
  Galio* fourth = Summon(30, {0, 1, 0.1f});
  ASSERT_TRUE(third && fourth);
  EXPECT_TRUE(third == first || third == second);
  EXPECT_TRUE(fourth == first || fourth == second);
  EXPECT_NE(third, fourth);
  EXPECT_EQ(Of(*third), once);
  EXPECT_EQ(Of(*fourth), once);
  EXPECT_FLOAT_EQ(third->health, once.maxHealth);
  EXPECT_FALSE(third->isDead);
  Seconds(2);
  EXPECT_EQ(third->myState, StateUnit::IDLE);
  EXPECT_TRUE(third->gameObject().activeSelf());
}

// Killed early, he leaves before his stay ends, and his pending leave is
// cancelled: the Galio that takes his place is not cut short by it.
TEST_F(GalioGuardianTest, AKilledGalioLeavesAtOnceAndHisStayEndsNobodyElse) {
  Galio* first = Summon(10, {0, 0, 0});
  ASSERT_NE(first, nullptr);
  Seconds(2);
  first->SetImportal(false);
  first->EventGetAttacked(1e9f, DamageType::DIRECT, AttackType::MELEE, nullptr, first);
  ASSERT_TRUE(first->isDead);
  Seconds(1);
  Galio* next = Summon(30, {0, 0, 0});
  ASSERT_EQ(next, first) << "the parked one comes back";
  Seconds(12);  // past the first stay's end
  EXPECT_FALSE(next->isDead);
  EXPECT_FLOAT_EQ(next->maxHealth, Row(1)->GetLayer(LocalData::CacheType::Total).Health() + 300);
}

// A Galio back in the pool earns nothing from kills his sensor still follows.
TEST_F(GalioGuardianTest, AGalioBackInThePoolEarnsNoExperience) {
  Galio* galio = Summon(5, {0, 0, 0});
  ASSERT_NE(galio, nullptr);
  Seconds(6);
  ASSERT_FALSE(galio->gameObject().activeSelf());
  ASSERT_FALSE(galio->isDead) << "the pool made him ready again";
  BaseEnemy& enemy = Enemy({0.2f, 0, 0}, 0, 10, 500);
  const float exp = galio->exp;
  const int level = galio->level;
  galio->SetExpEnemyKill(&enemy, true);
  EXPECT_EQ(galio->exp, exp);
  EXPECT_EQ(galio->level, level);
}

}  // namespace
