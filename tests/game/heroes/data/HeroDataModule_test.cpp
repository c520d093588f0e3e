/*
 * Checks which source fills a hero's level, stats and skills: the player's record and the row's
 * totals, the build's limits and base stats, or the object's own values. The selected game mode
 * decides, and it is global state, so each test that depends on it sets it before the load it
 * examines. Spawn already loads a hero once; the first test then loads again by hand, after
 * attaching fake skills that keep the level and table they were given.
 */
#include <memory>
#include <vector>

#include "FakeHeroSkills.h"
#include "HeroFixture.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/config/tables/CSVReader.h"
#include "game/heroes/data/HeroData.h"

namespace heroes_test {
namespace {

using Gameplay::GameMode;

class HeroDataTest : public HeroFixture {
 protected:
  // Hero 0 with one active and three passive skills.
  FakeSkillModule& Skills(BaseHero& hero) {
    // The module is attached after Spawn, so the load done there has not touched these skills.
    // They get their data only from a later LoadSkillData.
    auto& module = hero.gameObject().AddComponent<FakeSkillModule>();
    module.actives.push_back(&hero.gameObject().AddComponent<FakeSkill>());
    for (int i = 0; i < 3; ++i) module.passives.push_back(&hero.gameObject().AddComponent<FakeSkill>());
    hero.skillModule = &module;
    return module;
  }
};

// Record levels count from 1 and skill levels from 0: the active's 2 becomes 1, and the passives'
// 1 and 0 become 0 and -1. The third passive has no entry in the record and ends at -1 without a
// table.
TEST_F(HeroDataTest, TheModeAndTheRecordGiveLevelExperienceAndSkillLevels) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    float exp;
    float expUp;
    std::vector<int> skillLevels;  // active, then passives
    std::vector<int> tables;       // table index each skill got; -1 none
  };
  // The highest skill level, counted from 0 like the levels the skills hold.
  const int top = build_.LimitMaxSkillHero - 1;
  const Case cases[] = {
      {"campaign", GameMode::CAMPAIGN, 5, 300, float(HeroUtils::GetExpHeroUpLevel(5)), {1, 0, -1, -1}, {0, 1, 2, -1}},
      {"challenge", GameMode::CHALLENGE, 5, 300, float(HeroUtils::GetExpHeroUpLevel(5)), {1, 0, -1, -1}, {0, 1, 2, -1}},
      {"hero trial", GameMode::HERO_TRIAL, build_.LimitMaxLevelHero, 0, 0, {top, top, top, -1}, {0, 1, 2, -1}},
      {"hero defence", GameMode::HERO_DEFENSE, 7, 11, 13, {99, 99, 99, 99}, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record(0, 5, 300, {2}, {1, 0});
    BaseHero& hero = Spawn(0);
    FakeSkillModule& module = Skills(hero);
    // Marker values that differ from the record's 5 and 300. Hero defence must leave them alone,
    // while the other modes must overwrite them.
    hero.level = 7;
    hero.exp = 11;
    hero.exp_up_level = 13;
    // Set after Spawn, so only the two explicit loads below run in the mode of this case.
    Gameplay::StartGameData::SetSelectedMode(c.mode);
    auto row = Row(0);
    ASSERT_NE(row, nullptr);
    hero.dataModule.Get()->LoadBaseData(0, hero, row);
    hero.dataModule.Get()->LoadSkillData(0, hero, row);
    EXPECT_EQ(hero.level, c.level);
    EXPECT_FLOAT_EQ(hero.exp, c.exp);
    EXPECT_FLOAT_EQ(hero.exp_up_level, c.expUp);
    std::vector<FakeSkill*> all{module.actives[0]};
    all.insert(all.end(), module.passives.begin(), module.passives.end());
    for (size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(all[i]->level, c.skillLevels[i]);
      if (c.tables[i] < 0) {
        EXPECT_EQ(all[i]->table, nullptr);
      } else {
        ASSERT_NE(all[i]->table, nullptr);
        // The trial gets copies with the table cooldowns; the others the row's own tables.
        if (c.mode != GameMode::HERO_TRIAL) {
          // Compares pointers: the skill shares the row's table and does not hold an equal copy.
          EXPECT_EQ(all[i]->table, row->Skills()[size_t(c.tables[i])]);
        }
      }
    }
    pool->PushHeroUnit(&hero);
  }
}

// Totals include what the player has added to the hero, so the campaign hero carries the row's
// attack speed bonus. The trial hero is computed from base stats at the highest level and has a
// bonus of 0, whatever the record says.
TEST_F(HeroDataTest, TheCampaignHeroTakesTheTotalsAndTheTrialHeroTheBaseStats) {
  Record(0, 5);
  Gameplay::StartGameData::SetSelectedMode(GameMode::CAMPAIGN);
  BaseHero& own = Spawn(0);
  auto row = Row(0);
  EXPECT_FLOAT_EQ(own.maxHealth, row->GetHealthByType(LocalData::CacheType::Total));
  EXPECT_FLOAT_EQ(own.timeCooldownRally, row->cooldownRegenRate);
  EXPECT_FLOAT_EQ(own.attackModule.Get()->MeleeRadius(), row->detectRange);
  EXPECT_FLOAT_EQ(own.dataModule.Get()->LoadedAttackSpeedBonus(), row->GetTotalAttackSpeedBonus());
  EXPECT_FLOAT_EQ(own.health, own.maxHealth);
  pool->PushHeroUnit(&own);

  // The mode has to change before Spawn, because the stats are loaded there.
  Gameplay::StartGameData::SetSelectedMode(GameMode::HERO_TRIAL);
  BaseHero& trial = Spawn(0);
  EXPECT_EQ(trial.level, build_.LimitMaxLevelHero);
  EXPECT_FLOAT_EQ(trial.maxHealth, row->CalculateBaseStats(build_.LimitMaxLevelHero)->Health());
  EXPECT_FLOAT_EQ(trial.dataModule.Get()->LoadedAttackSpeedBonus(), 0);
}

// A bonus put on during a life must not pass for part of the loaded stats. If it did, the next
// life would start with 0.4 too much.
TEST_F(HeroDataTest, EveryNewLifeRemembersOnlyTheBonusItsFreshStatsHold) {
  for (GameMode mode : {GameMode::CAMPAIGN, GameMode::HERO_TRIAL}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Gameplay::StartGameData::SetSelectedMode(mode);
    BaseHero& hero = Spawn(0);
    const float loaded = hero.dataModule.Get()->LoadedAttackSpeedBonus();
    EXPECT_FLOAT_EQ(hero.liveStats.attackSpeedBonus, loaded);
    hero.liveStats.attackSpeedBonus = loaded + 0.4f;  // a passive put its bonus on
    // Half the maximum stands for a shortened interval that the revival has to reset.
    hero.attackSpeed = hero.maxAttackSpeed / 2;
    Kill(hero);
    Seconds(hero.timeRevive + 0.1);
    ASSERT_FALSE(hero.isDead);
    EXPECT_FLOAT_EQ(hero.liveStats.attackSpeedBonus, loaded);
    EXPECT_FLOAT_EQ(hero.attackSpeed, hero.maxAttackSpeed);
    pool->PushHeroUnit(&hero);
  }
}

// 12.5 goes down to 12 and 13.5 up to 14, the even neighbour each time; 14.5 also gives 14. Plain
// rounding up would make 13 and 15 of the first two cases.
TEST_F(HeroDataTest, CritChanceBecomesWholePercentHalvesToEven) {
  struct Case {
    float fraction;
    int percent;
  };
  for (const Case c : {Case{0.125f, 12}, Case{0.145f, 14}, Case{0.135f, 14}, Case{0.05f, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(BaseHeroDataModule::CritPercent(c.fraction), c.percent);
  }
}

TEST_F(HeroDataTest, AMissingRowOrRecordKeepsTheObjectsValues) {
  BaseHero& hero = Spawn(0);
  hero.level = 3;
  hero.maxHealth = 77;
  // Takes the record away, so that with a null row neither source has anything to give. The id of
  // -1 below has no record either.
  BaseUser::Instance().InfoData().Heroes.clear();
  hero.dataModule.Get()->LoadBaseData(0, hero, nullptr);
  EXPECT_EQ(hero.level, 3);
  EXPECT_FLOAT_EQ(hero.maxHealth, 77);
  hero.dataModule.Get()->LoadBaseData(-1, hero, nullptr);
  EXPECT_EQ(hero.level, 3);
}

// Parsing overlays the row on the values already there: a null row changes nothing, and armor
// stays 9 because the first row has no such column.
TEST_F(HeroDataTest, AStatRowReadsTheColumnsItHasAndKeepsTheRest) {
  Unit::HeroData data;
  data.health = 5;
  data.armor = 9;
  data.ParseData(nullptr);
  EXPECT_FLOAT_EQ(data.health, 5);
  TableRow row;
  row.Set("id", "4");
  row.Set("health", "120");
  row.Set("detect_range", "1.5");
  data.ParseData(&row);
  EXPECT_EQ(data.id, 4);
  EXPECT_FLOAT_EQ(data.health, 120);
  EXPECT_FLOAT_EQ(data.detect_range, 1.5f);
  EXPECT_FLOAT_EQ(data.armor, 9);
  TableRow broken;
  // Text where a number belongs is not read as 0; health keeps the 120 of the row before.
  broken.Set("health", "lots");
  broken.Set("armor", "3");
  data.ParseData(&broken);  // logged; nothing crashes
  EXPECT_FLOAT_EQ(data.health, 120);
}

}  // namespace
}  // namespace heroes_test
