// The orc's rage and hold, and the shaman's drain, on their shipped templates.
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/OrcEnemies.h"

namespace {

LocalData::SkillData Rage(float cooldown, float time, float ratio) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.time = time;
  row.ratio = ratio;
  return row;
}

class OrcEnemiesTest : public PooledEnemyFixture {
 protected:
  // Takes an orc from the pool, which may be one from an earlier life. increase is the damage
  // raise for this spawn: 0.5 turns the base 4 into 6.
  EnemyOrc& Orc(LocalData::SkillData row, float increase = 0) {
    BaseEnemy* e = spawner->GetEnemy(4, increase, 0);
    auto* orc = dynamic_cast<EnemyOrc*>(e);
    EXPECT_NE(orc, nullptr);
    orc->SetSkillData(std::vector<LocalData::SkillData>{row});
    orc->Init(lane);
    return *orc;
  }
  OrcSkill0& RageOf(EnemyOrc& orc) { return *dynamic_cast<OrcSkill0*>(orc.skills.at(0)); }
  // Compares controller pointers, which works because loading the same path again yields the same
  // controller. anims[1] is the raging look.
  bool LooksRaging(EnemyOrc& orc) {
    auto rage = engine().Service<engine::AnimatorSystem>().LoadController(orc.anims[1]);
    return orc.myAnim->runtimeAnimatorController() == rage;
  }
  // A soldier right beside the orc, fighting it.
  LaneSoldier& Engage(EnemyOrc& orc) {
    LaneSoldier& s = Soldier({orc.Position().x + 0.3f, 0, 0});
    // The challenge comes first and the arrival second, the order in which a soldier would meet
    // the orc.
    orc.GetChallenged(&s);
    orc.OnTargetComeClose(&s);
    return s;
  }
};

TEST_F(OrcEnemiesTest, BelowEightyPercentTheOrcRagesForTheRowsTimeWithTheTemplatesDamageShare) {
  EnemyOrc& orc = Orc(Rage(15, 5, 50));
  const float share = RageOf(orc).ratioDamage;
  ASSERT_GT(share, 0) << "the template gives the damage share";
  Engage(orc);
  // 81 and 79 sit on either side of the 80 % threshold, with a full health of 100.
  orc.health = 81;
  Advance(2);
  EXPECT_FALSE(LooksRaging(orc)) << "81 % never rages";
  orc.health = 79;
  Advance(1.5f);  // the next attack plays "switch"; its event starts the rage
  ASSERT_TRUE(RageOf(orc).IsRaging());
  EXPECT_TRUE(LooksRaging(orc));
  EXPECT_FLOAT_EQ(orc.attackSpeed, 2.0f / 3);
  EXPECT_FLOAT_EQ(orc.moveSpeed, 4.0f / 3);
  EXPECT_FLOAT_EQ(orc.maxDamage, 4 * (1 + share));
  EXPECT_FALSE(orc.isAnim);
  // The rage began somewhere in the last 1.5 seconds and lasts 5, so another 5 is enough to pass
  // its end whenever it started.
  Advance(5);
  EXPECT_FALSE(RageOf(orc).IsRaging());
  EXPECT_FALSE(LooksRaging(orc));
  EXPECT_FLOAT_EQ(orc.attackSpeed, 1);
  EXPECT_FLOAT_EQ(orc.moveSpeed, 1);
  EXPECT_FLOAT_EQ(orc.maxDamage, 4);
}

TEST_F(OrcEnemiesTest, NoRageStartsWhileOneRunsSoDamageNeverGrowsTwice) {
  EnemyOrc& orc = Orc(Rage(1, 6, 50));  // ready again long before the rage ends
  Engage(orc);
  orc.health = 50;
  Advance(1.5f);
  ASSERT_TRUE(RageOf(orc).IsRaging());
  const float raging = orc.maxDamage;
  RageOf(orc).ReadySkill();  // a second "switch" event changes nothing
  // At most 5.5 seconds have passed since the rage could begin, less than its 6, so it must still
  // run. Two more bring the total to 7.5, past the latest possible end.
  Advance(4);
  EXPECT_FLOAT_EQ(orc.maxDamage, raging);
  Advance(2);
  EXPECT_FLOAT_EQ(orc.maxDamage, 4) << "one end takes back the one rage";
}

TEST_F(OrcEnemiesTest, ASilencedOrcNeverRagesAndAttacksInstead) {
  EnemyOrc& orc = Orc(Rage(15, 5, 50));
  LaneSoldier& s = Engage(orc);
  orc.health = 50;
  orc.SetSilent(true);
  // Long enough for several attacks; each must be a plain blow, which the soldier's lost health
  // confirms.
  Advance(3);
  EXPECT_FALSE(RageOf(orc).IsRaging());
  EXPECT_LT(s.health, s.maxHealth);
}

TEST_F(OrcEnemiesTest, AReusedOrcTakesThisLifesStatsWhateverItsLastLifeWas) {
  EnemyOrc& orc = Orc(Rage(15, 5, 50), 0.5f);
  EXPECT_FLOAT_EQ(orc.maxDamage, 6);
  Engage(orc);
  orc.health = 50;
  Advance(1.5f);
  ASSERT_TRUE(RageOf(orc).IsRaging());
  // Killed in mid rage, so the raised stats and the pending rage end are both still outstanding
  // when the orc goes back to the pool.
  orc.EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, &orc);
  Advance(3.5f);  // back in the pool
  EnemyOrc& again = Orc(Rage(15, 5, 50));
  ASSERT_EQ(&again, &orc);
  EXPECT_FALSE(LooksRaging(again));
  EXPECT_FALSE(RageOf(again).IsRaging());
  EXPECT_FLOAT_EQ(again.maxDamage, 4) << "not raised to the last life's wave increase";
  EXPECT_FLOAT_EQ(again.attackSpeed, 1);
  EXPECT_FLOAT_EQ(again.moveSpeed, 1);
  // Longer than the 5 second rage, so a leftover end would have fired by now and pulled the damage
  // below 4.
  Advance(6);
  EXPECT_FLOAT_EQ(again.maxDamage, 4) << "no rage end left over from the last life";
}

TEST_F(OrcEnemiesTest, AHeldOrcStandsThenWalksAndOneKilledWhileHeldStaysDown) {
  EnemyOrc& orc = Orc(Rage(15, 5, 50));
  orc.DeplayMove(2);
  // Just short of the 2 second hold. The next 1.2 seconds take the total to 3.1, leaving about 1.1
  // of walking at speed 1.
  Advance(1.9f);
  EXPECT_FLOAT_EQ(orc.Position().x, 0);
  Advance(1.2f);
  EXPECT_TRUE(orc.isControl);
  EXPECT_GT(orc.Position().x, 0.5f);
  EnemyOrc& held = Orc(Rage(15, 5, 50));
  held.DeplayMove(2);
  held.EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, &held);
  // Runs past the moment the hold would end; that end must not give control back to a dead orc.
  Advance(2.5f);
  EXPECT_FALSE(held.isControl);
  EXPECT_FLOAT_EQ(held.Position().x, 0);
}

TEST_F(OrcEnemiesTest, TheShamansBoltSendsTwoOrbsOfItsShareBackAndHitsForMagic) {
  LocalData::SkillData drain;
  drain.ratio = 25;
  auto* shaman = dynamic_cast<OrcShaman*>(spawner->GetEnemy(6));
  ASSERT_NE(shaman, nullptr);
  shaman->minRangedDamage = shaman->maxRangedDamage = 40;
  shaman->SetSkillData(std::vector<LocalData::SkillData>{drain});
  shaman->Init(lane);
  // Set again after Init so that the roll is exactly 40 even if Init refills the stats.
  shaman->minRangedDamage = shaman->maxRangedDamage = 40;
  // The row's ratio is a percentage: 25 becomes 0.25, so a hit of 40 gives each orb 10.
  EXPECT_FLOAT_EQ(shaman->vampireEffectiveness, 0.25f);
  EXPECT_FALSE(shaman->skills[0]->isReady);
  shaman->transform().SetPosition({1, 1, 0.1f});
  LaneSoldier& aimed = Soldier({3, 1, 0});
  aimed.effectPoint = {0, 0.3f, 0};
  for (bool right : {false, true}) {
    SCOPED_TRACE(right);
    // Shots and health are reset so that each facing is measured alone.
    recorder.shots.clear();
    aimed.health = aimed.maxHealth;
    shaman->myRenderer->SetFlipX(right);
    shaman->tempRangeTarget = &aimed;
    shaman->AttackRange();
    ASSERT_EQ(recorder.shots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const auto& orb = recorder.shots[i];
      EXPECT_EQ(orb.kind, Shot::LifeSteal);
      EXPECT_EQ(orb.bulletId, 11);
      EXPECT_FLOAT_EQ(orb.damage, 10);
      EXPECT_FLOAT_EQ(orb.timeFly, i == 0 ? 1 : -1) << "the two sides";
      EXPECT_FLOAT_EQ(orb.from.x, 3);
      // The orbs leave from the target's effect point, 1 + 0.3 high, not from the shaman.
      EXPECT_FLOAT_EQ(orb.from.y, 1.3f);
      // Flipping the sprite mirrors the fire point, so the two times lie 0.138 either side of 1.
      EXPECT_NEAR(orb.freezeTime, right ? 1.138f : 0.862f, 1e-4f) << "back to the fire point";
    }
    // The target loses the full 40; the share carried by the orbs is not taken off the hit.
    EXPECT_FLOAT_EQ(aimed.health, aimed.maxHealth - 40);
  }
}

}  // namespace
