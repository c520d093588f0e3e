/*
 * Turns table rows into quests, gift tiers, social reward steps and daily gifts. A quest row is
 * read column by column: names become enum values through the two name tables, and "@"-joined
 * cells become lists whose positions stand for levels or steps. Those positions tie the lists
 * together, so rewards are built only after the counts are known. Quest rows report bad data to
 * the log and still yield an object.
 */
#include "game/config/meta/QuestData.h"

#include <array>
#include <exception>

#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

namespace Quest {

namespace {

// The position of a name is its enum value, so this list must keep the order of QUEST_TYPE:
// "BUILD" at index 3 becomes QUEST_TYPE::BUILD. If the array were longer than its names, the spare
// entries would be empty and match an empty cell.
constexpr std::array<std::string_view, 18> kQuestTypeNames = {
    "NONE", "KILL", "KILL_BY", "BUILD", "PLAY", "COMPLETE", "USE", "CAST", "BUY", "COUNT", "SELL", "SURVIVAL",
    "EQUIP_RUNE", "SPENT", "ONLINE", "SUMMON", "ENHANCE", "COMPOSE",
};
// Same rule with TARGET_TYPE. The two tables are not interchangeable: "PLAY" is 4 above but 6
// here.
constexpr std::array<std::string_view, 18> kTargetTypeNames = {
    "ENEMY", "ITEM", "HERO", "MAP", "MAP_NIGHTMARE", "TOWER", "PLAY", "STARS", "WAVE", "GEM", "CRYSTAL", "TIME",
    "QUEST", "MAP_CAMPAIGN_ANY", "ANY_RUNE", "TOURNAMENT", "EVENT_ACTIVITY_QUEST", "VIP",
};

// The comparison is exact, so different case or surrounding spaces give nullopt.
template <class E, size_t N>
std::optional<E> ByName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QUEST_TYPE> ParseQuestType(std::string_view name) { return ByName<QUEST_TYPE>(kQuestTypeNames, name); }
std::optional<TARGET_TYPE> ParseTargetType(std::string_view name) { return ByName<TARGET_TYPE>(kTargetTypeNames, name); }

}  // namespace Quest

namespace LocalData {

namespace {

// Empty pieces are skipped, so "10@@20" gives {10, 20} and later values move up one position.
std::vector<int> IntList(const TableRow& row, std::string_view column, std::string_view cell) {
  std::vector<int> values;
  for (std::string_view piece : SplitDropEmpty(cell, '@')) values.push_back(row.ParseIntPiece(column, piece));
  return values;
}

[[noreturn]] void Fail(const TableRow& row, std::string_view column, std::string_view why) {
  throw TableError(row.Where(column) + ": " + std::string(why));
}

}  // namespace

// Does not call the base ParseData. The lists are cleared before the required columns are read, so
// when one of those fails on a reused object, the lists are empty or partly filled while scalar
// fields not yet reached keep their old values.
void QuestItemData::ParseData(const TableRow& row) {
  try {
    if (auto id = row.Int("id")) SetId(*id);
    if (auto quantity = row.Int("quantity")) SetQuantity(*quantity);
    counts.clear();
    victims.clear();
    rewards.clear();
    row.ReadInt("loop", loop);

    SetId(row.ParseIntPiece("id", row.Get("id")));
    order = row.ParseIntPiece("order", row.Get("order"));
    // A blank description keeps the text already held.
    if (std::string_view text = TrimSpace(row.Get("description")); !text.empty()) description = std::string(text);
    auto quest = Quest::ParseQuestType(row.Get("type"));
    if (!quest) Fail(row, "type", "\"" + row.Get("type") + "\" is no quest type");
    questType = *quest;
    auto target = Quest::ParseTargetType(row.Get("target"));
    if (!target) Fail(row, "target", "\"" + row.Get("target") + "\" is no target type");
    targetType = *target;
    // An empty cell leaves counts empty, and then the reward loop below creates no rewards at all.
    if (!row.Get("count").empty()) counts = IntList(row, "count", row.Get("count"));
    if (!row.Get("victim").empty()) victims = IntList(row, "victim", row.Get("victim"));

    const std::vector<std::string_view> pieces = SplitDropEmpty(row.Get("reward"), '@');
    // Rewards pair with counts by position, and pieces beyond the last count are dropped. With
    // counts "10@20" and reward "5_gem@2_item_7@9_gem", the result is 5 gems for the first level,
    // 2 of item 7 for the second, and the third piece is ignored.
    for (size_t i = 0; i < pieces.size() && i < counts.size(); ++i) {
      const std::vector<std::string_view> parts = SplitDropEmpty(pieces[i], '_');
      auto reward = std::make_shared<QuestRewardItemData>();
      if (parts.size() >= 2) {
        const int quantity = row.ParseIntPiece("reward", parts[0]);
        if (parts[1] == "item") {
          if (parts.size() < 3) Fail(row, "reward", "\"" + std::string(pieces[i]) + "\" names no item");
          reward->SetData(row.ParseIntPiece("reward", parts[2]), quantity, static_cast<int>(ItemType::Power));
        } else if (parts[1] == "gem") {
          reward->SetData(0, quantity, static_cast<int>(ItemType::Gem));
        }
      }
      // Pushed even when the piece has fewer than two parts or another kind; the default reward
      // holds the place so that later rewards stay with their levels.
      rewards.push_back(std::move(reward));
    }
  } catch (const std::exception& e) {
    Log::Info(std::string("[Quest] Parse data error: ") + e.what());
  }
}

// The items are new objects, so changing them does not touch the quest's rewards. List i belongs
// to rewards[i].
std::vector<std::vector<Data::BaseItemRef>> QuestItemData::GetRewardsConvertBaseItem() const {
  std::vector<std::vector<Data::BaseItemRef>> lists;
  lists.reserve(rewards.size());
  for (const auto& reward : rewards) {
    lists.push_back({std::make_shared<Data::BaseItem>(reward->Id(), reward->Quantity(), reward->Type())});
  }
  return lists;
}

void ActivityGiftQuestItemData::AddData(const TableRow& row) { quests.push_back(std::make_shared<QuestItemData>(row)); }

// A null pointer or another class fails the cast and is ignored without a log. An appended quest
// is shared with the caller, not copied.
void ActivityGiftQuestItemData::AddData(const BaseItemDataRef& item) {
  if (auto quest = std::dynamic_pointer_cast<QuestItemData>(item)) quests.push_back(std::move(quest));
}

void FBItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  const std::string* gift = row.Find("gift");
  if (!gift) return;
  gifts.clear();
  if (gift->empty()) return;
  // Empty pieces are kept and handed to the integer parser instead of being skipped, because a
  // dropped piece would shift the steps that GetQuantityGift looks up.
  for (std::string_view piece : SplitKeepEmpty(*gift, '@')) gifts.push_back(row.ParseIntPiece("gift", piece));
}

// With gifts {5, 10}, index 1 gives 10 and index 7 gives 10 with clamp or 0 without. A negative
// index with clamp also gives the last entry, not the first.
int FBItemData::GetQuantityGift(int index, bool clamp) const {
  if (index >= 0 && index < static_cast<int>(gifts.size())) return gifts[static_cast<size_t>(index)];
  if (clamp && !gifts.empty()) return gifts.back();
  return 0;
}

Data::BaseItemRef DailyGiftLocalData::Gift() const {
  if (GetItemType() == ItemType::SpecialItem) return SpecialItem::GetGift(SpecialItem::GetType(Id()), Quantity());
  return std::make_shared<Data::BaseItem>(Id(), Quantity(), Type());
}

}  // namespace LocalData
