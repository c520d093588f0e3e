// The claim: what its body writes reaches the store as one batch, rewards
// inside it name every section they touch (also those they save regardless of
// the flag), requests wait for the commit, and a body that throws or a store
// that refuses keeps nothing and reads the profile back.
#include <stdexcept>

#include "ProfileTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/meta/BaseItemData.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"
#include "support/StoreWrites.h"

namespace {

class ClaimTest : public ProfileTest {
 protected:
  ClaimTest() {
    Load();
    PlayerPrefs::Bind(&writes_);
  }
  ~ClaimTest() override { PlayerPrefs::Bind(&store_); }

  static LocalData::RewardItemData Row(ItemType type, int id, int quantity) { return {id, quantity, type}; }
  Data::Money& Money() { return User().MoneyData(); }

  test_support::StoreWrites writes_{store_};
};

TEST_F(ClaimTest, EverythingTheBodyWritesIsOneBatchAndReadsSeeItFirst) {
  const std::string before = store_.GetString("money");
  const bool stored = ProfileClaim::Run("test", [&](ProfileClaim& claim) {
    Money().SetGem(140);
    Money().SaveData();
    EXPECT_EQ(writes_.writes, 0);
    EXPECT_EQ(store_.GetString("money"), before);                // the store has not seen it
    EXPECT_EQ(PlayerPrefs::GetString("money"), Money().ToJsonText());  // reads see what is held
    EXPECT_TRUE(Money().SaveDataIfChanged());
    PlayerPrefs::SetInt("plain", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 3);
    PlayerPrefs::DeleteKey("plain");
    EXPECT_FALSE(PlayerPrefs::HasKey("plain"));
    PlayerPrefs::SetString("time_backup", "5");
    User().Daily().Rollup().received = true;  // changed without saving, named instead
    claim.Write(User().Daily());
    claim.Write(User().Daily());
  });
  ASSERT_TRUE(stored);
  ASSERT_EQ(writes_.writes, 1);
  EXPECT_EQ(writes_.keys[0], (std::vector<std::string>{"daily_data", "money", "plain", "time_backup"}));
  EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
  EXPECT_EQ(store_.GetString("daily_data"), User().Daily().ToJsonText());
  EXPECT_FALSE(store_.Has("plain"));
  // Outside a claim writes go straight through again, a batch as one write.
  PlayerPrefs::SetInt("plain", 4);
  EXPECT_EQ(writes_.writes, 2);
  const engine::KeyValueWrite pair[] = {engine::KeyValueWrite::Int("a", 1), engine::KeyValueWrite::Remove("plain")};
  EXPECT_TRUE(PlayerPrefs::WriteBatch(pair));
  EXPECT_EQ(writes_.writes, 3);
  EXPECT_EQ(store_.GetInt("a"), 1);
  EXPECT_FALSE(store_.Has("plain"));
  writes_.refuse = true;
  EXPECT_FALSE(PlayerPrefs::WriteBatch(pair));
  writes_.refuse = false;
  EXPECT_TRUE(Logged("Could not store a batch of 2 writes"));
  // A body that writes nothing stores nothing.
  EXPECT_TRUE(ProfileClaim::Run("empty", [](ProfileClaim&) {}));
  EXPECT_EQ(writes_.writes, 3);
}

TEST_F(ClaimTest, RewardsNameEverySectionTheyTouchWhateverTheFlag) {
  ProfileServices::Install();
  const auto gem = Row(ItemType::Gem, 0, 25);
  const auto special = Row(ItemType::SpecialItem, static_cast<int>(SpecialItemType::Rune5Star), 3);
  const auto storage = Row(ItemType::CrystalMineStorage, 0, 40);
  Data::RuneItem runes(-1, 2, static_cast<int>(ItemType::Rune), 2, 0);
  ASSERT_TRUE(ProfileClaim::Run("rewards", [&](ProfileClaim&) {
    RewardUtils::AddData(&gem, false);        // the flag off: still written with the claim
    RewardUtils::AddData(&special, false);    // a rune gift saves the bag by itself today
    RewardUtils::AddData(&runes, false, false);
    RewardUtils::AddData(&storage, false);    // the mine saves itself
    User().CrystalMine().CollectCrystal();    // and so does its collection
  }));
  ASSERT_EQ(writes_.writes, 1);
  EXPECT_EQ(writes_.keys[0], (std::vector<std::string>{"assetsory_data", "crystal_mine", "money"}));
  EXPECT_EQ(User().Accessories().RuneData().Runes().size(), 3u);
  EXPECT_EQ(store_.GetString("assetsory_data"), User().Accessories().ToJsonText());
  EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
  // The same rewards outside a claim with the flag off leave the currencies unsaved, as before.
  RewardUtils::AddData(&gem, false);
  EXPECT_NE(store_.GetString("money"), Money().ToJsonText());
}

TEST_F(ClaimTest, RequestsAndAfterActionsWaitForTheCommit) {
  struct Hub final : ISocialHub {
    bool IsAuthenticated() const override { return true; }
    std::string CountryCode() const override { return "us"; }
    void LogVip(float) override {}
    void InitAchievements() override {}
  } hub;
  struct Tournament final : ITournamentRequests {
    engine::KeyValueStore* store = nullptr;
    std::vector<std::string> moneyAtRequest;
    void SetVip(int) override {}
    void BuyEnergy(int) override { moneyAtRequest.push_back(store->GetString("money")); }
  } tournament;
  tournament.store = &store_;
  ProfileHooks::social = &hub;
  ProfileHooks::tournament = &tournament;
  User().UserInfoData().google_name = "Mai";
  const auto gift = Row(ItemType::Gem, 0, 5);
  const auto energy = Row(ItemType::TournamentEnergy, 0, 1);
  std::vector<std::string> order;
  ASSERT_TRUE(ProfileClaim::Run("energy", [&](ProfileClaim& claim) {
    RewardUtils::AddData(&energy, true);
    RewardUtils::AddData(&gift, true);
    claim.AfterCommit([&] { order.push_back(store_.GetString("money") == Money().ToJsonText() ? "stored" : "early"); });
    EXPECT_TRUE(tournament.moneyAtRequest.empty());
  }));
  EXPECT_EQ(order, std::vector<std::string>{"stored"});
  ASSERT_EQ(tournament.moneyAtRequest.size(), 1u);
  EXPECT_EQ(tournament.moneyAtRequest[0], Money().ToJsonText());  // the request went out after the gems were stored
  // Outside a claim the request goes at once.
  RewardUtils::AddData(&energy, true);
  EXPECT_EQ(tournament.moneyAtRequest.size(), 2u);
}

TEST_F(ClaimTest, AFailedClaimKeepsNothingAndReadsTheProfileBack) {
  struct Case {
    const char* name;
    bool refuse;
    bool throws;
  };
  for (const Case& c : {Case{"the store refuses", true, false}, Case{"the body throws", false, true}}) {
    SCOPED_TRACE(c.name);
    const float gems = Money().Gem();
    const std::string stored = store_.GetString("money");
    bool afterRan = false;
    writes_.refuse = c.refuse;
    const bool ok = ProfileClaim::Run(c.name, [&](ProfileClaim& claim) {
      const auto gift = Row(ItemType::Gem, 0, 500);
      RewardUtils::AddData(&gift, true);
      User().CrystalMine().CollectCrystal();
      claim.AfterCommit([&] { afterRan = true; });
      if (c.throws) throw std::runtime_error("half-way");
    });
    writes_.refuse = false;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(afterRan);
    EXPECT_EQ(store_.GetString("money"), stored);
    EXPECT_EQ(Money().Gem(), gems);  // memory shows what the store keeps
    EXPECT_TRUE(Logged(std::string("[Claim] \"") + c.name + "\" was not stored"));
  }
  // Later writes are not held by the failed claims.
  PlayerPrefs::SetInt("after", 1);
  EXPECT_EQ(store_.GetInt("after"), 1);
}

TEST_F(ClaimTest, AnInnerClaimJoinsTheOpenOne) {
  std::vector<std::string> order;
  ASSERT_TRUE(ProfileClaim::Run("outer", [&](ProfileClaim& outer) {
    Money().SetGem(1);
    Money().SaveData();
    const bool inner = ProfileClaim::Run("inner", [&](ProfileClaim& claim) {
      EXPECT_EQ(&claim, &outer);
      User().Daily().Rollup().day_rollup = 4;
      claim.Write(User().Daily());
      claim.AfterCommit([&] { order.push_back("inner"); });
    });
    EXPECT_TRUE(inner);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(writes_.writes, 0);
    outer.AfterCommit([&] { order.push_back("outer"); });
  }));
  EXPECT_EQ(writes_.writes, 1);
  EXPECT_EQ(writes_.keys[0], (std::vector<std::string>{"daily_data", "money"}));
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
  // A wipe is no part of a grant: refused inside, done after.
  store_.SetString("kept", "x");
  const auto wipe = Row(ItemType::ClearData, 0, 0);
  ASSERT_TRUE(ProfileClaim::Run("wipe", [&](ProfileClaim&) {
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store_.Has("kept"));
    RewardUtils::AddData(&wipe, true);
    EXPECT_TRUE(store_.Has("kept"));
  }));
  EXPECT_TRUE(Logged("not wiped inside a claim"));
  EXPECT_FALSE(store_.Has("kept"));
}

}  // namespace
