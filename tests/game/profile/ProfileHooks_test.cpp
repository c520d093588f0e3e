// The hooks of later parts: what the profile does with fakes registered, and
// the least it does without them.
#include "ProfileTestSupport.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/EventData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/UserInfo.h"

namespace {

// A quests-side events section: one counter, and the seven-day reset.
class FakeEvents final : public Data::SectionT<FakeEvents, Data::EventData> {
 public:
  // The only value that is stored; resets merely counts calls and stays out of the JSON.
  int rating = 0;
  int resets = 0;
  void InitData() override { rating = 0; }
  // Data of another type makes As return null, and the rating then keeps its present value.
  void InsertData(const IChildrenData& data) override {
    if (auto* stored = Data::As<FakeEvents>(data)) rating = stored->rating;
  }
  void ResetSevenDayQuest() override { ++resets; }
  template <class Fields>
  void JsonFields(Fields& f) {
    // One description serves both directions: the tests load the rating from member "2" and find
    // it there again in the cloud text.
    f.Field("2", rating);
  }
};

// One object plays four services and records calls instead of acting on them. A test registers it
// only under the hooks it needs, so the profile's behaviour without the others stays visible.
class FakeServices final : public IEventDataFactory, public ITournamentRequests, public ISocialHub, public IHeroRules {
 public:
  std::unique_ptr<Data::EventData> MakeEventData() const override { return std::make_unique<FakeEvents>(); }
  void SetVip(int vip) override { vips.push_back(vip); }
  void BuyEnergy(int energy) override { energies.push_back(energy); }
  bool IsAuthenticated() const override { return signedIn; }
  std::string CountryCode() const override { return "vn"; }
  void LogVip(float) override {}
  void InitAchievements() override { ++achievements; }
  float GetExpHeroUpLevel(int) const override { return 0; }
  // Higher star first.
  int RuneSortInData(const Data::RuneItem* a, const Data::RuneItem* b) const override { return b->Star - a->Star; }
  // Each call appends its value, so a comparison with the whole vector also catches a call made
  // twice.
  std::vector<int> vips, energies;
  bool signedIn = false;
  int achievements = 0;
};

class HooksTest : public ProfileTest {
 protected:
  // A fixture member, because the hooks take plain pointers and the fake has to outlive their use
  // in the test body.
  FakeServices fake_;
};

TEST_F(HooksTest, EventsSectionComesFromTheQuestsFactory) {
  // Registered before Load, in time for the factory to make the events section that reads the
  // stored text.
  ProfileHooks::events = &fake_;
  store_.SetString("game_event_data", R"({"2":4})");
  Load();
  auto* events = dynamic_cast<FakeEvents*>(&User().EventData());
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->rating, 4);
  User().Daily().RefreshNewDay();
  EXPECT_EQ(events->resets, 1);
  // The outer "2" is the profile's member for events, the inner one the fake's own field.
  EXPECT_NE(User().GetDataCloud().find(R"("2":{"2":4})"), std::string::npos);
}

TEST_F(HooksTest, WithoutTheQuestsTheStoredEventsAreCarriedUnchanged) {
  // Nested data, a flag and a number together: comparing the full string shows that none of it is
  // dropped or rewritten.
  const std::string text = R"({"0":{"a":[1,2]},"IsCanRate":true,"3":99})";
  store_.SetString("game_event_data", text);
  Load();
  User().SaveData();
  EXPECT_EQ(store_.GetString("game_event_data"), text);
  EXPECT_NE(User().GetDataCloud().find(text), std::string::npos);
}

TEST_F(HooksTest, VipUploadIsRetriedWhileTheLastOneFailed) {
  Load();
  // Marks a VIP upload as still owed, which is what makes RefreshData try again.
  store_.SetInt("check_force_update_vip", 1);
  store_.SetString("money", R"({"3":4.0})");
  User().MoneyData().LoadAndInsertData();
  User().MoneyData().RefreshData();  // no service: logged, nothing sent
  EXPECT_TRUE(Logged("uploaded later"));
  ProfileHooks::tournament = &fake_;
  User().MoneyData().RefreshData();
  // The upload stayed owed after the refresh without a service, so this one sends it: the stored
  // 4.0 arrives once, as 4.
  EXPECT_EQ(fake_.vips, (std::vector<int>{4}));
}

TEST_F(HooksTest, EnergyIsBoughtForASignedInPlayerWithAName) {
  Load();
  ProfileHooks::tournament = &fake_;
  ProfileHooks::social = &fake_;
  LocalData::RewardItemData energy(0, 3, ItemType::TournamentEnergy);
  // The first try has no sign-in and the second no name; both conditions must hold before energy
  // is bought.
  RewardUtils::AddData(&energy, true);
  fake_.signedIn = true;
  RewardUtils::AddData(&energy, true);
  EXPECT_TRUE(fake_.energies.empty());
  User().UserInfoData().google_name = "player";
  RewardUtils::AddData(&energy, true);
  // The two refused tries are not made up for later: a single 3 arrives.
  EXPECT_EQ(fake_.energies, (std::vector<int>{3}));
}

TEST_F(HooksTest, RefreshFillsTheCountryAndLoadsAchievementsWhenSignedIn) {
  Load();
  User().RefreshData();
  // With no social service the country and language fall back to fixed values.
  EXPECT_EQ(User().UserInfoData().country, "us");
  EXPECT_EQ(User().UserInfoData().language, "en");
  ProfileHooks::social = &fake_;
  fake_.signedIn = true;
  // A country that is already filled in does not block the refresh: this three-letter value gives
  // way to the hub's "vn".
  User().UserInfoData().country = "usa";
  User().RefreshData();
  EXPECT_EQ(User().UserInfoData().country, "vn");
  EXPECT_EQ(fake_.achievements, 1);
}

TEST_F(HooksTest, BagIsSortedOnlyWithTheHeroRules) {
  Load();
  Data::RuneData& bag = User().Accessories().RuneData();
  for (int star : {1, 4, 2}) bag.AddRune(std::make_shared<Data::RuneItem>(0, 1, 12, star, 0));
  bag.RefreshData();
  // Added as 1, 4, 2 and still in that order, as there is no rule to sort by.
  EXPECT_EQ(bag.Runes()[0]->Star, 1);
  ProfileHooks::heroes = &fake_;
  bag.RefreshData();
  EXPECT_EQ(bag.Runes()[0]->Star, 4);
  EXPECT_EQ(bag.Runes()[2]->Star, 1);
}

TEST_F(HooksTest, VipBonusGivesFreeTournamentPlaysOnANewDay) {
  class Bonus final : public IVipRules {
   public:
    float GetVip(float) const override { return 0; }
    float GetVipPoint(float) const override { return 0; }
    float GetValueBonus(float base, VipBuffType type) const override {
      // Only the asked-for buff is raised, so a request for a different type would leave the plays
      // at their base.
      return type == VipBuffType::BonusTournamentEnergyNewDay ? base + 2.5f : base;
    }
    float GetRespawnTimeBonusFromVip() const override { return 0; }
  } bonus;
  Load();
  User().Daily().RefreshNewDay();
  EXPECT_EQ(User().Daily().NumberFreeTournament(), 0);
  ProfileHooks::vip = &bonus;
  User().Daily().RefreshNewDay();
  EXPECT_EQ(User().Daily().NumberFreeTournament(), 2);  // 2.5 to even
}

}  // namespace

// Instantiated here, where FakeEvents is complete. It stands outside the unnamed namespace because
// an explicit instantiation must appear in a namespace that encloses the template.
template class Data::SectionT<FakeEvents, Data::EventData>;
