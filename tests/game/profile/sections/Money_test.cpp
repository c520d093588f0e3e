// Currencies: spending announcements and the gem flow, price checks, the VIP
// level from points and from the server, and the upgrade reset when the
// stars no longer pay for the upgrades bought.
#include "ProfileTestSupport.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/units/ResearchData.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

namespace {

// VIP level n needs 100 x n points, up to level 10.
class StepVip final : public IVipRules {
 public:
  // Points are rounded down to whole levels, so 250 points give level 2 and 1000 or more give 10.
  float GetVip(float points) const override { return std::min(std::floor(points / 100), 10.0f); }
  float GetVipPoint(float level) const override { return std::min(level, 10.0f) * 100; }
  float GetValueBonus(float base, VipBuffType) const override { return base + 2; }
  float GetRespawnTimeBonusFromVip() const override { return 4; }
};

class MoneyTest : public ProfileTest {
 protected:
  MoneyTest() {
    // Loading comes before the subscriptions, so events raised by this first load are not
    // recorded.
    Load();
    EventManager::OnSpentGem.Add(this, &MoneyTest::OnGem);
    EventManager::OnSpentCrystal.Add(this, &MoneyTest::OnCrystal);
    EventManager::OnNewVipChange.Add(this, &MoneyTest::OnVip);
  }
  void OnGem(int value) { spentGems.push_back(value); }
  void OnCrystal(int value) { spentCrystals.push_back(value); }
  void OnVip() { ++vipChanges; }
  Data::Money& Money() { return User().MoneyData(); }
  std::vector<int> spentGems, spentCrystals;
  int vipChanges = 0;
  // Takes effect only in tests that point ProfileHooks::vip at it; the others run without VIP
  // rules.
  StepVip vip_;
};

TEST_F(MoneyTest, DropsAnnounceTheAmountSpentAndFeedTheGemFlow) {
  Data::AnalyticsData& flow = User().AnalyticData();
  Money().SetGem(100);
  // The flow totals are compared as differences, because the profile may already have counted gems
  // by this point.
  const float earned = flow.GemEarned, used = flow.GemUse;
  Money().SetGem(40);
  Money().SetGem(100);
  // Going from 100 to 40 announces 60 spent. The way back to 100 counts as earned and announces
  // nothing.
  EXPECT_EQ(spentGems, (std::vector<int>{60}));
  EXPECT_EQ(flow.GemUse - used, 60);
  EXPECT_EQ(flow.GemEarned - earned, 60);
  Money().SetCrystal(10);
  // Setting the starting amount can itself raise an event, so the list is emptied before the
  // change under test.
  spentCrystals.clear();
  Money().SetCrystal(7.5f);
  EXPECT_EQ(spentCrystals, (std::vector<int>{2}));  // 2.5 to even
}

TEST_F(MoneyTest, SpentAmountsRoundHalfToEven) {
  const struct {
    float from, to;
    int spent;
  } cases[] = {{10, 7.5f, 2}, {10, 6.5f, 4}, {10, 9.4f, 1}, {3e9f, 0, 2147483647}};
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while 0.6 is simply rounded
  // to 1. A drop of 3e9 doesn't fit an int and is announced as 2147483647.
  for (const auto& c : cases) {
    Money().SetGem(c.from);
    spentGems.clear();
    Money().SetGem(c.to);
    EXPECT_EQ(spentGems, (std::vector<int>{c.spent})) << c.from << " -> " << c.to;
  }
}

// Loading puts stored amounts in place of the defaults, which must not look like spending to the
// listeners.
TEST_F(MoneyTest, ReloadingRaisesNoSpentEvent) {
  Money().SetGem(500);
  Money().SaveData();
  spentGems.clear();
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_TRUE(spentGems.empty());
  EXPECT_EQ(User().MoneyData().Gem(), 500);
}

TEST_F(MoneyTest, PriceChecksByType) {
  const struct {
    ItemType type;
    int quantity;
    float held;
    bool ok;
  } cases[] = {
      {ItemType::Gem, -50, 50, true},       {ItemType::Gem, -50, 49.5f, false},  {ItemType::Crystal, -5, 5, true},
      {ItemType::Crystal, -6, 5, false},    {ItemType::RuneKeyOpen, -3, 3, true}, {ItemType::Rune, -1, 1e6f, false},
      {ItemType::Power, -1, 1e6f, false},
  };
  // Prices are negative quantities, and holding exactly the price is enough. All three currencies
  // get the same amount, so the outcome depends on the type alone; Rune and Power can't be paid
  // from here even with 1e6 held. Both overloads must agree.
  for (const auto& c : cases) {
    Money().SetGem(c.held);
    Money().SetCrystal(c.held);
    Money().SetRuneKeyNumber(c.held);
    LocalData::RewardItemData price(0, c.quantity, c.type);
    EXPECT_EQ(Money().CheckCanBuyItem(&price, false), c.ok) << static_cast<int>(c.type);
    EXPECT_EQ(Money().CheckCanBuyItem(Data::BaseItem(0, c.quantity, static_cast<int>(c.type))), c.ok);
  }
  EXPECT_FALSE(Money().CheckCanBuyItem(nullptr, true));
}

TEST_F(MoneyTest, NegativeStoredCurrenciesLoadAsZeroAndVipIsClamped) {
  // Negative gems and crystals become 0, and the stored VIP level 12 is cut to 10 even with no VIP
  // rules installed. "2" is true here, and the 7 rune keys are kept.
  store_.SetString("money", R"({"g":-5.0,"0":-1.0,"2":true,"1":7.0,"3":12.0})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Money().Gem(), 0);
  EXPECT_EQ(Money().Crystal(), 0);
  EXPECT_EQ(Money().RuneKeyNumber(), 7);
  EXPECT_EQ(Money().VipCurrent(), 10);
  EXPECT_TRUE(Money().IsVip());
}

TEST_F(MoneyTest, RuneKeysOfOlderProfilesStartAtTheBuildAmount) {
  // There is no "2" member, unlike in the test above, so the stored 50 keys are replaced by 3.
  store_.SetString("money", R"({"1":50.0})");
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_EQ(Money().RuneKeyNumber(), 3);
}

TEST_F(MoneyTest, VipFromPoints) {
  // The rules must be in place before points are set, since the level is derived from them at that
  // moment.
  ProfileHooks::vip = &vip_;
  Money().SetVipPoint(250);
  EXPECT_EQ(Money().VipCurrent(), 2);
  EXPECT_EQ(vipChanges, 1);
  Money().SetVip(5);
  EXPECT_EQ(Money().VipCurrent(), 5);
  // Setting a level lifts the points to that level's threshold, 5 x 100, and does not raise the
  // change event a second time.
  EXPECT_EQ(Money().VipPoint(), 500);
  EXPECT_EQ(vipChanges, 1);
  Money().SetVipPoint(120);  // points below the level never lower it
  EXPECT_EQ(Money().VipCurrent(), 5);
  EXPECT_EQ(Money().VipPoint(), 500);
}

// With no rules to turn points into a level, 950 points leave the level at 0 and raise no event.
TEST_F(MoneyTest, WithoutVipRulesLevelAndPointsStayAsStored) {
  Money().SetVipPoint(950);
  EXPECT_EQ(Money().VipCurrent(), 0);
  EXPECT_EQ(Money().VipPoint(), 950);
  EXPECT_EQ(vipChanges, 0);
}

TEST_F(MoneyTest, ServerVipOnlyRaisesTheLevel) {
  ProfileHooks::vip = &vip_;
  Money().SetVip(4);
  store_.SetInt("player_vip_current", 3);
  Money().UpdateVipClientFromServer();
  EXPECT_EQ(Money().VipCurrent(), 4);
  // A server level below the current one is left in the store untouched. The higher level 6 is
  // taken over, after which the key reads 0.
  EXPECT_EQ(store_.GetInt("player_vip_current"), 3);
  store_.SetInt("player_vip_current", 6);
  Money().UpdateVipClientFromServer();
  EXPECT_EQ(Money().VipCurrent(), 6);
  EXPECT_EQ(store_.GetInt("player_vip_current"), 0);
  // The raised level is already in the saved text, although the test never calls SaveData.
  EXPECT_NE(store_.GetString("money").find(R"("3":6.0)"), std::string::npos);
}

TEST_F(MoneyTest, UpgradesCostingMoreStarsThanOwnedAreReset) {
  auto prices = std::make_shared<LocalData::UpgradeItemData>();
  // A level costs the sum of the prices up to it, so level 3 costs 1 + 2 + 3 = 6 and level 5 costs
  // 15. The five upgrades share this one list.
  for (int star : {1, 2, 3, 4, 5}) prices->list.push_back(std::make_shared<LocalData::UpgradeItemData::UpgradeData>(star));
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(std::vector{prices, prices, prices, prices, prices}),
                                          LocalDataType::TowerUpgradeStar);
  Data::Info& info = User().InfoData();
  for (int map = 0; map < 4; ++map) info.Maps[map].Star = 3;  // 12 normal stars
  info.TowerUpgrades[0].Level = 3;                              // costs 6
  Money().RefreshData();
  EXPECT_EQ(Money().Star(), 12);
  // What is left to spend: 12 stars owned less 6 used.
  EXPECT_EQ(Money().StarUpgrade(), 6);
  EXPECT_TRUE(info.CheckCanUpgrade());

  info.TowerUpgrades[1].Level = 5;  // 15 more: 21 spent of 12
  Money().RefreshData();
  EXPECT_TRUE(Logged("[Upgrade] Remaining tower star upgrade: -9"));
  // When the balance is negative, here 12 - 21 = -9, both upgrades go back to 0 and not just the
  // one that went over. All 12 stars are free again, and the reset is saved at once.
  EXPECT_EQ(info.TowerUpgrades[0].Level, 0);
  EXPECT_EQ(info.TowerUpgrades[1].Level, 0);
  EXPECT_EQ(Money().StarUpgrade(), 12);
  EXPECT_NE(store_.GetString("info").find(R"("up":[{"l":0)"), std::string::npos);
}

}  // namespace
