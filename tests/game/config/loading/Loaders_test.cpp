/*
 * Runs the game's config loaders over a small set of test tables and checks the rows, counts and
 * log lines they leave behind. A DataStorage runs the loaders, which put their tables in the store
 * that Store() returns, so the tests read typed rows from there by kind and index. The tests on
 * LoadedDataTest share one full load made in the fixture's constructor. Those on ConfigTest build
 * their own DataStorage from a short inline manifest, and must configure it before loading. Bad
 * input is checked twice over: by what stays in the table and by the line written to the log.
 */
#include "game/config/loading/Loaders.h"

#include "ConfigTestSupport.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/meta/QuestData.h"
#include "game/config/meta/ShopData.h"

namespace {

using namespace LocalData;

// Does the full load anew for each test, as gtest builds a fresh fixture every time, so one test
// can't disturb another's rows. The checks lean on exact values in the test tables: changing a
// table row means changing the numbers here too.
class LoadedDataTest : public ConfigTest {
 protected:
  LoadedDataTest() {
    // The sprites are registered ahead of the load, so their paths are already known when picture
    // tables are read or GetImage is called.
    for (const char* path : {"Shop/gem_0", "Shop/gem_1", "Tournament/elo"}) {
      engine::Sprite sprite;
      sprite.path = path;
      engine_.resources().RegisterSprite(sprite);
    }
    storage_.LoadData();
  }

  // The caller names T because kind is a runtime value, from which the compiler can't work out the
  // row type. Tables of plain values, such as floats or strings, are read from Store() directly.
  template <class T>
  std::shared_ptr<T> Row(LocalDataType kind, int index) {
    return Store().GetLocalData<T>(kind, index);
  }

  // Kept as a member, not a local of the constructor, because a test can still ask it for a loader
  // after the load.
  DataStorage storage_;
};

TEST_F(LoadedDataTest, ShopOffersAndSaleBundles) {
  auto gem0 = Row<ShopGemItemData>(LocalDataType::ShopGem, 0);
  ASSERT_NE(gem0, nullptr);
  EXPECT_EQ(gem0->GetItemType(), ItemType::Gem);  // the table says 9
  EXPECT_EQ(gem0->productID, "gem_pack_0");
  EXPECT_TRUE(gem0->isChampion);
  EXPECT_EQ(gem0->vipPoint, 0.0f);
  EXPECT_EQ(gem0->ItemBonus(), nullptr);
  auto gem1 = Row<ShopGemItemData>(LocalDataType::ShopGem, 1);
  EXPECT_FALSE(gem1->isChampion);  // "01" is not "1"
  EXPECT_FLOAT_EQ(gem1->vipPoint, 2.5f);
  EXPECT_EQ(gem1->unlockPrice, 30);
  EXPECT_EQ(Row<ShopItemData>(LocalDataType::ShopCrystal, 0)->GetItemType(), ItemType::Crystal);
  EXPECT_TRUE(Row<ShopItemData>(LocalDataType::ShopItem, 0)->IsConsumable());

  // Contents and conditions come from separate rows that refer to a bundle by number. A row naming
  // a bundle that isn't there is dropped with an error, and the two good bundles still load.
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::ShopSaleBundle), 2);
  auto bundle0 = Row<SaleBundleItemData>(LocalDataType::ShopSaleBundle, 0);
  ASSERT_EQ(bundle0->NumberItem(), 2);
  EXPECT_EQ(bundle0->GetItemType(), ItemType::SaleBundle);
  EXPECT_EQ(bundle0->GetItem(0)->Quantity(), 500);
  EXPECT_EQ(bundle0->GetItem(0)->GetItemType(), ItemType::Gem);
  EXPECT_EQ(bundle0->GetHeros().size(), 1u);
  // The result lists positions inside the bundle, not item ids: the 500 gems are at 0, so the hero
  // is at 1.
  EXPECT_EQ(bundle0->FindIndexByType(ItemType::Hero), std::vector<int>{1});
  EXPECT_EQ(bundle0->saleConditions.size(), 1u);
  auto bundle1 = Row<SaleBundleItemData>(LocalDataType::ShopSaleBundle, 1);
  EXPECT_EQ(bundle1->Id(), 1);
  EXPECT_EQ(bundle1->NumberItem(), 2);  // the row for bundle 5 is dropped
  // The bundle holds items 0 and 1, so index 2 is just past the end and gives null.
  EXPECT_EQ(bundle1->GetItem(2), nullptr);
  bundle1->UpdatePrice();
  EXPECT_FLOAT_EQ(bundle1->price, 1.0f);
  EXPECT_TRUE(Logged("no sale bundle 5 before this content row, row dropped", engine::LogLevel::Error));
  EXPECT_TRUE(Logged("the condition names no sale bundle, row dropped", engine::LogLevel::Error));
}

// Prices are matched to levels by position. With 3 prices for 4 levels, levels 0 to 2 get one and
// level 3 stays without, which is logged but doesn't stop the load.
TEST_F(LoadedDataTest, VipLevelsWithBuffsAndPricesPairedUpToTheSmallerCount) {
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::VipItem), 4);
  auto level1 = Row<VipItemData>(LocalDataType::VipItem, 1);
  EXPECT_EQ(level1->BuffsId(), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(level1->VipPoint(), 100.0f);
  auto buffs = level1->GetBuffsItem();
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_FLOAT_EQ(buffs[0]->Value(), 0.15f);
  // The stored value is a fraction: 0.15 is shown as 15 percent.
  EXPECT_FLOAT_EQ(buffs[0]->ValuePercent(), 15.0f);
  EXPECT_TRUE(buffs[1]->IsReduce());
  EXPECT_EQ(Row<VipItemData>(LocalDataType::VipItem, 2)->BuffsId(), std::vector<int>{});  // filler
  auto level3 = Row<VipItemData>(LocalDataType::VipItem, 3);
  EXPECT_FALSE(level3->HasPrice());
  // A level without a price gets a threshold so high that no ordinary point total reaches it.
  EXPECT_GT(level3->VipPoint(), 1e30f);
  EXPECT_EQ(level3->GetBuffsItem().size(), 1u);  // -1 skipped
  EXPECT_TRUE(Logged("3 VIP prices for 4 VIP levels", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(Store().GetLocalData<float>(LocalDataType::VipCrystalMine, 1), 20.5f);
}

// Several table rows with the same key become one stored row with a list: the two gift rows of day
// 0 end up in one item, in table order.
TEST_F(LoadedDataTest, InvestAndTrialRowsGroupByTheirKeyColumn) {
  auto day0 = Row<InvestItemData>(LocalDataType::GiftInvest, 0);
  ASSERT_EQ(day0->GetGifts().size(), 2u);
  EXPECT_EQ(day0->GetGifts()[0]->Quantity(), 100);
  EXPECT_EQ(day0->GetGifts()[1]->GetItemType(), ItemType::Crystal);
  EXPECT_EQ(Row<InvestItemData>(LocalDataType::GiftInvest, 1)->GetGifts().size(), 1u);
  EXPECT_EQ(Row<ShopItemData>(LocalDataType::ShopInvest, 0)->GetItemType(), ItemType::Invest);

  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::TrialHero), 2);
  EXPECT_TRUE(Row<TrialHeroData>(LocalDataType::TrialHero, 0)->listRewards.empty());
  auto trial = Row<TrialHeroData>(LocalDataType::TrialHero, 1);
  EXPECT_EQ(trial->heroId, 3);
  EXPECT_EQ(trial->mapId, 5);
  EXPECT_EQ(trial->conditionType, TrialHeroConditionType::FULL_LIFE);
  ASSERT_EQ(trial->listRewards.size(), 3u);
  EXPECT_EQ(trial->listRewards[2]->GetItemType(), ItemType::Crystal);
}

// The index is the order in which a map first appears in the table, not the map id: map 4 comes
// first and gets index 0, map 2 gets index 1. Code that needs the map must read MapId().
TEST_F(LoadedDataTest, ChallengesGroupInFirstSeenOrder) {
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::ChallengeMode), 2);
  auto first = Row<ChallengeData>(LocalDataType::ChallengeMode, 0);
  EXPECT_EQ(first->MapId(), 4);
  ASSERT_EQ(first->Conditions().size(), 2u);
  EXPECT_EQ(first->Conditions()[1].ConditionType(), ChallengeConditionType::HEART);
  EXPECT_EQ(first->Conditions()[1].ConditionValue, 5);
  EXPECT_EQ(Row<ChallengeData>(LocalDataType::ChallengeMode, 1)->MapId(), 2);
}

TEST_F(LoadedDataTest, QuestsAndTheirCounts) {
  auto quest = Row<QuestItemData>(LocalDataType::QuestNormal, 0);
  EXPECT_EQ(quest->Description(), "quest/kill");
  EXPECT_EQ(quest->QuestType(), Quest::QUEST_TYPE::KILL);
  EXPECT_EQ(quest->Counts(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(quest->Victims(), (std::vector<int>{1, 2}));
  // The reward list is cut to the number of counts, here 10, 20 and 30, so the fourth piece is
  // left out.
  ASSERT_EQ(quest->rewards.size(), 3u);  // four pieces for three levels
  EXPECT_EQ(quest->rewards[1]->GetItemType(), ItemType::Power);
  EXPECT_EQ(quest->rewards[1]->Id(), 3);
  EXPECT_EQ(quest->GetRewardsConvertBaseItem()[0][0]->Quantity, 5);
  auto loop = Row<QuestItemData>(LocalDataType::QuestNormal, 1);
  EXPECT_TRUE(loop->IsLoop());
  EXPECT_EQ(loop->rewards[0]->Quantity(), 0);  // a quantity alone is an empty reward
  // A quest row that can't be parsed in full is kept with its id and order but no counts, so
  // readers must cope with an empty list. Its index is 2 while its id is 4, so the two can't be
  // swapped.
  auto bad = Row<QuestItemData>(LocalDataType::QuestNormal, 2);
  EXPECT_EQ(bad->Id(), 4);
  EXPECT_EQ(bad->Order(), 3);
  EXPECT_TRUE(bad->Counts().empty());
  EXPECT_TRUE(Logged("[Quest] Parse data error: ", engine::LogLevel::Info));
  EXPECT_EQ(Store().configQuest.MaxNumberQuest, 5);
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::QuestAchievement), 1);
}

TEST_F(LoadedDataTest, EventGiftsQuestsAndCodes) {
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::TRIPLE_EVENT_GIFT), 3);
  EXPECT_TRUE(Row<GiftItemData>(LocalDataType::TRIPLE_EVENT_GIFT, 0)->Gifts().empty());
  auto gift = Row<GiftItemData>(LocalDataType::TRIPLE_EVENT_GIFT, 2);
  EXPECT_EQ(gift->GetTripleEventType(), TripleEventType::EQUIP_6_RUNE_5_STAR_ANY_HERO);
  ASSERT_EQ(gift->ItemsData.size(), 2u);
  EXPECT_FLOAT_EQ(gift->ItemsData[0]->vip_bonus_percent, 0.5f);
  EXPECT_EQ(gift->Gifts().size(), 2u);
  EXPECT_EQ(Store().configQuest.MaxNumberTripleEventQuest, 6);
  EXPECT_EQ(Store().configQuest.maxNumberOnlineQuest, 6);
  EXPECT_EQ(Store().configQuest.MaxNumberActivityGiftQuest, 3);
  auto tier0 = Row<ActivityGiftQuestItemData>(LocalDataType::ACTIVITY_EVENT_QUEST, 0);
  ASSERT_EQ(tier0->Quests().size(), 2u);
  EXPECT_EQ(tier0->Quests()[1]->QuestType(), Quest::QUEST_TYPE::USE);

  // Gift codes are stored as plain strings, one list for each event, in order.
  auto codes = Store().GetAllLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE0);
  EXPECT_EQ(*codes, (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
  EXPECT_EQ(*Store().GetAllLocalData<std::string>(LocalDataType::TRIPLE_EVENT_GIFTCODE2),
            (std::vector<std::string>{"C1", "C2"}));
}

TEST_F(LoadedDataTest, DailyVideoSocialLanguageMineAndEnvironment) {
  EXPECT_EQ(Row<DailyGiftLocalData>(LocalDataType::DailyGift, 1)->GetItemType(), ItemType::SpecialItem);
  ASSERT_EQ(Store().GetNumberFromMap(LocalDataType::AdsRewardVideo), 3);
  auto video = Row<RewardVideoData>(LocalDataType::AdsRewardVideo, 2);
  EXPECT_EQ(video->rewardId, RewardVideoType::WorldMapReward0);
  ASSERT_EQ(video->GetGifts().size(), 2u);
  EXPECT_EQ(video->GetGifts()[1]->GetItemType(), ItemType::Crystal);
  EXPECT_EQ(video->RequireNumber(), 3);
  EXPECT_EQ(Row<RewardVideoData>(LocalDataType::AdsRewardVideo, 0)->RequireNumber(), 1);

  auto facebook = Row<FBItemData>(LocalDataType::Facebook, 0);
  // The flag decides between 3 and 0, while with the flag set both 5 and -1 give 3.
  EXPECT_EQ(facebook->GetQuantityGift(5, true), 3);
  EXPECT_EQ(facebook->GetQuantityGift(5, false), 0);
  EXPECT_EQ(facebook->GetQuantityGift(-1, true), 3);
  EXPECT_EQ(Store().GetCountries(),
            (Data::BaseData::CountryTable{{"us", "United States"}, {"vn", "Viet Nam"}}));
  EXPECT_EQ(Row<LanguageData>(LocalDataType::Language, 1)->language, "Tiếng Việt");
  auto mine = Store().GetLocalData<ResourcesMine::CrystalMineData>(LocalDataType::CrystalMine, 1);
  EXPECT_EQ(mine->time, 3600);
  EXPECT_EQ(Store().GetServerMessage(500), "Server down");
  EXPECT_EQ(Store().GetServerMessage(ServerMessageKey::FAIL), Data::BaseData::DefaultMessage());

  // The explosion values are read from the loader itself, not from the store. GetDataLoader gives
  // null for a loader that wasn't configured, hence the check before use.
  auto* environment = storage_.GetDataLoader<EnvironmentDataLoader>();
  ASSERT_NE(environment, nullptr);
  EXPECT_FLOAT_EQ(environment->PinealExplodeItem()->Damage, 120.0f);
  EXPECT_EQ(environment->PinealExplodeItem()->GetDamageType(), 1);
}

TEST_F(LoadedDataTest, MapListsCountsPicturesAndColours) {
  ASSERT_EQ(Store().map_data.size(), 2u);
  // The null entry keeps later maps at their own index, and it still counts towards MaxNumberMap,
  // so code walking the list has to check each entry.
  EXPECT_EQ(Store().map_data[1], nullptr);  // missing file keeps its place
  EXPECT_EQ(Store().GetLocalData<TextAsset>(LocalDataType::Map, 0)->name, "maps/campaign_0.csv");
  EXPECT_EQ(Store().configMap.MaxNumberMap, 2);
  EXPECT_EQ(Store().configData.TournamentMaxNumberMap, 1);
  EXPECT_EQ(Store().chanllenge_map_data.size(), 1u);
  EXPECT_TRUE(Logged("[ReadData] Missing asset maps/missing.csv", engine::LogLevel::Error));

  EXPECT_NE(Store().GetImage(ImageType::GemShop, 1), nullptr);
  EXPECT_NE(Store().GetImage(ImageType::TournamentElo, 0), nullptr);
  auto color = Store().GetColor<Shop::SaleBundleColor>(ColorType::Salebundle, 0);
  ASSERT_TRUE(color.has_value());
  EXPECT_EQ(color->GradientColor, (engine::Color{1, 0, 0, 1}));
  // Colour channels are scaled from 0-255 to 0-1, so an alpha of 128 becomes about 0.502.
  EXPECT_FLOAT_EQ(color->GradientColor1.a, 128.0f / 255.0f);

  EXPECT_FALSE(Store().IsReadyForBattle());
}

TEST_F(ConfigTest, ABrokenCellFailsItsLoaderOnlyAndEmptiesItsTables) {
  DataStorage storage;
  // The broken loader is listed first on purpose of the check: the language table can only fill if
  // the load carries on after a failure.
  ASSERT_TRUE(storage.Configure(R"({"loaders": [
      {"loader": "ShopDataLoader", "assets": {"gemShop": "tables/broken_shop.csv"}},
      {"loader": "LanguageDataLoader", "assets": {"languageTextAsset": "tables/language.csv"}}]})"));
  storage.LoadData();
  EXPECT_TRUE(Logged("[ReadData] ShopDataLoader failed: [ReadData] tables/broken_shop.csv row 2 column price: "
                     "\"abc\" is not a number",
                     engine::LogLevel::Error));
  // The manifest names only the gem table, yet all three shop kinds end up present and empty. A
  // reader then finds zero rows, not a missing table or the half that was read before the bad
  // cell.
  for (LocalDataType kind : {LocalDataType::ShopGem, LocalDataType::ShopCrystal, LocalDataType::ShopSaleBundle}) {
    EXPECT_TRUE(Store().HasLocalData(kind));
    EXPECT_EQ(Store().GetNumberFromMap(kind), 0);
  }
  EXPECT_EQ(Store().GetNumberFromMap(LocalDataType::Language), 2);
}

TEST_F(ConfigTest, AMalformedManifestChangesNothing) {
  DataStorage storage;
  EXPECT_FALSE(storage.Configure("[1, 2]"));
  EXPECT_FALSE(storage.Configure(R"({"loaders": [{"loader": "ShopDataLoader", "assets": {"gemShop": 5}}]})"));
  // Checked after two refusals, one for a root that isn't an object and one for an asset of the
  // wrong type: neither may leave a loader behind.
  EXPECT_TRUE(storage.dataLoaders.empty());
  EXPECT_TRUE(Logged("ShopDataLoader.gemShop must be a path, a list of paths or a list of objects", engine::LogLevel::Error));
  EXPECT_FALSE(storage.Configure(R"({"loaders": [{"loader": "ShopDataLoder"}]})"));  // misspelled
  EXPECT_TRUE(Logged("no loader named ShopDataLoder", engine::LogLevel::Error));
  EXPECT_FALSE(storage.ConfigureFromData("config/none.json"));
}

TEST_F(ConfigTest, ReloadRunsOneLoaderAgain) {
  DataStorage storage;
  ASSERT_TRUE(storage.Configure(R"({"loaders": [
      {"loader": "LanguageDataLoader", "assets": {"languageTextAsset": "tables/language.csv"}}]})"));
  storage.LoadData();
  auto before = Store().GetLocalData<LanguageData>(LocalDataType::Language, 0);
  storage.ReloadData<LanguageDataLoader>();
  auto after = Store().GetLocalData<LanguageData>(LocalDataType::Language, 0);
  // Reloading builds new row objects instead of rewriting the old ones. Holding the first pointer
  // keeps its row alive, so the new row can't land on the same address and the comparison is
  // reliable.
  EXPECT_NE(before, after);
  EXPECT_EQ(before->code, "en");  // an old row stays valid for its holder
  storage.ReloadData<ShopDataLoader>();  // none configured: nothing happens
  EXPECT_EQ(storage.GetDataLoader<ShopDataLoader>(), nullptr);
}

}  // namespace
