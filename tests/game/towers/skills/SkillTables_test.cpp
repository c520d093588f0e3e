// Every skill object of the holder reads its shipped table: the per-level
// arrays, the percent and whole-number columns, the tooltip fields, and the
// self-cast skills acting on their caster.
#include <functional>
#include <set>

#include "TowerFixture.h"
#include "game/config/tables/CSVReader.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/towers/skills/TroopSkills.h"

namespace towers_test {
namespace {

using Skill::BaseSkill;
using Skill::SkillDetailsData;

class SkillTablesTest : public TowerFixture {};

// Gives null when the skill found under the name is not a T.
template <class T>
T* Get(const char* name) {
  return dynamic_cast<T*>(Skill::TowerSkillCatalog::Find(name));
}

TEST_F(SkillTablesTest, EverySkillReadsItsColumnsIntoItsLevelsAndDescribesThem) {
  // A row checks one skill at one level, counted from 0, so level 2 is the third table row. The
  // lambda in `value` casts to a reference, which throws std::bad_cast when the skill has another
  // class, instead of giving null. `detail` is a pointer to member, so a row can choose which
  // tooltip field to compare.
  struct Case {
    const char* name;
    int level;
    float cooldown;
    int price;
    std::function<float(BaseSkill&)> value;  // a column the skill reads, at the level
    float expected;
    float SkillDetailsData::*detail;  // the tooltip field it fills (null: none)
    float shown;
  };
  // Units differ between skills: berserk stores 0.3 and shows 30, while damage_ignore_armor stores
  // 150 and shows 150. The column and the tooltip field of a row needn't belong together either:
  // the bleed row reads a damage of 16 and shows a time of 5.
  const Case cases[] = {
      {"berserk", 0, 14, 150, [](BaseSkill& s) { return dynamic_cast<Skill::BerserkSkill&>(s).damageAmount[0]; }, 0.3f,
       &SkillDetailsData::ratio, 30},
      {"berserk", 2, 12, 150, [](BaseSkill& s) { return dynamic_cast<Skill::BerserkSkill&>(s).armorPenaltyAmount[2]; },
       0.3f, &SkillDetailsData::ratio, 60},
      {"big_fire_ball", 1, 12, 180,
       [](BaseSkill& s) { return dynamic_cast<Skill::BigFireBallSkill&>(s).damageRadius[1]; }, 0.9f,
       &SkillDetailsData::value, 160},
      {"bleed", 2, 6, 130, [](BaseSkill& s) { return dynamic_cast<Skill::BleedSkill&>(s).damage[2]; }, 16,
       &SkillDetailsData::time, 5},
      {"combo_shot", 0, 12, 200, [](BaseSkill& s) { return dynamic_cast<Skill::ComboShotSkill&>(s).duration[0]; }, 1.5f,
       &SkillDetailsData::value, 20},
      {"damage_ignore_armor", 1, 0, 150,
       [](BaseSkill& s) { return dynamic_cast<Skill::DamageIgnoreAmor&>(s).resistancePercent[1]; }, 150,
       &SkillDetailsData::ratio1, 150},
      {"dead_arrow", 2, 0, 130, [](BaseSkill& s) { return dynamic_cast<Skill::DeadArrowSkill&>(s).chance[2]; }, 16,
       &SkillDetailsData::ratio, 16},
      {"defense_up", 1, 14, 120, [](BaseSkill& s) { return dynamic_cast<Skill::DefenseUpSkill&>(s).duration[1]; }, 6,
       &SkillDetailsData::value, 30},
      {"explode_arrow", 0, 8, 180, [](BaseSkill& s) { return dynamic_cast<Skill::ExplodeArrowSkill&>(s).aoe[0]; }, 0.6f,
       &SkillDetailsData::value, 40},
      {"ground_smash", 2, 12, 180, [](BaseSkill& s) { return dynamic_cast<Skill::GroundSmashSkill&>(s).weakenAmount[2]; },
       0.25f, &SkillDetailsData::value, 160},
      {"magic_bonus_damage", 1, 0, 130,
       [](BaseSkill& s) { return dynamic_cast<Skill::MagicBonusDamageSkill&>(s).armorPercent[1]; }, 50,
       &SkillDetailsData::ratio, 50},
      // The poison rock shows its cooldown, not its damage, first.
      {"poison_rock", 2, 8, 150, [](BaseSkill& s) { return dynamic_cast<Skill::PoisonRockSkill&>(s).damage[2]; }, 24,
       &SkillDetailsData::value, 8},
      {"seed_throw", 1, 11, 180, [](BaseSkill& s) { return dynamic_cast<Skill::SeedThrowSkill&>(s).radius[1]; }, 1,
       &SkillDetailsData::fixValue, 2.5f},
      {"self_healing", 0, 10, 120, [](BaseSkill& s) { return dynamic_cast<Skill::SelfHealingSkill&>(s).healAmount[0]; },
       60, &SkillDetailsData::value, 60},
      {"silent", 1, 11, 150,
       [](BaseSkill& s) { return dynamic_cast<Skill::SilentSkill&>(s).resistanceReducedPercent[1]; }, 30,
       &SkillDetailsData::ratio, 30},
      {"sleep_arrow", 2, 0, 150, [](BaseSkill& s) { return dynamic_cast<Skill::SleepArrowSkill&>(s).duration[2]; }, 2.5f,
       &SkillDetailsData::ratio, 16},
      {"slow_passive", 0, 0, 150, [](BaseSkill& s) { return dynamic_cast<Skill::SlowPassiveSkill&>(s).slowTime[0]; }, 1,
       &SkillDetailsData::ratio, 15},
      {"space_hole", 2, 16, 180, [](BaseSkill& s) { return dynamic_cast<Skill::SpaceHoleSkill&>(s).duration[2]; }, 3,
       nullptr, 0},
      {"summon_dragon", 1, 25, 200,
       [](BaseSkill& s) { return dynamic_cast<Skill::SummonDragonSkill&>(s).skillCooldown[1]; }, 9, nullptr, 0},
      // The aura's crit bonus is a whole number.
      {"trueshot_aura", 2, 0, 130,
       [](BaseSkill& s) { return static_cast<float>(dynamic_cast<Skill::TrueshotAuraSkill&>(s).critChanceBonus[2]); },
       12, &SkillDetailsData::ratio, 12},
  };
  // Collects the names met in the rows for the completeness check after the loop. A set, because
  // berserk has two rows.
  std::set<std::string> named;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(c.level));
    named.insert(c.name);
    BaseSkill* skill = Skill::TowerSkillCatalog::Find(c.name);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->cooldown[static_cast<size_t>(c.level)], c.cooldown);
    EXPECT_EQ(skill->price[static_cast<size_t>(c.level)], c.price);
    EXPECT_FLOAT_EQ(c.value(*skill), c.expected);
    // The tooltip data is a member of the shared skill object. Clearing it keeps a field filled by
    // an earlier call, such as the one for berserk's first row, from passing as filled by this
    // one.
    skill->info = {};
    const SkillDetailsData& d = skill->GetDetails(c.level);
    // Rows without a field, space_hole and summon_dragon, expect the five numeric fields to add up
    // to 0, which means that none was filled.
    if (c.detail) EXPECT_FLOAT_EQ(d.*c.detail, c.shown);
    else EXPECT_FLOAT_EQ(d.value + d.ratio + d.fixValue + d.time + d.ratio1, 0);
  }
  // Nineteen skills, each named above, none without its table.
  EXPECT_EQ(Skill::TowerSkillCatalog::All().size(), 19u);
  // A skill added to the catalog needs a row above, and the count of 19 has to be raised both here
  // and in the storage test below.
  for (BaseSkill* s : Skill::TowerSkillCatalog::All()) EXPECT_EQ(named.count(s->gameObject().name()), 1u) << s->gameObject().name();
  // The emptiness check guards back(), which is undefined on an empty vector.
  EXPECT_EQ(Logged("[TowerSkill]"), 0) << (logged.empty() ? "" : logged.back());
}

TEST_F(SkillTablesTest, ATableWithoutACooldownKeepsTheCooldownsAndABrokenOneChangesNothing) {
  auto* slow = Get<Skill::SlowPassiveSkill>("slow_passive");
  ASSERT_NE(slow, nullptr);
  // Marker values: the table below has no cooldown column, so they must survive a read that
  // succeeds.
  slow->cooldown = {1, 2, 3};
  EXPECT_TRUE(slow->ReadRows(CSVReader::Read(std::string_view("price;duration;slow_percent\n1;2;3\n4;5;6\n7;8;9\n"), "t"), "t"));
  EXPECT_EQ(slow->cooldown, (std::vector<float>{1, 2, 3}));
  EXPECT_FLOAT_EQ(slow->slowAmount[2], 9);
  // Three ways to break a table: two rows where three levels are needed, no slow_percent column,
  // and an x where a number belongs. The second field is a word the log must contain, so that the
  // message points at the cause.
  const struct {
    const char* text;
    const char* logged;
  } bad[] = {{"price;duration;slow_percent\n1;2;3\n4;5;6\n", "rows"},
             {"price;duration\n1;2\n4;5\n7;8\n", "slow_percent"},
             {"price;duration;slow_percent\n1;2;3\n4;x;6\n7;8;9\n", "duration"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    // Emptied for each table, so that the count of 1 below covers this read alone.
    logged.clear();
    EXPECT_FALSE(slow->ReadRows(CSVReader::Read(std::string_view(b.text), "t"), "t"));
    // Both values come from the good table read earlier: 9 is the slow_percent of its third row
    // and 5 the duration of its second. A rejected table must leave them standing.
    EXPECT_FLOAT_EQ(slow->slowAmount[2], 9);
    EXPECT_FLOAT_EQ(slow->slowTime[1], 5);
    EXPECT_EQ(Logged(b.logged), 1) << (logged.empty() ? "" : logged.back());
  }
  // Wrong-sized arrays become three zeros before reading.
  auto* hole = Get<Skill::SpaceHoleSkill>("space_hole");
  // One array is too short and the other empty. Index 2 is valid again only because ReadSkillData
  // resizes them first; the 16 is the cooldown that the first test expects for space_hole at level
  // 2.
  hole->price = {1};
  hole->cooldown.clear();
  hole->ReadSkillData();
  EXPECT_EQ(hole->price.size(), 3u);
  EXPECT_FLOAT_EQ(hole->cooldown[2], 16);
}

TEST_F(SkillTablesTest, AStorageTheSkillsJoinedReadsTheirTablesInItsFullLoad) {
  auto* berserk = Get<Skill::BerserkSkill>("berserk");
  ASSERT_NE(berserk, nullptr);
  // Wipes what an earlier load left behind, so that the values checked at the end can come from
  // nowhere but LoadData. The storage is a local one, yet it fills this same berserk object,
  // because the catalog hands out shared skills.
  berserk->damageAmount = {0, 0, 0};
  berserk->priceCached.clear();
  DataStorage startup;
  Skill::TowerSkillCatalog::RegisterWith(startup);
  Skill::TowerSkillCatalog::RegisterWith(startup);  // listed once
  EXPECT_EQ(startup.skillData.size(), 19u);
  startup.LoadData();
  EXPECT_FLOAT_EQ(berserk->damageAmount[1], 0.45f);
  // The load must also refill the price cache emptied above, not just the columns.
  EXPECT_EQ(berserk->priceCached, berserk->price);
}

TEST_F(SkillTablesTest, TheSelfCastSkillsActOnTheirCaster) {
  Walker& soldier = Enemy({0, 0, 0});
  soldier.maxHealth = 200;
  soldier.Init();
  // Lowered after Init, so that the start of 50 holds whatever Init does to the health.
  soldier.health = 50;
  auto* heal = Get<Skill::SelfHealingSkill>("self_healing");
  // Level 1 heals 100, from 50 to 150. The level 2 cast then has room for 50 more before it meets
  // the maximum of 200.
  heal->PlaySkill(1, &soldier);
  EXPECT_FLOAT_EQ(soldier.health, 150);
  heal->PlaySkill(2, &soldier);
  EXPECT_FLOAT_EQ(soldier.health, 200);  // never past the maximum
  // Without an effect pool nothing breaks.
  Get<Skill::BerserkSkill>("berserk")->PlaySkill(0, &soldier);
  Get<Skill::DefenseUpSkill>("defense_up")->PlaySkill(0, &soldier);
  // A null caster must be tolerated as well. These three casts have nothing to compare; they pass
  // by returning.
  Get<Skill::BerserkSkill>("berserk")->PlaySkill(0, nullptr);
}

}  // namespace
}  // namespace towers_test
