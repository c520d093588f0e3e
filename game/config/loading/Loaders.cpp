/*
 * Turns the rows of each loader's text assets into records and publishes them, mostly through
 * Store under one LocalDataType. Three patterns recur: one record per row, rows merged into one
 * record by a key column, and hand-written loops where rows depend on each other or may be
 * dropped. The kinds that Kinds returns are the ones the same class passes to Store, so the two
 * must change together. Countries, server messages, the extra map lists and the quest counts go
 * straight to the Data::BaseData singleton instead, and the environment settings stay in their
 * loader.
 */
#include "game/config/loading/Loaders.h"

#include <algorithm>
#include <set>

#include "game/config/tables/CSVReader.h"
#include "game/config/meta/QuestData.h"
#include "game/config/tables/RowPlacement.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/Log.h"

using namespace LocalData;

namespace {

// One record per row with ParseData, then an optional fix-up.
template <class T>
std::vector<std::shared_ptr<T>> ReadPerRow(const TextAssetRef& asset, void (*after)(T&) = nullptr) {
  // The fix-up runs after ParseData, so a value it sets, such as the item type, wins over anything
  // parsed from the row. A null pointer means no fix-up.
  return PlaceOnePerRow<T>(CSVReader::Read(asset), [after](T& record, const TableRow& row) {
    record.ParseData(row);
    if (after) after(record);
  });
}

// Only logs; the caller has to skip the row itself, which is why each call in a loop is followed
// by continue.
void Drop(const TableRow& row, std::string_view why) {
  Log::Error("[ReadData] " + row.asset() + " row " + std::to_string(row.line()) + ": " + std::string(why) +
             ", row dropped");
}

}  // namespace

// ---- shop ----

std::vector<LocalDataType> ShopDataLoader::Kinds() const {
  return {LocalDataType::ShopGem, LocalDataType::ShopCrystal, LocalDataType::ShopItem, LocalDataType::ShopSaleBundle};
}

void ShopDataLoader::LoadData() {
  // The three plain shop tables differ in the type stamped on their records. Crystal and power-up
  // offers even share ShopItemData, so the stamp and the kind are what tell them apart.
  Store(ReadPerRow<ShopGemItemData>(Asset("gemShop"), [](ShopGemItemData& r) { r.SetItemType(ItemType::Gem); }),
        LocalDataType::ShopGem);
  Store(ReadPerRow<ShopItemData>(Asset("crystalShop"), [](ShopItemData& r) { r.SetItemType(ItemType::Crystal); }),
        LocalDataType::ShopCrystal);
  Store(ReadPerRow<ShopItemData>(Asset("powerUpShop"), [](ShopItemData& r) { r.SetItemType(ItemType::Power); }),
        LocalDataType::ShopItem);

  std::vector<SaleBundleItemDataRef> bundles;
  // Captures the list by reference and so sees bundles appended after this point. The search
  // returns the first match, so if two bundles share an id, later content and conditions go to the
  // earlier one.
  auto findBundle = [&bundles](int id) -> SaleBundleItemDataRef {
    auto found = std::find_if(bundles.begin(), bundles.end(), [id](const auto& b) { return b->Id() == id; });
    return found == bundles.end() ? nullptr : *found;
  };
  for (const TableRow& row : CSVReader::Read(Asset("saleBundle"))) {
    const std::optional<int> itemId = row.Int("item_id");
    const std::string* productId = row.Find("product_id");
    // A missing product_id column drops the row, while a column that is present but blank is valid
    // and marks a content row below.
    if (!itemId || !productId) {
      Drop(row, "a sale-bundle row needs item_id and product_id");
      continue;
    }
    // A filled product_id opens a bundle and a blank one adds an item to a bundle already opened.
    // Rows (1, "a"), (1, ""), (2, "b") give bundle 1 with its gems and one item, and bundle 2 with
    // its gems alone.
    if (!TrimSpace(*productId).empty()) {
      auto bundle = std::make_shared<SaleBundleItemData>(row);
      bundle->SetItemType(ItemType::SaleBundle);
      bundle->SetSaleBundleId(*itemId);
      // The bundle's own quantity becomes its first content entry, of type Gem, ahead of the items
      // that content rows add later.
      auto gems = std::make_shared<ShopItemData>();
      gems->SetQuantity(bundle->Quantity());
      gems->SetItemType(ItemType::Gem);
      bundle->AddData(gems);
      bundles.push_back(std::move(bundle));
      continue;
    }
    // The pointer shares ownership with the list, so AddData changes the bundle that is stored at
    // the end. Since the lookup sees only earlier rows, a content row must come after the row that
    // opens its bundle.
    SaleBundleItemDataRef bundle = findBundle(*itemId);
    if (!bundle) {
      Drop(row, "no sale bundle " + std::to_string(*itemId) + " before this content row");
      continue;
    }
    bundle->AddData(std::make_shared<ShopItemData>(row));
  }
  // Runs once all bundles exist, so the order of condition rows relative to bundle rows does not
  // matter.
  for (const TableRow& row : CSVReader::Read(Asset("saleBundleCondition"))) {
    auto condition = std::make_shared<SaleBundleConditionData>();
    condition->ParseData(row);
    const std::optional<int> itemId = row.Int("item_id");
    // A row without a readable item_id ends up as null here and is dropped in the same way as one
    // with an unknown id.
    SaleBundleItemDataRef bundle = itemId ? findBundle(*itemId) : nullptr;
    if (!bundle) {
      Drop(row, "the condition names no sale bundle");
      continue;
    }
    bundle->AddCondition(std::move(condition));
  }
  Store(bundles, LocalDataType::ShopSaleBundle);
}

// ---- VIP ----

std::vector<LocalDataType> VipDataLoader::Kinds() const {
  return {LocalDataType::VipBuffItem, LocalDataType::VipItem, LocalDataType::VipCrystalMine};
}

void VipDataLoader::LoadData() {
  Store(ReadPerRow<VipBuffItemData>(Asset("vipBuff")), LocalDataType::VipBuffItem);
  // Prices carry no level key here: the first price row belongs to the first level, so both tables
  // must keep the same order.
  const auto prices = ReadPerRow<ShopItemData>(Asset("vipPrice"));
  const auto levels = PlaceKeyed<VipItemData>(CSVReader::Read(Asset("vipStats")), RequiredKeyColumn("id"),
                                              ParseStep<VipItemData>(), AddStep<VipItemData>());
  // A mismatch is reported but does not stop the load.
  if (prices.size() != levels.size()) {
    Log::Error("[ReadData] " + std::to_string(prices.size()) + " VIP prices for " + std::to_string(levels.size()) +
               " VIP levels; levels without a price cannot be reached");
  }
  // Pairs up to the shorter list. With 3 prices and 5 levels, levels[0] to levels[2] get a price
  // and the last two get none; surplus prices are ignored.
  for (size_t i = 0; i < prices.size() && i < levels.size(); ++i) levels[i]->SetPriceItem(prices[i]);
  Store(levels, LocalDataType::VipItem);

  std::vector<float> mineBonus;
  // One number per row in file order, so a bonus is identified by its position alone.
  for (const TableRow& row : CSVReader::Read(Asset("vipCrystalMine"))) mineBonus.push_back(row.RequireFloat("percent"));
  Store(mineBonus, LocalDataType::VipCrystalMine);
}

// ---- invest ----

std::vector<LocalDataType> InvestBundleDataLoader::Kinds() const {
  return {LocalDataType::GiftInvest, LocalDataType::ShopInvest};
}

void InvestBundleDataLoader::LoadData() {
  // Invest rows are merged by item_id, while the offers below stay one record per row.
  Store(PlaceKeyed<InvestItemData>(CSVReader::Read(Asset("invest")), KeyColumn("item_id"),
                                   ParseStep<InvestItemData>(), AddStep<InvestItemData>()),
        LocalDataType::GiftInvest);
  Store(ReadPerRow<ShopItemData>(Asset("investBundle")), LocalDataType::ShopInvest);
}

// ---- social ----

std::vector<LocalDataType> SocialDataLoader::Kinds() const { return {LocalDataType::Facebook}; }

void SocialDataLoader::LoadData() {
  ReadSocialLocalData();
  ReadCountryData();
}

void SocialDataLoader::ReadSocialLocalData() {
  Store(ReadPerRow<FBItemData>(Asset("facebook")), LocalDataType::Facebook);
}

void SocialDataLoader::ReadCountryData() {
  Data::BaseData::CountryTable countries;
  // Used only to detect repeats; the list itself keeps the file's order.
  std::set<std::string, std::less<>> seen;
  for (const TableRow& row : CSVReader::Read(Asset("country"))) {
    const std::string* code = row.Find("code");
    const std::string* name = row.Find("name");
    if (!code || !name) {
      Drop(row, "a country needs code and name");
      continue;
    }
    // The insert both tests and records the code, so the first row with a code wins. The
    // comparison is exact, including letter case.
    if (!seen.insert(*code).second) {
      Drop(row, "country code " + *code + " repeated");
      continue;
    }
    countries.emplace_back(*code, *name);
  }
  Data::BaseData::Instance().SetCountries(std::move(countries));
}

// ---- languages, daily gifts, quests, mine ----

std::vector<LocalDataType> LanguageDataLoader::Kinds() const { return {LocalDataType::Language}; }

void LanguageDataLoader::ReadData() { Store(ReadPerRow<LanguageData>(Asset("languageTextAsset")), LocalDataType::Language); }

std::vector<LocalDataType> DailyGiftDataLoader::Kinds() const {
  return {LocalDataType::DailyGift, LocalDataType::AdsRewardVideo};
}

void DailyGiftDataLoader::LoadData() {
  Store(ReadPerRow<DailyGiftLocalData>(Asset("dailyGift")), LocalDataType::DailyGift);
  // Unlike the daily gifts, reward-video rows that share an id go into one record.
  Store(PlaceKeyed<RewardVideoData>(CSVReader::Read(Asset("rewardVideo")), KeyColumn("id"),
                                    ParseStep<RewardVideoData>(), AddStep<RewardVideoData>()),
        LocalDataType::AdsRewardVideo);
}

std::vector<LocalDataType> QuestDataLoader::Kinds() const {
  return {LocalDataType::QuestNormal, LocalDataType::QuestAchievement};
}

void QuestDataLoader::LoadData() {
  Store(ReadPerRow<QuestItemData>(Asset("quest")), LocalDataType::QuestNormal);
  Store(ReadPerRow<QuestItemData>(Asset("achievement")), LocalDataType::QuestAchievement);
}

std::vector<LocalDataType> CrystalMineDataLoader::Kinds() const { return {LocalDataType::CrystalMine}; }

void CrystalMineDataLoader::LoadData() {
  std::vector<std::shared_ptr<ResourcesMine::CrystalMineData>> levels;
  for (const TableRow& row : CSVReader::Read(Asset("crystalMine"))) {
    // This record is built by its constructor from the row, not by ParseData, so ReadPerRow does
    // not fit here.
    levels.push_back(std::make_shared<ResourcesMine::CrystalMineData>(row));
  }
  Store(levels, LocalDataType::CrystalMine);
}

// ---- maps and modes ----

std::vector<LocalDataType> MapDataLoader::Kinds() const { return {LocalDataType::Map}; }

void MapDataLoader::LoadData() {
  Data::BaseData& store = Data::BaseData::Instance();
  // Must stay ahead of the assignments below so that it cannot touch the newly loaded lists.
  store.ClearMap();
  store.map_data = Assets("maps");
  // Only the campaign list has a kind of its own; the other three are reachable just through the
  // BaseData fields.
  Store(store.map_data, LocalDataType::Map);
  store.tournament_map_data = Assets("tournamentMaps");
  store.trialhero_map_data = Assets("trialHeroMaps");
  store.chanllenge_map_data = Assets("challengeMaps");
}

std::vector<LocalDataType> TrialHeroDataLoader::Kinds() const { return {LocalDataType::TrialHero}; }

void TrialHeroDataLoader::LoadData() {
  Store(PlaceKeyed<TrialHeroData>(CSVReader::Read(Asset("trialHero")), KeyColumn("item_id"),
                                  ParseStep<TrialHeroData>(), AddStep<TrialHeroData>()),
        LocalDataType::TrialHero);
}

std::vector<LocalDataType> ChallengeDataLoader::Kinds() const { return {LocalDataType::ChallengeMode}; }

void ChallengeDataLoader::LoadData() {
  Store(PlaceGrouped<ChallengeData>(CSVReader::Read(Asset("_challengeTextAsset")), KeyColumn("map_id"),
                                    ParseStep<ChallengeData>(), AddStep<ChallengeData>()),
        LocalDataType::ChallengeMode);
}

// ---- events ----

std::vector<LocalDataType> GiftCodeEventDataLoader::Kinds() const {
  return {LocalDataType::TRIPLE_EVENT_GIFTCODE0, LocalDataType::TRIPLE_EVENT_GIFTCODE1,
          LocalDataType::TRIPLE_EVENT_GIFTCODE2};
}

void GiftCodeEventDataLoader::LoadData() {
  // Index 0 holds the codes of event_1, index 1 those of event_2 and index 2 those of event_3,
  // matching the GIFTCODE0 to GIFTCODE2 suffixes.
  std::vector<std::string> codes[3];
  for (const TableRow& row : CSVReader::Read(Asset("tripleEventData"))) {
    for (const auto& [column, cell] : row.Cells()) {
      // Matches part of the column name, so prefixes and suffixes are allowed. A cell goes to the
      // first list that matches, and columns matching none are ignored, so one row can feed all
      // three lists.
      if (column.find("event_1") != std::string::npos) codes[0].push_back(cell);
      else if (column.find("event_2") != std::string::npos) codes[1].push_back(cell);
      else if (column.find("event_3") != std::string::npos) codes[2].push_back(cell);
    }
  }
  Store(codes[0], LocalDataType::TRIPLE_EVENT_GIFTCODE0);
  Store(codes[1], LocalDataType::TRIPLE_EVENT_GIFTCODE1);
  Store(codes[2], LocalDataType::TRIPLE_EVENT_GIFTCODE2);
}

std::vector<LocalDataType> EventDataLoader::Kinds() const {
  return {LocalDataType::TRIPLE_EVENT_GIFT,     LocalDataType::TRIPLE_EVENT_QUEST,
          LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, LocalDataType::CHALLENGE_SEVEN_QUEST,
          LocalDataType::ONLINE_EVENT_GIFT,     LocalDataType::ONLINE_EVENT_QUEST,
          LocalDataType::ACTIVITY_EVENT_GIFT,   LocalDataType::ACTIVITY_EVENT_QUEST};
}

void EventDataLoader::LoadData() {
  ReadTripleEventData();
  ReadChallengeSeventEventData();
  ReadOnlineEvent();
  ReadActivityEvent();
}

void EventDataLoader::ReadTripleEventData() {
  ReadEventGiftData(Asset("_tripleEventData"), LocalDataType::TRIPLE_EVENT_GIFT);
  // The reader stores the quests and returns the count, so the table and its limit are refreshed
  // together.
  Data::BaseData::Instance().configQuest.MaxNumberTripleEventQuest =
      ReadEventQuestData(Asset("_tripleQuestData"), LocalDataType::TRIPLE_EVENT_QUEST);
}

void EventDataLoader::ReadChallengeSeventEventData() {
  ReadEventGiftData(Asset("_challengeSeventGiftData"), LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT);
  Data::BaseData::Instance().configQuest.MaxNumberChallengeSevenQuest =
      ReadEventQuestData(Asset("_challengeSevenQuestData"), LocalDataType::CHALLENGE_SEVEN_QUEST);
}

void EventDataLoader::ReadOnlineEvent() {
  ReadEventGiftData(Asset("_onlineGiftData"), LocalDataType::ONLINE_EVENT_GIFT);
  Data::BaseData::Instance().configQuest.maxNumberOnlineQuest =
      ReadEventQuestData(Asset("_onlineQuestData"), LocalDataType::ONLINE_EVENT_QUEST);
}

void EventDataLoader::ReadActivityEvent() {
  ReadEventGiftData(Asset("activityGiftData"), LocalDataType::ACTIVITY_EVENT_GIFT);
  // Activity quests use the tiered reader, whose count is a number of rows and not one derived
  // from quest Ids as in the other three events.
  Data::BaseData::Instance().configQuest.MaxNumberActivityGiftQuest =
      ReadEventQuestActivityGiftData(Asset("activityGiftQuest"), LocalDataType::ACTIVITY_EVENT_QUEST);
}

namespace {

// The first row of an item_id makes the record with Id = item_id; every row,
// the first included, adds one nested entry.
template <class T>
std::vector<std::shared_ptr<T>> PlaceEventTiers(const TableRows& rows) {
  // The first row of a key goes through the lambda and later ones through AddStep. Item ids 1, 1,
  // 2 give two records, with two entries and one.
  return PlaceKeyed<T>(
      rows, KeyColumn("item_id"),
      [](T& record, const TableRow& row) {
        record.SetId(row.Int("item_id").value_or(0));
        // Needed because AddStep handles only the later rows; without it each tier would lack its
        // first entry.
        record.AddData(row);
      },
      AddStep<T>());
}

}  // namespace

void EventDataLoader::ReadEventGiftData(const TextAssetRef& asset, LocalDataType type) {
  Store(PlaceEventTiers<GiftItemData>(CSVReader::Read(asset)), type);
}

int EventDataLoader::ReadEventQuestData(const TextAssetRef& asset, LocalDataType type) {
  const auto quests = ReadPerRow<QuestItemData>(asset);
  int count = 0;
  // Gives a bound that covers each Id used as an index, not the number of quests: Ids 0, 1 and 4
  // return 5.
  for (const auto& quest : quests) count = std::max(count, quest->Id() + 1);
  Store(quests, type);
  return count;
}

int EventDataLoader::ReadEventQuestActivityGiftData(const TextAssetRef& asset, LocalDataType type) {
  const TableRows rows = CSVReader::Read(asset);
  Store(PlaceEventTiers<ActivityGiftQuestItemData>(rows), type);
  // Counts rows before merging: six rows in two tiers return 6, not 2.
  return static_cast<int>(rows.size());
}

// ---- server messages and the environment ----

void ServerMessageLoader::LoadData() {
  std::vector<ServerMessageModel> messages;
  std::set<int> codes;
  for (const TableRow& row : CSVReader::Read(Asset("serverMessageTextAsset"))) {
    ServerMessageModel model(row);
    // The first message with a code is kept. The model is moved only after this test, so the log
    // line can still read its code.
    if (!codes.insert(model.code).second) {
      Drop(row, "server message code " + std::to_string(model.code) + " repeated");
      continue;
    }
    messages.push_back(std::move(model));
  }
  Data::BaseData::Instance().SetServerMessages(std::move(messages));
}

void EnvironmentDataLoader::LoadData() {
  const TableRows rows = CSVReader::Read(Asset("pinealExplodeData"));
  // Only the first row is used. An empty table yields a default-constructed object, so the pointer
  // is never null. Each load makes a new object, so a copy of the pointer taken earlier keeps the
  // old settings.
  pinealExplodeItem_ = rows.empty() ? std::make_shared<PinealExplodeData>() : std::make_shared<PinealExplodeData>(rows[0]);
}
