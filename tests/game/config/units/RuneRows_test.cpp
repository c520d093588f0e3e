/*
 * Checks how rune rows are loaded, priced and turned into hero stats. Part of the tests load the
 * manifest and ask the stored rows for bonuses, prices and chances; the equip cases build a single
 * row from an inline table and apply it to a stat layer. Stats are kept in separate layers, base
 * and runes, so a rune can read the base while it writes to the rune layer. A rune's kind is also
 * its position in the list of stat tables, which is why an empty table still has to take up a
 * place.
 */
#include "game/config/units/RuneRows.h"

#include "UnitTestSupport.h"
#include "game/config/units/HeroData.h"
#include "game/config/loading/UnitLoaders.h"

namespace {

using namespace LocalData;

constexpr std::string_view kManifest = R"({"loaders": [
    {"loader": "RuneDataLoader", "assets": {
        "runeCompose": "units/rune_price.csv", "runeSummon": "units/rune_summon.csv",
        "runeEnhance": "units/rune_enhance.csv",
        "runesData": ["units/rune_power.csv", "units/rune_guard.csv", "units/rune_empty.csv",
                      "units/rune_vitality.csv"]}}]})";

class RuneLoaderTest : public UnitConfigTest {
 protected:
  // The cast inside GetLocalData is to the common rune class; tests that need the concrete kind
  // cast the result further.
  std::shared_ptr<RuneItemData> Kind(int kind) {
    return Store().GetLocalData<RuneItemData>(LocalDataType::RuneItem, kind);
  }
};

TEST_F(RuneLoaderTest, AKindWithoutDataKeepsItsPositionSoLaterKindsKeepTheirStats) {
  Load(kManifest);
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::RuneItem), 4);
  EXPECT_TRUE(Logged("rune kind 2 gives no bonus", engine::LogLevel::Error));
  // The row for the empty table still has the class of its own kind, so code that depends on the
  // kind keeps working.
  EXPECT_NE(std::dynamic_pointer_cast<RuneEndureItemData>(Kind(2)), nullptr);
  // The bonus list is not empty here: it holds an entry with value 0, so reading front is valid.
  EXPECT_FLOAT_EQ(Kind(2)->GetBonus(0, 0).front().value, 0.0f);
  auto vitality = std::dynamic_pointer_cast<RuneVitalityItemData>(Kind(3));
  ASSERT_NE(vitality, nullptr);
  EXPECT_FLOAT_EQ(vitality->GetBonus(1, 0).front().value, 200.0f);
  EXPECT_EQ(vitality->GetBonus(1, 0).front().type, RuneValueType::HP);
}

TEST_F(RuneLoaderTest, ValuesGrowPerLevelAndPricesComeFromTheSharedRows) {
  Load(kManifest);
  auto power = Kind(0);
  EXPECT_FLOAT_EQ(power->GetValueFromLevel(100, 0), 100.0f);
  // Growth compounds by 10 % per level: 100 * 1.1 * 1.1 * 1.1 = 133.1, whereas simple addition
  // would give 130.
  EXPECT_FLOAT_EQ(power->GetValueFromLevel(100, 3), 133.1f);
  EXPECT_FLOAT_EQ(power->GetBonus(0, 3).front().value, 133.1f);
  EXPECT_FLOAT_EQ(power->GetBonus(9, 0).front().value, 0.0f);  // a star the list lacks
  // Two kinds return the same price object, so a change made through one kind would show in the
  // other.
  EXPECT_EQ(power->GetRuneCompose(0), Kind(1)->GetRuneCompose(0));

  auto sell = power->GetSellReward(0, 5);
  EXPECT_EQ(sell->Id(), 0);
  EXPECT_EQ(sell->Quantity(), 25);
  EXPECT_EQ(sell->GetItemType(), ItemType::Crystal);
  // Watch the sign: compose and unequip costs come back negative, while sell rewards and enhance
  // prices are positive. Code that adds these to a balance must know which it has.
  EXPECT_EQ(power->GetComposeSpentItem(1)->Quantity(), -20);
  EXPECT_EQ(power->GetComposeSpentItem(2), nullptr);  // a row without a compose cell is not free
  EXPECT_NE(power->GetRuneCompose(2), nullptr);
  // Null means that the action has no price row entry, which differs from a price of 0.
  EXPECT_EQ(power->GetUnEquipRequireItem(1), nullptr);
  EXPECT_EQ(power->GetUnEquipRequireItem(0)->Quantity(), -5);
  EXPECT_EQ(power->GetSellReward(3, 0), nullptr);

  auto spent = power->GetEnhanceSpentItem(2, 1);
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[0]->Quantity(), 6);
  EXPECT_EQ(spent[0]->GetItemType(), ItemType::Gem);
  EXPECT_EQ(spent[1]->Quantity(), 0);  // no crystal price for star 2
  EXPECT_EQ(spent[1]->GetItemType(), ItemType::Crystal);
  // A level without a price gives an empty list, so callers must check the size before indexing
  // gem and crystal.
  EXPECT_TRUE(power->GetEnhanceSpentItem(0, 2).empty());
  EXPECT_FLOAT_EQ(power->GetChanceRate(1), 80.0f);
  EXPECT_FLOAT_EQ(power->GetChanceRate(2), 0.0f);
}

TEST_F(RuneLoaderTest, ChestRowsPriceOpeningsAndBagExpansions) {
  Load(kManifest);
  auto single = Store().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->Rates(), (std::vector<float>{50, 30, 15, 5}));
  EXPECT_EQ(single->SummonSpent()->Quantity(), 50);
  EXPECT_EQ(single->ItemChange()->GetItemType(), ItemType::RuneKeyOpen);
  EXPECT_EQ(single->ItemUnlockSet5()->Quantity(), 0);
  // The getter hands out a separate item. Setting its quantity to 1 must leave the row's own 100
  // untouched, or one caller could alter the price for the rest.
  auto copy = single->ItemUnlockSet3();
  copy->SetQuantity(1);
  EXPECT_EQ(single->ItemUnlockSet3()->Quantity(), 100);

  EXPECT_EQ(single->GetExpandSpentItem(60)->Quantity(), -140);  // two expansions of 5 already bought
  EXPECT_EQ(single->GetExpandSpentItem(50)->Quantity(), -100);
  // A bag smaller than 50 pays the base price. Counting expansions below 50 would give a negative
  // count and a price under 100.
  EXPECT_EQ(single->GetExpandSpentItem(20)->Quantity(), -100);
  auto multiple = Store().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 1);
  EXPECT_EQ(multiple->GetExpandSpentItem(60), nullptr);
}

// One equip example: a table with a header and one data row, the stat already gathered from
// earlier runes, and the total expected afterwards.
struct EquipCase {
  const char* name;
  const char* table;  // one kind row
  int kind;
  float runeSoFar;  // the rune layer's stat before this rune
  float expected;
};

class RuneEquipTest : public UnitConfigTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(RuneEquipTest, AddsTheValueByTheKindsRule) {
  const EquipCase& c = GetParam();
  RuneItemDataRef row = InitRuneData(c.kind, Rows(c.table).front());
  BaseHeroData hero;
  BaseHeroCacheData base;
  base.SetArmor(50);
  base.SetCritChance(0.1f);
  base.SetAttackSpeed(1.5f);
  BaseHeroCacheData runes;
  // Has to match the stat column used in the case's table. Kinds other than 1 and 5 are read as
  // attack speed, so a case for a new stat needs a branch here.
  const HeroStat stat = c.kind == 1 ? HeroStat::Armor : c.kind == 5 ? HeroStat::CritChance : HeroStat::AttackSpeed;
  runes.Set(stat, c.runeSoFar);
  row->Equip(hero, base, runes, WornRune{c.kind, 0, 0});
  EXPECT_FLOAT_EQ(runes.Get(stat), c.expected);
}

// With base armour 50, a ratio of 0.1 on a layer holding 2 gives 2 + 0.1 * 50 = 7. The crit case
// uses 0.1 + 0.2 * (0.1 + 0.1) = 0.14. The attack speed case adds 0.2 as it is, although its table
// asks for the base; scaling by 1.5 would give 0.3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RuneEquipTest,
    ::testing::Values(
        EquipCase{"FlatValue", "id;is_ratio;is_apply_base;armor_0\n1;0;1;10\n", 1, 0, 10},
        EquipCase{"FractionOfTheBaseStat", "id;is_ratio;is_apply_base;armor_0\n1;1;1;0.1\n", 1, 2, 7},
        EquipCase{"FractionNotOnTheBaseIsAdded", "id;is_ratio;is_apply_base;armor_0\n1;1;0;0.1\n", 1, 0, 0.1f},
        // a percent column: 20 -> 0.2 of (rune so far + base)
        EquipCase{"FatalOnTheSummedStat", "id;is_ratio;is_apply_base;crit_chance_0\n5;1;1;20\n", 5, 0.1f, 0.14f},
        EquipCase{"ViolentAlwaysAdds", "id;is_ratio;is_apply_base;attack_speed_0\n4;1;1;20\n", 4, 0, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuneLoaderTest, SetBonusesCountFullGroupsPerKind) {
  Load(kManifest);
  // The first number is the kind. Runes of kind 0 differ in their second number and are not
  // adjacent, yet count as one group: 5 / 2 gives two full sets with one rune left over.
  const std::vector<WornRune> worn = {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 2, 0}};
  auto bonuses = RuneItemData::GetRunesBonus(worn);
  ASSERT_EQ(bonuses.size(), 2u);  // five power runes with two per set; one vitality rune
  EXPECT_EQ(bonuses[0]->Id(), 0);

  BaseHeroData hero;
  BaseHeroCacheData base;
  base.SetMaxDamage(30);
  BaseHeroCacheData set;
  bonuses[0]->AddSetBonus(hero, base, set);
  EXPECT_FLOAT_EQ(set.MaxDamage(), 3.0f);  // 10 % of the base

  RuneItemDataRef immortality =
      InitRuneData(8, Rows("id;hp_regent_bonus_chance;respawn_time_bonus_change\n8;20;2\n").front());
  auto bonus = immortality->GetBonusSet();
  ASSERT_EQ(bonus.size(), 2u);
  // The chance column is a percentage, so 20 becomes the ratio 0.2, while the respawn column stays
  // the plain amount 2.
  EXPECT_FLOAT_EQ(bonus[0].value, 0.2f);
  EXPECT_TRUE(bonus[0].isRatio);
  EXPECT_FLOAT_EQ(bonus[1].value, 2.0f);
  EXPECT_FALSE(bonus[1].isRatio);
  EXPECT_TRUE(Kind(0)->GetBonusSet().front().isRatio);
}

}  // namespace
