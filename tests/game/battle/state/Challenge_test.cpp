// Challenge rules against a usage record, and the counting of a challenge
// battle's towers, power-ups and heroes from the battle events.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "game/config/meta/ModeData.h"
#include "support/battle/FakeUnits.h"

namespace {

using Gameplay::CheckConditionService;
using Gameplay::MapDataUse;
using Kind = ChallengeConditionType;

// Tests challenge rules in two halves: IsPass judges a rule against a ready usage record, and
// CheckConditionService builds such a record from battle events. The service has to be put in
// challenge mode first, then a start event clears its counters, and later events add to them. Rule
// only packs a kind and a value for the first half.
LocalData::ChallengeCondition Rule(Kind kind, int value) {
  LocalData::ChallengeCondition c;
  c.conditionType = kind;
  c.ConditionValue = value;
  return c;
}

TEST(ChallengeRuleTest, EachKindAgainstAUsage) {
  // barracks, archers, golems, mages, power-ups, heroes, lives left
  const MapDataUse use(1, 0, 0, 2, 3, 2, 15);
  struct Case {
    Kind kind;
    int value;
    bool pass;
  };
  // For towers, power-ups and heroes the value is an upper limit: 3 power-ups pass a limit of 3
  // and fail 2. Lives work the other way, as a minimum: 15 left pass 15 and fail 16. An ONLY rule
  // fails here because barracks and mages are both in use, and an unknown kind such as 40 passes.
  const Case cases[] = {
      {Kind::BARRACK, 1, true},      {Kind::BARRACK, 0, false},   {Kind::ARCHER, 0, true},
      {Kind::GOLEM, 0, true},        {Kind::MAGE, 1, false},      {Kind::POWER_UP, 3, true},
      {Kind::POWER_UP, 2, false},    {Kind::HERO_USE, 2, true},   {Kind::HERO_USE, 1, false},
      {Kind::HEART, 15, true},       {Kind::HEART, 16, false},    {Kind::ONLY_MAGE, 0, false},
      {Kind::ONLY_ARCHER, 5, false}, {Kind::NONE, 0, true},       {static_cast<Kind>(40), 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gameplay::IsPass(Rule(c.kind, c.value), use), c.pass) << static_cast<int>(c.kind) << " " << c.value;
  // The ONLY kinds ignore the value: 4 mages pass with 9, and 3 barracks pass with 0.
  EXPECT_TRUE(Gameplay::IsPass(Rule(Kind::ONLY_MAGE, 9), MapDataUse(0, 0, 0, 4, 0, 0, 0)));
  EXPECT_TRUE(Gameplay::IsPass(Rule(Kind::ONLY_BARRACK, 0), MapDataUse(3, 0, 0, 0, 0, 0, 0)));
}

class CheckConditionTest : public BattleFixture {
 protected:
  battle_fakes::FakeUnits units;
};

TEST_F(CheckConditionTest, ChallengeBattleCountsFromItsStart) {
  auto& service = CheckConditionService::Instance();
  service.Init(Gameplay::GameMode::CHALLENGE);
  // A leftover count, to prove that the start event sets it back to zero.
  service.Archer = 9;
  EventManager::OnStartGame();
  EXPECT_EQ(service.Archer, 0);

  auto& archer = units.AddTower(0);
  auto& elf = units.AddTower(4);
  for (int i = 0; i < 3; ++i) EventManager::OnNewTowerBuilt(archer.key());  // built and upgraded twice
  EventManager::OnNewTowerBuilt(elf.key());
  EventManager::OnNewTowerBuilt(nullptr);
  for (int i = 0; i < 3; ++i) EventManager::OnNewHeroSpawned(nullptr);  // two chosen, one summoned
  EventManager::OnUseItem(2, 1);
  EventManager::OnFinishGame(true);

  // Every build event of the archer tower counts, upgrades included, so one tower gives 3. The elf
  // tower and the null key add to none of the four tower counters.
  EXPECT_EQ(service.Archer, 3);
  EXPECT_EQ(service.Barrack + service.Mage + service.Golem, 0);
  EXPECT_EQ(service.HeroUse, 3);
  EXPECT_EQ(service.PowerUp, 1);
  EXPECT_EQ(service.Victory, 1);

  Data().TotalHealth = 20;
  // Lives come from the battle state when the record is asked for, so this late change still
  // shows. TotalHealth is set first because it caps the current health.
  Data().SetCurrentHealth(16);
  MapDataUse use;
  ASSERT_TRUE(service.GetConditionData(use));
  EXPECT_EQ(use.Archer, 3);
  EXPECT_EQ(use.Heart, 16);
}

TEST_F(CheckConditionTest, AnotherModeStopsTheCountingButAStartSubscribesOnce) {
  auto& service = CheckConditionService::Instance();
  service.Init(Gameplay::GameMode::CHALLENGE);
  service.Init(Gameplay::GameMode::CHALLENGE);
  // A second subscription would count every later event twice.
  EXPECT_EQ(EventManager::StartGame.Count(), 1u);
  EventManager::OnStartGame();
  EventManager::OnStartGame();
  EXPECT_EQ(EventManager::UseItem.Count(), 1u);
  service.Init(Gameplay::GameMode::NONE);
  EventManager::OnUseItem(1, 1);
  EXPECT_EQ(service.PowerUp, 0);
}

}  // namespace
