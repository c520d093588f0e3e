// The VIP rules over small tables: levels from points and thresholds of
// levels, bonuses of a kind at the player's level, the reduction's floor at
// 0, the level that never falls, and the bonuses reaching the battle and the
// hero stats through the profile's hooks.
#include <limits>

#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/config/meta/ShopData.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Money.h"
#include "game/shop/vip/VipService.h"

namespace {

using LocalData::VipBuffItemData;
using LocalData::VipItemData;

class VipRulesTest : public ProfileTest {
 protected:
  VipRulesTest() {
    Load();
    ProfileHooks::vip = &VipService::Instance();
  }

  // One level per price, each with the buff ids listed; buffs as "ratio;type;value;reduce" lines.
  static void SetTables(const std::vector<float>& prices, const std::vector<std::vector<int>>& levelBuffs,
                        const std::string& buffs) {
    std::vector<std::shared_ptr<VipBuffItemData>> buffRows;
    for (const TableRow& row : Rows("id;quantity;type;is_ratio;buff_type;value;is_redure\n" + buffs)) {
      auto buff = std::make_shared<VipBuffItemData>();
      buff->ParseData(row);
      buffRows.push_back(buff);
    }
    std::vector<std::shared_ptr<VipItemData>> levels;
    for (size_t i = 0; i < prices.size(); ++i) {
      auto level = std::make_shared<VipItemData>();
      level->buffsId = i < levelBuffs.size() ? levelBuffs[i] : std::vector<int>{};
      auto price = std::make_shared<LocalData::ShopItemData>();
      price->price = prices[i];
      level->SetPriceItem(price);
      levels.push_back(level);
    }
    Data::BaseData& store = Data::BaseData::Instance();
    store.SetLocalData(MakeLocalTable(buffRows), LocalDataType::VipBuffItem);
    store.SetLocalData(MakeLocalTable(levels), LocalDataType::VipItem);
  }
  void SetLevel(float level) {
    User().MoneyData().SetVip(level);
  }
  const VipService& Rules() { return VipService::Instance(); }
};

TEST_F(VipRulesTest, LevelsAndThresholdsWalkTheRows) {
  SetTables({0, 100, 500, 1000}, {}, "");
  const struct {
    float points, level;
  } levels[] = {{0, 0}, {99, 0}, {100, 1}, {499.5f, 1}, {500, 2}, {999, 2}, {1000, 3}, {1e9f, 3}, {-5, 0}};
  for (const auto& c : levels) EXPECT_EQ(Rules().GetVip(c.points), c.level) << c.points;
  const struct {
    float level, points;
  } thresholds[] = {{0, 0}, {1, 100}, {2, 500}, {3, 1000}, {4, 1000}, {1.5f, 100}, {2.99f, 500}, {-1, 0}, {-0.5f, 0}};
  for (const auto& c : thresholds) EXPECT_EQ(Rules().GetVipPoint(c.level), c.points) << c.level;

  // Odd tables: none, one row, and rows that do not rise (the walks' own answers).
  SetTables({}, {}, "");
  EXPECT_EQ(Rules().GetVip(5000), 0);
  EXPECT_EQ(Rules().GetVipPoint(3), 0);
  SetTables({50}, {}, "");
  EXPECT_EQ(Rules().GetVip(10), 0);
  EXPECT_EQ(Rules().GetVip(60), 0);
  EXPECT_EQ(Rules().GetVipPoint(7), 50);
  SetTables({0, 500, 100}, {}, "");
  EXPECT_EQ(Rules().GetVip(200), 2);  // walked from the last row: the first not above the points
  EXPECT_EQ(Rules().GetVip(600), 2);
}

TEST_F(VipRulesTest, BonusesOfAKindAtThePlayersLevel) {
  // Buff rows: 0 campaign gems +10 %, 1 revive -2 s, 2 power item price -10 %, 3 gems flat +3,
  // 4 campaign gems +50 % (a second row of the same kind), 5 an unknown kind, 6 hero price flat -500.
  SetTables({0, 100, 200, 300}, {{}, {0, 1, 4}, {3, 2, 5}, {6}},
            "0;0;30;1;2;10;0\n1;0;30;0;5;2;1\n2;0;30;1;6;10;1\n3;0;30;0;2;3;0\n4;0;30;1;2;50;0\n5;0;30;0;44;1;0\n"
            "6;0;30;0;0;500;1\n");
  struct Case {
    float level;
    float base;
    VipBuffType type;
    float expected;
  };
  const Case cases[] = {
      {0, 200, VipBuffType::BonusCampaignGem, 200},        // level 0 has no bonus
      {1, 200, VipBuffType::BonusCampaignGem, 220},        // ratio 10 on 200; the second row of the kind ignored
      {2, 200, VipBuffType::RedurePriceBuyPowerItem, 180}, // ratio 10 reduces
      {2, 0, VipBuffType::BonusCampaignGem, 3},            // flat 3 on 0
      {2, 50, VipBuffType::BonusTournamentEnergyNewDay, 50},  // no row of the kind
      {3, 120, VipBuffType::ReduceUpgradeHero, 0},         // a reduction above the base stops at 0
      {9, 120, VipBuffType::ReduceUpgradeHero, 120},       // a level without a row
      {1.5f, 200, VipBuffType::BonusCampaignGem, 203},     // 1.5 rounds half to even: level 2, flat +3
      {2.5f, 200, VipBuffType::BonusCampaignGem, 203},     // 2.5 rounds to 2 too
  };
  for (const Case& c : cases) {
    SetLevel(c.level);
    EXPECT_FLOAT_EQ(Rules().GetValueBonus(c.base, c.type), c.expected) << c.level << " " << static_cast<int>(c.type);
  }
  EXPECT_FLOAT_EQ(VipService::SetValue(200, 0.1f, true, false), 220);
  EXPECT_FLOAT_EQ(VipService::SetValue(200, 0.1f, true, true), 180);
  EXPECT_FLOAT_EQ(VipService::SetValue(0, 3, false, false), 3);
  EXPECT_FLOAT_EQ(VipService::SetValue(40, 100, false, true), 0);
  EXPECT_FLOAT_EQ(VipService::SetValue(40, 1.5f, true, true), 0);  // a 150 % reduction
  EXPECT_FLOAT_EQ(VipService::SetValue(-7, 3, false, true), -7);   // a base already below 0 stays
  // Charging a reduced price never pays the player.
  SetLevel(3);
  const float gems = User().MoneyData().Gem();
  const float price = Rules().GetValueBonus(120, VipBuffType::ReduceUpgradeHero);
  User().MoneyData().SetGem(gems - price);
  EXPECT_LE(User().MoneyData().Gem(), gems);

  SetLevel(1);
  EXPECT_FLOAT_EQ(Rules().GetRespawnTimeReduce(), 2);
  SetLevel(2);
  EXPECT_FLOAT_EQ(Rules().GetRespawnTimeReduce(), 0);
  EXPECT_EQ(VipService::BuffTextKey(7), "mainmenu/vip_bonus_crystal_buyshop");
  EXPECT_EQ(VipService::BuffTextKey(8), "mainmenu/vip_bonus_gem_buyshop");
  EXPECT_EQ(VipService::BuffTextKey(44), "");
}

TEST_F(VipRulesTest, TheLevelNeverFallsAndTheBonusesReachTheirUsers) {
  SetTables({0, 100, 500}, {{}, {0, 1}, {0, 1}}, "0;0;30;1;2;10;0\n1;0;30;0;5;2;1\n");
  Data::Money& money = User().MoneyData();
  int changes = 0;
  EventManager::OnNewVipChange.Add(
      Delegate<>(static_cast<const void*>(&changes), MethodId::Named("count"), [&changes] { ++changes; }));
  money.SetVipPoint(550);
  EXPECT_EQ(money.VipCurrent(), 2);
  EXPECT_EQ(changes, 1);
  money.SetVipPoint(120);  // fewer points than the level's: the points are raised, the level stays
  EXPECT_EQ(money.VipCurrent(), 2);
  EXPECT_EQ(money.VipPoint(), 500);
  EXPECT_EQ(changes, 1);
  // The battle's gems and the hero stats' revive bonus read the rules through the hooks.
  Gameplay::PlayerBattleProfile battle;
  EXPECT_FLOAT_EQ(battle.VipGemBonus(20), 22);
  ProfileServices::Install();
  ASSERT_NE(ConfigHooks::heroStats, nullptr);
  EXPECT_FLOAT_EQ(ConfigHooks::heroStats->RespawnTimeBonusFromVip(), 2);
}

}  // namespace
