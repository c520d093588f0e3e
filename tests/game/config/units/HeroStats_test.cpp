/*
 * Checks how a hero's cached stats are built in layers (table values with level growth, research,
 * runes, VIP and skills) and how the totals combine them. The fixture loads a rune table and makes
 * heroes with simple numbers. Tests then rebuild the cache directly with UpdateCacheData or
 * through the store, which reads levels, research and runes from the registered player source.
 * Totals mean something only after a rebuild and are 0 before it. The final test compares a
 * passive recomputed on a live unit with the interval the cache gives.
 */
#include <map>

#include "UnitTestSupport.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/HeroSkillData.h"
#include "game/config/units/RuneRows.h"

namespace {

using namespace LocalData;

// A player held in plain maps that the tests fill directly. An id without an entry gives an empty
// optional, or no runes, which is how a hero or skill without a record is simulated.
class FakePlayer : public IHeroStatsSource {
 public:
  std::map<int, int> levels;
  std::map<std::pair<int, int>, int> skillLevels;
  std::map<int, std::vector<WornRune>> runes;
  int research = 0;
  float vip = 0;

  std::optional<int> HeroLevel(int heroId) const override {
    auto found = levels.find(heroId);
    return found == levels.end() ? std::nullopt : std::optional<int>(found->second);
  }
  std::optional<int> SkillLevel(int heroId, int skillIndex) const override {
    auto found = skillLevels.find({heroId, skillIndex});
    return found == skillLevels.end() ? std::nullopt : std::optional<int>(found->second);
  }
  int HeroResearchLevel() const override { return research; }
  std::vector<WornRune> HeroRunes(int heroId) const override {
    auto found = runes.find(heroId);
    return found == runes.end() ? std::vector<WornRune>{} : found->second;
  }
  float RespawnTimeBonusFromVip() const override { return vip; }
};

// These numbers are both the id in the rune table and the position in the list built by the
// fixture, so the two must stay equal.
constexpr int POWER = 0, VIOLENT = 4, IMMORTALITY = 8, COOLDOWN = 9;

class HeroCacheTest : public UnitConfigTest {
 protected:
  HeroCacheTest() {
    const std::map<int, std::string> tables = {
        {POWER, "id;damage_0\n0;10\n"},
        {VIOLENT, "id;attack_speed_0;attack_speed_1\n4;20;30\n"},
        {IMMORTALITY, "id;hp_regent_0;time_respawn_0\n8;1;30\n"},
        {COOLDOWN, "id;cooldown_0;cooldown_1\n9;45;30\n"},
    };
    std::vector<RuneItemDataRef> kinds;
    // Kinds without a text of their own still get a row with just an id. Leaving them out would
    // shift the later kinds, and a worn rune would then find the wrong record.
    for (int kind = 0; kind < kRuneKindCount; ++kind) {
      auto text = tables.find(kind);
      const TableRows rows = Rows(text == tables.end() ? "id\n" + std::to_string(kind) + "\n" : text->second);
      kinds.push_back(InitRuneData(kind, rows.front()));
    }
    Store().SetLocalData(MakeLocalTable(kinds), LocalDataType::RuneItem);
  }

  // Builds a hero with research attached. The attack range decides whether ranged bonuses count: 0
  // makes a melee hero, and the cases use 3 for a ranged one.
  static BaseHeroDataRef Hero(int id, float attackRange) {
    auto hero = std::make_shared<BaseHeroData>();
    hero->Id = id;
    hero->health = 500;
    hero->attackSpeed = 1.5f;
    hero->attackRange = attackRange;
    hero->minDamage = 20;
    hero->maxDamage = 30;
    hero->minRangedDamage = 8;
    hero->maxRangedDamage = 12;
    hero->respawnTime = 20;
    auto research = std::make_shared<UpgradeHeroData>();
    research->hpPerLevel = 10;
    research->damagePerLevel = 2;
    research->reviveFaster = 3;
    hero->SetUpgradeUnitData(research);
    return hero;
  }

  FakePlayer player_;
};

// The inputs of one rebuild followed by the totals expected from it. The second number of a worn
// rune picks the column suffix, so {VIOLENT, 1, 0} reads attack_speed_1, which is 30.
struct TotalCase {
  const char* name;
  int heroId;
  float attackRange;
  int level;
  int researchSteps;
  std::vector<WornRune> runes;
  float vip;
  // Total health, max damage, max ranged damage, attack interval, respawn, cooldown reduction
  float health, maxDamage, maxRangedDamage, attackSpeed, respawn, cooldownReduction;
};

class HeroTotalTest : public HeroCacheTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(HeroTotalTest, TotalCombinesTheLayers) {
  const TotalCase& c = GetParam();
  BaseHeroDataRef hero = Hero(c.heroId, c.attackRange);
  player_.vip = c.vip;
  hero->UpdateCacheData(c.level, c.researchSteps, c.runes, &player_);
  EXPECT_FLOAT_EQ(hero->GetTotalHealth(0, 0), c.health);
  EXPECT_FLOAT_EQ(hero->GetTotalMaxDamage(0, 0), c.maxDamage);
  EXPECT_FLOAT_EQ(hero->GetTotalMaxRangeDamage(0, 0), c.maxRangedDamage);
  EXPECT_FLOAT_EQ(hero->GetTotalAttackSpeed(0, 0), c.attackSpeed);
  EXPECT_FLOAT_EQ(hero->GetTotalTimeRevive(), c.respawn);
  EXPECT_FLOAT_EQ(hero->GetTotalCooldownReduction(), c.cooldownReduction);
  // The base layer keeps the table's 500 whatever was added, because the bonuses sit in layers of
  // their own.
  EXPECT_FLOAT_EQ(hero->GetHealthByType(CacheType::Base), 500.0f);
}

// Maximum damage is 30 + 14 + 10 = 54, and ranged damage is 12 + 14 + 10 = 36 for a hero with
// range but stays 12 without. Two attack-speed runes give 1.5 / (1 + 0.2 + 0.3) = 1.0. The revive
// would be 20 - 30 - 5 = -15 seconds and is raised to 1. Two cooldown runes add up to 0.9 and are
// cut to 0.7. Hero 1 keeps its table values despite research, runes and VIP.
INSTANTIATE_TEST_SUITE_P(
    Layers, HeroTotalTest,
    ::testing::Values(
        // research at level 7: +70 health, +14 damage, -3 s revive; the rune +10 damage
        TotalCase{"MeleeHeroIgnoresRangedBonuses", 0, 0.0f, 7, 5, {{POWER, 0, 0}}, 0, 570, 54, 12, 1.5f, 17, 0},
        TotalCase{"RangedHeroTakesThem", 0, 3.0f, 7, 5, {{POWER, 0, 0}}, 0, 570, 54, 36, 1.5f, 17, 0},
        TotalCase{"ResearchBelowItsStepsGivesNothing", 0, 3.0f, 7, 0, {}, 0, 500, 30, 12, 1.5f, 20, 0},
        TotalCase{"IntervalDividedByOnePlusBonuses",
                  0,
                  0.0f,
                  0,
                  0,
                  {{VIOLENT, 0, 0}, {VIOLENT, 1, 0}},
                  0,
                  500,
                  30,
                  12,
                  1.0f,
                  20,
                  0},
        TotalCase{"RespawnNeverBelowOneSecond", 0, 0.0f, 0, 0, {{IMMORTALITY, 0, 0}}, 5, 500, 30, 12, 1.5f, 1, 0},
        TotalCase{"VipTakesSecondsOffTheRevive", 0, 0.0f, 0, 0, {}, 5, 500, 30, 12, 1.5f, 15, 0},
        TotalCase{"CooldownReductionCappedAtSeventyPercent",
                  0,
                  0.0f,
                  0,
                  0,
                  {{COOLDOWN, 0, 0}, {COOLDOWN, 0, 0}},
                  0,
                  500,
                  30,
                  12,
                  1.5f,
                  20,
                  0.7f},
        TotalCase{"GuardianSkipsResearchRunesAndVip",
                  1,
                  3.0f,
                  7,
                  5,
                  {{POWER, 0, 0}, {VIOLENT, 0, 0}},
                  5,
                  500,
                  30,
                  12,
                  1.5f,
                  20,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroCacheTest, LevelGrowthShrinksTheIntervalAndTheRevive) {
  BaseHeroDataRef hero = Hero(0, 0);
  auto growth = std::make_shared<BaseHeroData>();
  growth->health = 50;
  growth->attackSpeed = 0.05f;
  growth->respawnTime = 1;
  growth->critChance = 0.01f;
  // Growth is stored as positive amounts per level, but the interval and the revive subtract it.
  // At level 2 health is 500 + 2 x 50 = 600, the interval 1.5 - 2 x 0.05 = 1.4 and the revive 20 -
  // 2 x 1 = 18.
  hero->SetUpgradeLevelData(growth);
  hero->UpdateCacheData(2, 0, {}, &player_);
  EXPECT_FLOAT_EQ(hero->GetHealthByType(CacheType::Base), 600.0f);
  EXPECT_FLOAT_EQ(hero->GetAttackSpeedByType(CacheType::Base), 1.4f);
  EXPECT_FLOAT_EQ(hero->GetRepsawnTimeByType(CacheType::Base), 18.0f);
  EXPECT_FLOAT_EQ(hero->GetCritChanceByType(CacheType::Base), 0.02f);
  EXPECT_FLOAT_EQ(hero->GetTotalAttackSpeed(0, 0), 1.4f);
}

TEST_F(HeroCacheTest, SkillCooldownsFollowTheTotalReductionAndTrialCopiesKeepTheTable) {
  BaseHeroDataRef hero = Hero(0, 0);
  auto skill = GetSkillHero(HeroType::Jarvan, 0);
  const TableRows rows = Rows("cooldown;value\n10;1\n20;2\n30;3\n");
  skill->ParseData(&rows);
  hero->SetSkillsData({skill});
  hero->UpdateCacheData(0, 0, {{COOLDOWN, 1, 0}}, &player_);  // 0.3 reduction
  auto* jave = dynamic_cast<JaveSkillData0*>(hero->GetSkill(0).get());
  ASSERT_NE(jave, nullptr);
  // At level 0 the skill uses the first table value: 10 x 0.7 = 7.
  EXPECT_FLOAT_EQ(jave->cooldown(), 7.0f);
  EXPECT_EQ(hero->GetSkill(1), nullptr);
  EXPECT_EQ(hero->GetSkill(-1), nullptr);

  auto trial = std::dynamic_pointer_cast<JaveSkillData0>(hero->GetSkillTrial(0));
  // The trial copy has a level of its own but shares the cooldown values with the hero's skill.
  // Asking for the copy puts the table values back for both, so at level 2 it shows the full 30,
  // and the next GetSkill applies the reduction for both again: 30 x 0.7 = 21. What either one
  // reads thus depends on which getter ran last.
  ASSERT_NE(trial, nullptr);
  EXPECT_NE(trial.get(), jave);
  trial->SetLevel(2);
  EXPECT_FLOAT_EQ(trial->cooldown(), 30.0f);
  EXPECT_EQ(jave->GetLevel(), 0);
  EXPECT_FLOAT_EQ(jave->GetCooldownStats()->GetCooldownForHeroRoom(1), 10.0f);  // shared reset
  // Called for its effect on the shared cooldowns; the result is not needed.
  hero->GetSkill(0);
  EXPECT_FLOAT_EQ(trial->cooldown(), 21.0f);  // and shared again
}

TEST_F(HeroCacheTest, ADamagePassiveFillsItsSkillLayerAndNonStatSkillsLeaveTheirsEmpty) {
  BaseHeroDataRef hero = Hero(8, 3);
  hero->resistance = 45;
  hero->maxRangedDamage = 100;
  auto plain = GetSkillHero(HeroType::Aarendel, 0);
  auto passive = GetSkillHero(HeroType::Aarendel, 1);
  const TableRows rows = Rows(
      "number_magic_res_for_bonus_atk;atk_bonus_from_magic_res;number_atk_for_bonus_crit_chance;"
      "crit_chance_bonus_from_atk\n10;2;30;5\n");
  passive->ParseData(&rows);
  // The position in this list is the skill index. It has to match the index in skillLevels, and it
  // selects the layer: skill 0 fills Skill and skill 1 fills Skill1.
  hero->SetSkillsData({plain, passive});
  // Skill 0 is given no level, which is what causes the warning checked below.
  player_.skillLevels[{8, 1}] = 1;
  hero->UpdateCacheData(0, 0, {}, &player_);

  EXPECT_FALSE(hero->HasLayer(CacheType::Skill));
  // 45 resistance / 10 x 2 = 9, added to both melee and ranged damage.
  EXPECT_FLOAT_EQ(hero->GetMaxDamageByType(CacheType::Skill1), 9.0f);
  EXPECT_FLOAT_EQ(hero->GetMaxRangeDamageByType(CacheType::Skill1), 9.0f);
  // The first rebuild works from the plain 100 ranged damage, as the skill's own bonus of 9 was
  // not in the cache yet.
  EXPECT_FLOAT_EQ(hero->GetCritChanceByType(CacheType::Skill1), 0.17f);  // 100 / 30 x 5 % = 16.67 points
  EXPECT_FLOAT_EQ(hero->GetTotalMaxRangeDamage(0, 0), 109.0f);
  EXPECT_TRUE(Logged("No skill record 0 for hero 8", engine::LogLevel::Warning));

  // The crit bonus sees the damage bonus of the previous rebuild: 109 / 30 x 5 % = 18.17 points.
  hero->UpdateCacheData(0, 0, {}, &player_);
  EXPECT_FLOAT_EQ(hero->GetCritChanceByType(CacheType::Skill1), 0.18f);
}

TEST_F(HeroCacheTest, UpdateCacheHeroReadsThePlayerAndSkipsWithoutOne) {
  auto hero0 = Hero(0, 0);
  auto hero1 = Hero(1, 0);
  Store().SetLocalData(MakeLocalTable(std::vector<BaseHeroDataRef>{hero0, hero1}), LocalDataType::Hero);
  // -1 asks for all heroes. Without a player source nothing is rebuilt, so the total stays 0
  // although the hero's table health is 500.
  Store().UpdateCacheHero(-1);
  EXPECT_TRUE(Logged("No player records registered", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(hero0->GetTotalHealth(0, 0), 0.0f);

  player_.levels[0] = 7;
  // One research step opens the health bonus but not the damage bonus. Health is 500 + 7 x 10 =
  // 570, while damage is 30 + 10 from the rune = 40, without the 14 that level 7 gives at five
  // steps.
  player_.research = 1;
  player_.runes[0] = {{POWER, 0, 0}};
  ConfigHooks::heroStats = &player_;
  Store().UpdateCacheHero(0);
  EXPECT_FLOAT_EQ(hero0->GetTotalHealth(0, 0), 570.0f);
  EXPECT_FLOAT_EQ(hero0->GetTotalMaxDamage(0, 0), 40.0f);
  EXPECT_FLOAT_EQ(hero1->GetTotalHealth(0, 0), 0.0f);  // only hero 0 was asked for
  Store().UpdateCacheHero(-1);
  // Hero 1 has no level entry, so it is rebuilt at level 0 with a warning and is not skipped.
  EXPECT_FLOAT_EQ(hero1->GetTotalHealth(0, 0), 500.0f);
  EXPECT_TRUE(Logged("No record of hero 1; rebuilt at level 0", engine::LogLevel::Warning));
}

}  // namespace

namespace {

// A live attack-speed passive must give the interval the cache gives for the
// same stats, whatever other bonuses (here a rune) the hero carries.
TEST_F(HeroCacheTest, ALiveAttackSpeedPassiveAgreesWithTheCache) {
  constexpr int kArryn = 2;
  // Builds a new hero and a new passive on each call, so an expected value does not depend on what
  // an earlier rebuild or live call left behind. The passive must be third in the list to match
  // skill index 2.
  auto cached = [&](int skillLevel, float rangedDamage) {
    BaseHeroDataRef hero = Hero(kArryn, 3.0f);
    hero->maxRangedDamage = rangedDamage;
    auto passive = GetSkillHero(HeroType::Arryn, 2);
    const TableRows rows = Rows(
        "attack_speed;number_attack_for_bonus_attack_speed;attack_speed_bonus_percent_from_attack_ranger\n"
        "0.25;20;0.05\n0.5;20;0.05\n");
    passive->ParseData(&rows);
    hero->SetSkillsData({GetSkillHero(HeroType::Arryn, 0), GetSkillHero(HeroType::Arryn, 1), passive});
    player_.skillLevels[{kArryn, 2}] = skillLevel;
    hero->UpdateCacheData(0, 0, {{VIOLENT, 0, 0}}, &player_);
    // The passive is returned with its hero because the live half of the test has to continue with
    // the same skill object the cache was built with.
    return std::pair{hero, passive};
  };
  auto [atStart, skill] = cached(1, 59);
  UnitLiveStats unit;
  unit.maxRangedDamage = atStart->GetTotalMaxRangeDamage(0, 0);
  unit.attackSpeed = atStart->GetTotalAttackSpeed(0, 0);
  // The unit starts with the full bonus, the passive's own share included: 0.2 from the rune, 0.25
  // from the level and trunc(59 / 20) x 0.05 = 0.1. The live call must replace that share; adding
  // a second one on top would make the interval too short.
  unit.attackSpeedBonus = atStart->GetTotalAttackSpeedBonus();
  EXPECT_FLOAT_EQ(unit.attackSpeedBonus, 0.2f + 0.25f + 0.1f);
  auto& live = dynamic_cast<IChangeStats&>(*skill);

  live.CalculateStatsChange(unit, 2);  // learned one level more during the battle
  // The bonus is now 0.2 + 0.5 + 0.1 = 0.8, an interval of 1.5 / 1.8. With 100 ranged damage the
  // last part becomes 5 x 0.05 = 0.25, giving 1.5 / 1.95.
  EXPECT_FLOAT_EQ(unit.attackSpeed, cached(2, 59).first->GetTotalAttackSpeed(0, 0));
  unit.maxRangedDamage = 100;  // then an effect raises the ranged damage
  live.CalculateStatsChange(unit, 2);
  EXPECT_FLOAT_EQ(unit.attackSpeed, cached(2, 100).first->GetTotalAttackSpeed(0, 0));
}

}  // namespace
