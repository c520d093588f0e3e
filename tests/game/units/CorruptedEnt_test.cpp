// The corrupted ent's drain on its shipped template and clips, with soldiers
// (and a flyer) standing in its circle.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/CorruptedEnt.h"

namespace {

using Unit::EnemyCorruptedEnt;
using AI = BaseEnemy::AI_STATE;

// Only value1 and time vary between the tests. The cooldown of 12 outlasts the 5.5 s that the last
// test runs after wounding the ent, so one skill use is expected there.
LocalData::SkillData Roots(float value1, float time) {
  LocalData::SkillData row;
  row.cooldown = 12;
  row.value = 10;
  row.value1 = value1;
  row.value_per_time = 0.5f;
  row.range = 2;
  row.time = time;
  return row;
}

class CorruptedEntTest : public PooledEnemyFixture {
 protected:
  CorruptedEntTest() {
    // Registered before any drain starts, because the pool gives null for an id that has no
    // template.
    Template<RopeEffect>(99, DynamicEffect::EFFECT_TYPE::STUN, 0, true);
    Template<TestEffect>(5, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 0.3f);
    Template<TestEffect>(100, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 1);
  }
  EnemyCorruptedEnt& Ent(LocalData::SkillData row) {
    auto* ent = dynamic_cast<EnemyCorruptedEnt*>(spawner->GetEnemy(20));
    EXPECT_NE(ent, nullptr);
    ent->SetSkillData(std::vector<LocalData::SkillData>{row});
    ent->Init(lane);
    // Set after Init, so nothing Init does to the speed can override it.
    ent->moveSpeed = 0.2f;
    return *ent;
  }
  // Three soldiers and a flyer come into its circle, in this order.
  std::vector<LaneSoldier*> Crowd(float secondHealth = 100) {
    // A frame passes after each soldier, so the four enter in a known order and crowd[0] and
    // crowd[1] are the first two.
    std::vector<LaneSoldier*> all;
    for (float y : {0.5f, -0.5f, 0.8f, -0.8f}) {
      LaneSoldier& s = Soldier({30, 30, 0});
      s.maxHealth = 100;
      if (all.size() == 3) s.myType = {UnitType::FLY};
      s.Init();
      // Written after Init while maxHealth stays 100, which makes this one nearly dead instead of
      // small.
      if (all.size() == 1) s.health = secondHealth;
      s.transform().SetPosition({0.4f, y, 0});
      all.push_back(&s);
      Advance(0.1f);
    }
    return all;
  }
  static float Lost(const BaseUnit& u, float from = 100) { return from - u.health; }
};

TEST_F(CorruptedEntTest, AtFullHealthItNeverDrainsWhoeverStandsInItsCircle) {
  auto& ent = Ent(Roots(2, 3));
  auto crowd = Crowd();
  Advance(2);
  for (LaneSoldier* s : crowd) EXPECT_FLOAT_EQ(s->health, 100);
  EXPECT_EQ(ent.AIState, AI::MOVE);
}

TEST_F(CorruptedEntTest, WoundedItRopesTheFirstEntrantsAndHealsByTheRulesFigureEachTick) {
  auto& ent = Ent(Roots(2, 3));
  auto crowd = Crowd(4);
  // The ent is wounded once the crowd is in place. At full health it does not drain, so no rope
  // can fly before all four stand there.
  ent.health = 50;
  Advance(1.2f);  // the skill starts from the walk, the ropes fly half-way through the clip
  auto* skill = dynamic_cast<Skill::EnemyCorruptedEntSkill0*>(ent.skills[0]);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->listUnit.size(), 3u) << "the flyer is not listed";
  EXPECT_TRUE(crowd[0]->isStun());
  EXPECT_TRUE(crowd[1]->isDead) << "the second had 4 health: the first tick took it";
  EXPECT_FALSE(crowd[2]->isStun()) << "only value1 units are roped";
  EXPECT_FLOAT_EQ(crowd[2]->health, 100);
  EXPECT_FLOAT_EQ(crowd[3]->health, 100);
  // Without a loss here the next comparison would prove little. If the first soldier lost 20, the
  // ent must have gained 30: the second counts for 10 though it had 4 health left.
  ASSERT_GT(Lost(*crowd[0]), 0);
  // Every tick heals by what the rule says it deals, 10 on the dying one too.
  EXPECT_FLOAT_EQ(ent.health - 50, Lost(*crowd[0]) + 10);
  Advance(3);
  EXPECT_EQ(ent.AIState, AI::MOVE) << "walks on after the drain";
  const float drained = crowd[0]->health;
  Advance(1);
  EXPECT_FLOAT_EQ(crowd[0]->health, drained);
}

TEST_F(CorruptedEntTest, AStunOnTheEntEndsTheDrainOnTheNextFrame) {
  // A drain of 5 s would still be running at the last check, 3.3 s after the wound, so its end can
  // be put down to the stun.
  auto& ent = Ent(Roots(2, 5));
  auto crowd = Crowd();
  ent.health = 50;
  Advance(1.2f);
  ASSERT_LT(crowd[0]->health, 100);
  ent.SetStun(true);
  Advance(0.1f);
  // Read one frame after the stun, since the drain may run until that frame.
  const float held = crowd[0]->health;
  EXPECT_EQ(ent.AIState, AI::MOVE);
  Advance(2);
  EXPECT_FLOAT_EQ(crowd[0]->health, held);
  EXPECT_FALSE(crowd[0]->isStun()) << "the rope broke";
}

TEST_F(CorruptedEntTest, AfterADrainItAttacksAgainButWaitsOutTheLockBeforeTheNextDrain) {
  auto& ent = Ent(Roots(1, 1));
  auto crowd = Crowd();
  ent.health = 20;
  Advance(2.5f);  // one short drain
  EXPECT_FALSE(ent.isCanUseSkill);
  // Taken after the 1 s drain is over, as the level that must hold through the lock.
  const float after = crowd[0]->health;
  Advance(3);
  EXPECT_FLOAT_EQ(crowd[0]->health, after) << "no second drain inside the lock";
}

}  // namespace
