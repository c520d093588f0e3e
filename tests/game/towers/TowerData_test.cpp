// Every shipped tower template loads, takes its row and builds; the pool's
// life cycle; the prices the rows and the research give; the voice picker.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "TowerFixture.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/RandomUtils.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/skills/TowerSkills.h"

namespace towers_test {
namespace {

// Each test gets its own fixture, with its own engine, pool and log, so templates altered by one
// test are not seen by the next.
class TowerDataTest : public TowerFixture {};

TEST_F(TowerDataTest, EveryTemplateOfTheCatalogLoadsTakesItsRowAndBuilds) {
  ASSERT_NE(assets, nullptr);
  // AllTowers returns the templates themselves, not built towers. The loop reads them and then has
  // the pool build one tower of each id, level and branch.
  const std::vector<BaseTower*> all = assets->AllTowers();
  EXPECT_EQ(all.size(), 21u);  // archer, barracks, mage and golem five each, and the elf sentinel
  for (BaseTower* tmpl : all) {
    SCOPED_TRACE(tmpl->gameObject().name());
    EXPECT_GT(tmpl->cost, 0);
    EXPECT_GT(tmpl->sellValue, 0);
    if (tmpl->id != static_cast<int>(TowerType::Barrack)) {  // the troop fights, not the tower
      EXPECT_GT(tmpl->maxAttackRange, 0);
      EXPECT_GT(tmpl->maxRangedDamage, 0);
    }
    // A template sits on layer 0 and the tower built from it on kBuiltLayer, so the layer tells
    // the two apart. The second half is checked after Build.
    EXPECT_EQ(tmpl->gameObject().layer(), 0);
    for (const Skill::Skills& slot : tmpl->mySkills) EXPECT_NE(slot.skill, nullptr);
    // Two skill slots belong to the level 3 towers and to the elf barracks, which has no level 3.
    // Other towers must have an empty list, and the loop above rejects a slot without a skill.
    EXPECT_EQ(tmpl->mySkills.size(), tmpl->level == 3 || tmpl->id == static_cast<int>(TowerType::ElfBarrack) ? 2u : 0u);
    BaseTower* built = Build(tmpl->id, tmpl->level, tmpl->branch);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, tmpl);
    EXPECT_TRUE(built->canAttack);
    EXPECT_EQ(built->gameObject().layer(), BaseTower::kBuiltLayer);
    EXPECT_EQ(built->cost, tmpl->cost);
    EXPECT_EQ(built->GetUnitTagKey(), "tower/tower_tag_" + std::to_string(tmpl->id));
    // Level and branch are added up in the name key, so both level 3 branches get a key of their
    // own: id 0, level 3, branch 1 reads tower/tower_name_0_4.
    EXPECT_EQ(built->myName, LocalizeUtils::GetText("tower/tower_name_" + std::to_string(tmpl->id) + "_" +
                                                    std::to_string(tmpl->level + tmpl->branch)));
    // The check above uses the same lookup on both sides, so it would also hold if both gave back
    // the bare key. This one asks for a real text.
    EXPECT_EQ(built->myName.find("tower/"), std::string::npos) << built->myName;
  }
  // Every file below Towers/ loads without a complaint (unknown types, bad fields).
  const size_t before = logged.size();
  // The stem drops folder and extension, which leaves the path form the catalog uses, such as
  // Towers/tower_0_0_0. The iterator does not go into subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TD_DATA_DIR) / "templates/Towers"))
    EXPECT_NE(engine().templates().Load("Towers/" + entry.path().stem().string()), nullptr) << entry.path();
  // Warnings from the builds above are already in the count, so only new lines make a difference
  // here. The last line is printed to show what was logged.
  EXPECT_EQ(logged.size(), before) << (logged.empty() ? "" : logged.back());
  // Unlike the count above, this looks through the whole log since the fixture was set up, so it
  // covers the catalog's own loading too.
  EXPECT_EQ(Logged("Unknown"), 0);
}

// Compared with the rows and tables as shipped, whatever their numbers.
TEST_F(TowerDataTest, PricesComeFromTheRowsAndTheSkillTables) {
  BaseTower* archer = pool->Template(0, 0, 0);
  ASSERT_NE(archer, nullptr);
  // Row 0 of the archer table belongs to the template with id 0, level 0 and branch 0.
  auto row = Data::BaseData::Instance().GetLocalData<ArcherTowerData>(LocalDataType::Archer, 0);
  ASSERT_NE(row, nullptr);
  // A zero cost in the row would let a template that was never filled pass the comparison below.
  ASSERT_GT(row->cost, 0);
  EXPECT_EQ(archer->cost, row->cost);
  EXPECT_EQ(archer->sellValue, row->sellCost);
  EXPECT_EQ(archer->GetID(), 0);
  // The three ids checked here fit id * 5 + level + branch: 0 * 5 + 3 + 1 = 4 and 3 * 5 + 0 + 0 =
  // 15. Five numbers per family match the five templates each has.
  EXPECT_EQ(pool->Template(0, 3, 1)->GetID(), 4);
  EXPECT_EQ(pool->Template(3, 0, 0)->GetID(), 15);
  // The level-2 towers upgrade along both branches.
  EXPECT_EQ(pool->Template(0, 2, 0)->NextLevelTowers().size(), 2u);
  EXPECT_EQ(pool->Template(2, 2, 0)->NextLevelTowers().size(), 2u);
  EXPECT_EQ(pool->Template(3, 2, 0)->NextLevelTowers().size(), 2u);
  // Skill tables: the combo shot's three rows, as its table file has them.
  auto* combo = pool->Template(0, 3, 0)->SkillOf<Skill::ComboShotSkill>(1);
  ASSERT_NE(combo, nullptr);
  // The table is opened again from disk and parsed here, so the expected numbers come from the
  // file and not from the skill under test.
  std::ifstream file(std::filesystem::path(TD_DATA_DIR) / combo->skillData);
  ASSERT_TRUE(file) << combo->skillData;
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const TableRows rows = CSVReader::Read(std::string_view(text), combo->skillData);
  // The loop indexes rows 0 to 2, so a shorter table has to stop the test here.
  ASSERT_GE(rows.size(), 3u);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    const TableRow& r = rows[static_cast<size_t>(level)];
    // All three cells are dereferenced below, so a missing or unreadable one must end the test
    // first.
    ASSERT_TRUE(r.Float("cooldown") && r.Int("price") && r.Float("damage_per_shot"));
    EXPECT_FLOAT_EQ(combo->cooldown[level], *r.Float("cooldown"));
    EXPECT_EQ(combo->price[level], *r.Int("price"));
    EXPECT_FLOAT_EQ(combo->damagePerShot[level], *r.Float("damage_per_shot"));
    // The tower's own price lookup, by slot number and level, must agree with the skill's price
    // list.
    EXPECT_EQ(pool->Template(0, 3, 0)->SkillPrice(1, level), *r.Int("price"));
  }
  auto* smash = pool->Template(3, 3, 0)->SkillOf<Skill::GroundSmashSkill>(1);
  ASSERT_NE(smash, nullptr);
  EXPECT_LT(smash->weakenAmount[0], 1.0f);  // a percent column read as a fraction
  // The tooltip asks for levels 0 to 2; a poison rock shows its cooldown first.
  auto* poison = pool->Template(3, 3, 1)->SkillOf<Skill::PoisonRockSkill>(1);
  ASSERT_NE(poison, nullptr);
  EXPECT_FLOAT_EQ(poison->GetDetails(2).value, poison->cooldown[2]);
}

TEST_F(TowerDataTest, TheResearchCutIsAppliedFromTheCachedPricesSoItNeverCompounds) {
  BaseTower* high = pool->Template(0, 3, 0);
  Skill::BaseSkill* skill = high->SkillAt(1);
  // The cache is set by hand to get known numbers. The zero stands for a level without a price and
  // must stay zero after the cut.
  skill->priceCached = {105, 200, 0};
  high->CutSkillPrices(0.1f);
  high->CutSkillPrices(0.1f);
  // A cut of 0.1 takes 105 to 94.5, which ends as 95, and 200 to 180. Had the second call started
  // from the first result, 180 would have become 162.
  EXPECT_EQ(skill->price, (std::vector<int>{95, 180, 0}));
  // Reading the tables again keeps the first cache.
  skill->ReadPriceCached(std::vector<int>{1, 2, 3});
  EXPECT_EQ(skill->priceCached, (std::vector<int>{105, 200, 0}));
}

TEST_F(TowerDataTest, ABrokenSkillTableIsLoggedWithItsPlaceAndTheSkillKeepsItsValues) {
  auto* combo = pool->Template(0, 3, 0)->SkillOf<Skill::ComboShotSkill>(1);
  ASSERT_NE(combo, nullptr);
  // A copy, not a reference, since the skill's own vector is what a failed read might change.
  const std::vector<float> before = combo->damagePerShot;
  // A table text, and a fragment of the one log line it must cause.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"cooldown;price;duration;damage_per_shot\n1;2;3;4\n1;2;3;4\n", "three levels"},
      {"cooldown;price;duration\n1;2;3\n1;2;3\n1;2;3\n", "damage_per_shot"},
      {"cooldown;price;duration;damage_per_shot\n1;2;3;4\n1;2;x;4\n1;2;3;4\n", "duration"},
  };
  // The cases are a table one row short, a table without the damage column, and a cell that is no
  // number. In the last one the first row is good, so its damage of 4 must not be left behind when
  // the second row fails.
  for (const Case& c : cases) {
    // Clearing per case makes the count of one below refer to this table alone.
    logged.clear();
    EXPECT_FALSE(combo->ReadRows(CSVReader::Read(std::string_view(c.text), "test_combo"), "test_combo"));
    EXPECT_EQ(Logged(c.expected), 1) << c.text;
    EXPECT_EQ(combo->damagePerShot, before);
  }
}

TEST_F(TowerDataTest, ACatalogEntryThatDisagreesWithItsPathOrFamilyIsLeftOutAndAMissingRowChangesNothing) {
  // Level 1 stored under a level-2 path; an archer upgrading into a golem.
  engine().templates().LoadFromJson(
      "Towers/tower_0_2_1", R"({"name": "x", "components": [{"type": "ArcherTower", "id": 0, "level": 1}]})");
  engine().templates().LoadFromJson(
      "Towers/tower_0_1_1",
      R"({"name": "y", "components": [{"type": "ArcherTower", "id": 0, "level": 1, "branch": 1,
          "nextLevelTower": ["Towers/tower_3_2_0"]}]})");
  TowersAssets catalog;
  catalog.archerTower = {"Towers/tower_0_0_0", "Towers/tower_0_2_1", "Towers/tower_0_1_1", "Towers/nothing_here"};
  catalog.golemTower = {"Towers/tower_0_1_0"};  // an archer listed as a golem
  logged.clear();
  // Only tower_0_0_0 stays. The level 1 archer under the level 2 path, the archer whose next level
  // is a golem, and the path without a template drop out.
  EXPECT_EQ(catalog.GetAllPrefabArcher().size(), 1u);
  EXPECT_TRUE(catalog.GetallPrefabGolem().empty());
  // Three entries are dropped from the archer list and one from the golem list, each with its own
  // line.
  EXPECT_EQ(Logged("left out"), 4);

  BaseTower* archer = pool->Template(0, 1, 0);
  const int cost = archer->cost;
  // With the rows gone, InitData finds nothing to take for this archer. The template must keep its
  // earlier cost and log one line.
  Data::BaseData::Reset();
  archer->InitData();
  EXPECT_EQ(archer->cost, cost);
  EXPECT_EQ(Logged("no archer row"), 1);
}

TEST_F(TowerDataTest, ThePoolParksEachTowerUnderItsOwnKindAndHandsTheSameObjectBack) {
  BaseTower* first = pool->GetTower(0, 1, 0);
  ASSERT_NE(first, nullptr);
  int created = 0;
  // The address of created and the name "c" form the handler's identity, which Remove repeats
  // below with a null function. The lambda refers to a local variable, so it is taken off before
  // the test body ends.
  EventManager::TowerObjectCreated.Add(Delegate<BaseTower*>(&created, MethodId::Named("c"), [&](BaseTower*) { ++created; }));
  pool->PushTower(first);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(pool->Parked(0, 1, 0), 1u);
  EXPECT_EQ(pool->Peek(0, 1, 0), first);
  // The list holds one parked tower, so the same object comes back, active again, and no creation
  // event is raised.
  EXPECT_EQ(pool->GetTower(0, 1, 0), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(created, 0);
  // The first tower is out and its list is empty, so the pool has to make a second one. That is
  // the single creation counted below.
  EXPECT_NE(pool->GetTower(0, 1, 0), first);
  EXPECT_EQ(created, 1);
  EventManager::TowerObjectCreated.Remove(Delegate<BaseTower*>(&created, MethodId::Named("c"), nullptr));
  // Outside the lists: logged, deactivated, never handed out again.
  first->level = 7;
  pool->PushTower(first);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(Logged("no pool list"), 1);
  // No template (the elf barracks has one level only): none, logged.
  EXPECT_EQ(pool->GetTower(4, 1, 0), nullptr);
  EXPECT_EQ(Logged("no tower template"), 1);
}

TEST_F(TowerDataTest, AVoiceRequestNeverGivesTheLastClipAtRandomAndHonoursItsChance) {
  TowerSound sound;
  // With no clips there is nothing to choose, and -1 says so.
  EXPECT_EQ(sound.GetClipIndex(-1), -1);
  sound.Audios = {"a"};
  // A single clip is also the last one, yet it is given: leaving out the last applies to longer
  // lists.
  EXPECT_EQ(sound.GetClipIndex(-1), 0);
  sound.Audios = {"a", "b", "c"};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(sound.GetClipIndex(-1));
  // Of three clips only indexes 0 and 1 may turn up in 200 random draws, and both must.
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  // Asking for an index outright does reach the last clip.
  EXPECT_EQ(sound.GetClipIndex(2), 2);
  sound.ratio = 0;
  // A ratio of 0 refuses even an explicit request, and a refusal is -1, as with an empty list.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sound.GetClipIndex(2), -1);
  sound.ratio = 30;
  int given = 0;
  for (int i = 0; i < 2000; ++i) given += sound.GetClipIndex(2) == 2 ? 1 : 0;
  // A ratio of 30 means 30 percent, so about 600 of 2000 requests are granted. The limits lie 150
  // to either side, about seven standard deviations, so they hold without leaning on one
  // particular seed.
  EXPECT_GT(given, 450);
  EXPECT_LT(given, 750);
}

}  // namespace
}  // namespace towers_test
