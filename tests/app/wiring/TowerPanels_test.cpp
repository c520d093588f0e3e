// The tower panels against the tower tables: for every tower kind and level,
// the info panel of its preview (build, upgrade, both branches) and the unit
// panel of the built tower show the table's numbers in their rows, the
// damage pictured by its kind, and only one of the two panels shows at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WiringBattle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/ui/Instruction.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"

namespace {

using Row = std::map<std::string, float>;

// The rows of a tower table by its header (notes left out), level 0 first.
std::vector<Row> ReadTable(const std::string& name) {
  std::ifstream in(std::string(TD_DATA_DIR) + "/config/tables/" + name + ".csv");
  std::vector<std::string> header;
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == ';') continue;
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, ';');) cells.push_back(cell);
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row row;
    for (size_t i = 0; i < cells.size() && i < header.size(); ++i) row[header[i]] = std::stof(cells[i]);
    rows.push_back(row);
  }
  return rows;
}

std::string Whole(float v) { return std::to_string(std::lround(v)); }
std::string Span(float low, float high) { return Whole(low) + " - " + Whole(high); }

class TowerPanelsTest : public WiringBattle {
 protected:
  void SetUp() override {
    LoadCampaign(0);
    Gameplay::GameData::Instance().listLock.clear();
    Gameplay::GameData::Instance().SetGold(100000);
    points = PointsByLane();
    panel = Gameplay::Instruction::Instance;
    ui = Gameplay::UIManager::Instance;
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(points.size(), 2u);
  }
  static bool Shown(const engine::Handle<engine::GameObject>& row) { return row && row->activeSelf(); }
  static std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
  static bool IsTest() { return LockScene::Instance && LockScene::Instance->IsTest; }
  static std::string RangeWord(float v) {
    if (!IsTest()) return DescriptionUtils::GetRangeText(v);
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
  }
  static std::string SpeedWord(float v) {
    if (!IsTest()) return DescriptionUtils::GetAttackSpeedText(v);
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
  }
  static std::string DamagePicture(bool magic) {
    return magic ? "UI/Battle/stat_magic_damage" : "UI/Battle/stat_damage";
  }

  // The info panel of a preview against a table row.
  void ExpectPreview(const Row& t, bool barracks, const std::string& where) {
    SCOPED_TRACE(where + " preview");
    ASSERT_TRUE(panel->IsShown());
    EXPECT_FALSE(ui->unitInfo->activeSelf()) << "two panels at once";
    EXPECT_FALSE(Text(panel->title).empty());
    EXPECT_TRUE(Shown(panel->damage) && Shown(panel->speed) && Shown(panel->range));
    EXPECT_EQ(Shown(panel->health), barracks);
    EXPECT_EQ(Shown(panel->armor), barracks);
    EXPECT_EQ(Shown(panel->resist), barracks);
    EXPECT_EQ(Text(panel->rangeText), RangeWord(t.at("attack_range")));
    EXPECT_EQ(Text(panel->speedText), SpeedWord(t.at("attack_speed")));
    if (barracks) {
      EXPECT_EQ(Text(panel->damageText), Span(t.at("min_damage"), t.at("max_damage")));
      EXPECT_EQ(Text(panel->healthText), Whole(t.at("health")));
      EXPECT_EQ(Text(panel->armorText), Whole(t.at("armor")));
      EXPECT_EQ(Text(panel->resistText), Whole(t.at("resistance")));
      EXPECT_EQ(panel->damageIcon->spritePath(), DamagePicture(t.at("damage_type") == 1));
    } else {
      EXPECT_EQ(Text(panel->damageText), Span(t.at("min_ranged_damage"), t.at("max_ranged_damage")));
      EXPECT_EQ(panel->damageIcon->spritePath(), DamagePicture(t.at("ranged_damage_type") == 1));
    }
  }
  // The unit panel of the built tower (its menu open, no preview yet) against a table row.
  void ExpectBuilt(const Row& t, bool barracks, const std::string& where) {
    SCOPED_TRACE(where + " built");
    EXPECT_FALSE(panel->IsShown());
    ASSERT_TRUE(ui->unitInfo->activeSelf());
    EXPECT_EQ(Text(ui->rangeText), RangeWord(t.at("attack_range")));
    EXPECT_EQ(Text(ui->attackSpeedText), SpeedWord(t.at("attack_speed")));
    EXPECT_EQ(Shown(ui->health), barracks);
    EXPECT_EQ(Shown(ui->armor), barracks);
    EXPECT_EQ(Shown(ui->magicArmor), barracks);
    if (barracks) {
      // Its soldier at full strength, and the soldiers' blows.
      EXPECT_EQ(Text(ui->healthText), Whole(t.at("health")));
      EXPECT_EQ(Text(ui->armorText), Whole(t.at("armor")));
      EXPECT_EQ(Text(ui->magicArmorText), Whole(t.at("resistance")));
      ASSERT_TRUE(Shown(ui->damage));
      EXPECT_FALSE(Shown(ui->magicDamage));
      EXPECT_EQ(Text(ui->damageText), Span(t.at("min_damage"), t.at("max_damage")));
      EXPECT_EQ(ui->damageIcon->spritePath(), DamagePicture(t.at("damage_type") == 1));
    } else {
      // Its shots only: no empty close-combat row.
      EXPECT_FALSE(Shown(ui->damage));
      ASSERT_TRUE(Shown(ui->magicDamage));
      EXPECT_EQ(Text(ui->magicDamageText), Span(t.at("min_ranged_damage"), t.at("max_ranged_damage")));
      EXPECT_EQ(ui->magicDamageIcon->spritePath(), DamagePicture(t.at("ranged_damage_type") == 1));
    }
  }
  void CloseMenu() { Tap({640, 420}); }

  std::vector<Gameplay::TowerPointController*> points;
  Gameplay::Instruction* panel = nullptr;
  Gameplay::UIManager* ui = nullptr;
};

TEST_F(TowerPanelsTest, EveryKindAndLevelShowsItsTableRowInBothPanels) {
  const struct {
    const char* table;
    bool barracks;
  } kinds[] = {{"tower_archer", false}, {"tower_barrack", true}, {"tower_mage", false}, {"tower_golem", false}};
  for (int kind = 0; kind < 4; ++kind) {
    const std::vector<Row> rows = ReadTable(kinds[kind].table);
    ASSERT_EQ(rows.size(), 5u) << kinds[kind].table;
    const bool barracks = kinds[kind].barracks;
    const std::string name = kinds[kind].table;
    // Point A climbs to branch 0, point B to branch 1; both are sold for the next kind.
    Gameplay::TowerPointController& a = *points[0];
    Gameplay::TowerPointController& b = *points[1];
    TapPoint(a);
    TapSlot(static_cast<size_t>(kind));
    ExpectPreview(rows[0], barracks, name + " level 0");
    TapSlot(static_cast<size_t>(kind));
    for (int level = 1; level <= 2; ++level) {
      TapPoint(a);
      ExpectBuilt(rows[static_cast<size_t>(level - 1)], barracks, name + " level " + std::to_string(level - 1));
      TapSlot(4);
      ExpectPreview(rows[static_cast<size_t>(level)], barracks, name + " level " + std::to_string(level));
      TapSlot(4);
    }
    TapPoint(a);
    ExpectBuilt(rows[2], barracks, name + " level 2");
    TapSlot(1);
    ExpectPreview(rows[4], barracks, name + " level 3 branch 1");
    TapSlot(0);
    ExpectPreview(rows[3], barracks, name + " level 3 branch 0");
    TapSlot(0);
    TapPoint(a);
    ExpectBuilt(rows[3], barracks, name + " level 3 branch 0");
    CloseMenu();

    TapPoint(b);
    TapSlot(static_cast<size_t>(kind));
    TapSlot(static_cast<size_t>(kind));
    for (int level = 1; level <= 2; ++level) {
      TapPoint(b);
      TapSlot(4);
      TapSlot(4);
    }
    TapPoint(b);
    TapSlot(1);
    TapSlot(1);
    TapPoint(b);
    ExpectBuilt(rows[4], barracks, name + " level 3 branch 1");
    // A skill's preview covers the tower's panel; the sale's first tap drops it and the tower's is back.
    TapSlot(0);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(ui->unitInfo->activeSelf());
    TapSlot(5);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(ui->unitInfo->activeSelf());
    TapSlot(5);
    TapPoint(a);
    TapSlot(5);
    TapSlot(5);
    ASSERT_EQ(a.myTower, nullptr);
    ASSERT_EQ(b.myTower, nullptr);
  }
}

}  // namespace
