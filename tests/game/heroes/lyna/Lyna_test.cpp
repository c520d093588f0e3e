// Lyna from her shipped template: the slow or stun of her lobbed ball, the
// crit aura given and taken back, the heal's condition and the blessing.
#include <string>

#include "ShippedHeroFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/state/StartGameData.h"
#include "game/heroes/lyna/Lyna.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using heroes_test::ShippedHeroFixture;

// A plain BaseUnit that overrides nothing, so the aura and the heal are tested on a unit that is
// not a hero.
class Ally : public engine::ComponentT<Ally, BaseUnit> {};

class LynaTest : public ShippedHeroFixture {
 protected:
  // An allied unit with a body where the sensors meet allies.
  Ally& Friend(engine::Vec3 at, float health = 100) {
    engine::GameObject& o = engine().CreateObject("ally");
    // The ally shares the layer of living heroes, which is where her sensors look.
    o.SetLayer(BaseHero::kLayerAlive);
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    // A kinematic body is seen by the sensors but not pushed by physics, so the ally stays where
    // the test puts it.
    o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    o.transform().SetPosition(at);
    auto& a = o.AddComponent<Ally>();
    // The maxima are set before Init, since the current values the tests read (5 crit chance, 50
    // crit damage) start from them.
    a.maxHealth = health;
    a.maxCritChance = 5;
    a.maxCritDamage = 50;
    a.Init();
    return a;
  }
  // Only the health needed per bonus varies. The rest is fixed: 40 % slow, 10 % more per bonus,
  // 1.5 s for a slow and 1 s for a stun.
  static std::string Ball(const char* hpPerBonus) {
    return std::string(
               "cooldown;damage_type;damage;area_of_effect;slow_percent;number_hp_for_slow_percent_bonus;"
               "slow_percent_bonus;duration;enhance_duration;cooldown_reduction_per_hit\n10;1;40;0.8;40;") +
           hpPerBonus + ";10;1.5;1;0.5\n";
  }
};

TEST_F(LynaTest, TheBallSlowsAt3000HealthAndStunsAt3500) {
  struct Case {
    float maxHealth;
    const char* perBonus;
    bool stun;
    float ratio, time;
  };
  // 3000 / 500 = 6 bonuses give 40 % + 60 % = 100 %, which is still a slow. 3500 / 500 = 7 give
  // 110 %, and going past 100 % turns it into a stun with the shorter time.
  for (const Case c : {Case{3000, "500", false, 1.0f, 1.5f}, Case{3500, "500", true, 1.1f, 1.0f},
                       Case{0, "500", false, 0.4f, 1.5f}}) {
    SCOPED_TRACE(c.maxHealth);
    Lyna& lyna = Place<Lyna>(9, {1, 0, 0, 1});
    auto& ball = *SkillOf<LynaSkill3>(lyna);
    Use<LynaSkillData3>(ball, Ball(c.perBonus));
    lyna.maxHealth = c.maxHealth;
    ball.PlaySkill();
    EXPECT_EQ(ball.isStun, c.stun);
    EXPECT_NEAR(ball.ratio, c.ratio, 1e-5);
    EXPECT_NEAR(ball.time, c.time, 1e-5);
    EXPECT_NEAR(ball.position.x, lyna.transform().position().x, 1e-5) << "no enemy target: her own place";
    // She goes back to the pool so that the next case does not start with a second Lyna in play.
    pool->PushHeroUnit(&lyna);
  }
}

TEST_F(LynaTest, NoHealthPerBonusIsLoggedAndTheBonusCountsNone) {
  // Zero would be a division by zero, and -200 would count negative bonuses; both must leave the
  // plain 40 %.
  for (const char* per : {"0", "-200"}) {
    SCOPED_TRACE(per);
    // The expected count of one is per case; without clearing, the second pass would also find the
    // first one's message.
    logged.clear();
    Lyna& lyna = Place<Lyna>(9, {1, 0, 0, 1});
    auto& ball = *SkillOf<LynaSkill3>(lyna);
    Use<LynaSkillData3>(ball, Ball(per));
    EXPECT_EQ(Logged("number_hp_for_slow_percent_bonus"), 1);
    lyna.maxHealth = 3500;
    ball.PlaySkill();
    EXPECT_FALSE(ball.isStun);
    EXPECT_NEAR(ball.ratio, 0.4f, 1e-6);
    pool->PushHeroUnit(&lyna);
  }
}

TEST_F(LynaTest, TheAuraGivesExactlyOneBonusAndTakesItBackOnLeavingAndOnHerDeath) {
  Lyna& lyna = Place<Lyna>(9, {1, 0, 1, 0});
  auto& aura = *SkillOf<LynaSkill2>(lyna);
  Use<LynaSkillData2>(aura, "area_of_effect;bonus_crit_chance;bonus_crit_damage\n1.5;12.5;20\n");
  Ally& ally = Friend({0.5f, 0, 0});
  Seconds(0.1);
  EXPECT_EQ(ally.critChance, 5 + 12) << "the whole part of 12.5";
  EXPECT_FLOAT_EQ(ally.critDamage, 70);

  // Out and in again: one bonus, not two.
  ally.transform().SetPosition({5, 0, 0});
  // The sensor notices a moved unit only when frames run, so each move is followed by a short
  // wait.
  Seconds(0.1);
  EXPECT_EQ(ally.critChance, 5);
  EXPECT_FLOAT_EQ(ally.critDamage, 50);
  ally.transform().SetPosition({0.5f, 0, 0});
  Seconds(0.1);
  // Calls the aura's own handler for a unit it already holds. A second bonus would show as 29 crit
  // chance and 90 crit damage.
  aura.HandleEnemyInRange(&ally);  // a second report of the same unit changes nothing
  EXPECT_EQ(ally.critChance, 17);
  EXPECT_FLOAT_EQ(ally.critDamage, 70);

  Kill(lyna);
  EXPECT_EQ(ally.critChance, 5);
  EXPECT_FLOAT_EQ(ally.critDamage, 50);
  EXPECT_FALSE(aura.myRange->gameObject().activeSelf());
  // Her stats must be back at their maxima before the aura adds its 12, or the reset would wipe
  // the bonus out again.
  lyna.Revive();  // her own bonus comes back with her, on the maxima
  EXPECT_EQ(lyna.critChance, lyna.maxCritChance + 12);
  EXPECT_TRUE(aura.myRange->gameObject().activeSelf());
}

TEST_F(LynaTest, AnAllyDyingInsideTheAuraGetsItsBonusTakenBackOnce) {
  Lyna& lyna = Place<Lyna>(9, {1, 0, 1, 0});
  Use<LynaSkillData2>(*SkillOf<LynaSkill2>(lyna), "area_of_effect;bonus_crit_chance;bonus_crit_damage\n1.5;10;20\n");
  Ally& ally = Friend({0.5f, 0, 0});
  Seconds(0.1);
  EXPECT_EQ(ally.critChance, 15);
  Kill(ally);
  EXPECT_EQ(ally.critChance, 5);
  // The ally now leaves the sensor after its bonus was already taken at death; taking it twice
  // would give 5 - 10 = -5.
  ally.gameObject().SetActive(false);  // its leaving reports nothing more to take
  Seconds(0.1);
  EXPECT_EQ(ally.critChance, 5);
}

TEST_F(LynaTest, TheHealNeedsSomeoneInItsSensorAndSomeoneLow) {
  Lyna& lyna = Place<Lyna>(9, {1, 1, 0, 0});
  auto& heal = *SkillOf<LynaSkill1>(lyna);
  Use<LynaSkillData1>(heal, "cooldown;area_of_effect;hp_heal_amount;bonus_hp_heal_amount_percent;health_percent_condition\n"
                            "15;1.5;60;5;50\n");
  // 30 % is under the 50 % condition, so only the missing neighbour can hold the heal back.
  lyna.health = lyna.maxHealth * 0.3f;
  Seconds(0.1);
  EXPECT_FALSE(heal.CheckCondition()) << "alone, however low";
  Ally& ally = Friend({0.5f, 0, 0}, 100);
  Seconds(0.1);
  EXPECT_TRUE(heal.CheckCondition()) << "she is low and someone is near";
  lyna.health = lyna.maxHealth;
  EXPECT_FALSE(heal.CheckCondition());
  // 40 of 100 is below the 50 % condition, so this time the ally alone makes the heal worth
  // casting while she is at full health.
  ally.health = 40;
  EXPECT_TRUE(heal.CheckCondition());

  // Out of combat her own tick casts it; the heal lands from the animation.
  Seconds(0.6);
  // The first wait covers her tick and the start of the cast, which already uses up the skill; the
  // second lets the animation reach the moment of healing.
  EXPECT_FALSE(heal.IsReady);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(ally.health, 100) << "40 + 60 + 5 % of her health, at most the maximum";
}

TEST_F(LynaTest, TheBlessingRaisesAFallenHeroInsideItAndMakesAlliesImmortal) {
  Lyna& lyna = Place<Lyna>(9, {1, 0, 0, 0});
  // The selected heroes are static state that outlives the test, so the list is emptied again at
  // the end.
  Gameplay::StartGameData::selectedHeroes() = {9, 6};
  BaseHero& other = Place<BaseHero>(6, {1, 0, 0, 0}, {0.6f, 0, 0});
  auto& blessing = *SkillOf<LynaSkill0>(lyna);
  Use<LynaSkillData0>(blessing, "cooldown;area_of_effect;duration;bonus_attack_percent;bonus_life_steal_percent;range\n"
                                "30;1.2;3;15;10;3\n");
  Kill(other);
  ASSERT_TRUE(other.isDead);
  // The centre is 0.1 away from the fallen hero, well inside the area of 1.2, and within the cast
  // range of 3.
  blessing.PlaySkill({0.5f, 0, 0}, {});
  Seconds(1.2);
  EXPECT_FALSE(other.isDead);
  const float health = other.health;
  other.EventGetAttacked(50, DamageType::DIRECT, AttackType::MELEE, nullptr, &other);
  EXPECT_EQ(other.health, health) << "immortal for the blessing's duration";
  // By now 4.2 s have passed since the cast, more than the 3 s of the blessing, so the same hit of
  // 50 must hurt.
  Seconds(3);
  other.EventGetAttacked(50, DamageType::DIRECT, AttackType::MELEE, nullptr, &other);
  EXPECT_LT(other.health, health);
  Gameplay::StartGameData::selectedHeroes().clear();
}

}  // namespace
