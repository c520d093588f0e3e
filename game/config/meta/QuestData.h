// Quests and achievements, the activity-event tiers, the social-network
// reward steps and the daily gift calendar.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/meta/BaseItemData.h"

namespace Quest {

// Written in the tables by member name; the order is part of the formats.
enum class QUEST_TYPE {
  NONE, KILL, KILL_BY, BUILD, PLAY, COMPLETE, USE, CAST, BUY, COUNT, SELL, SURVIVAL,
  EQUIP_RUNE, SPENT, ONLINE, SUMMON, ENHANCE, COMPOSE,
};

enum class TARGET_TYPE {
  ENEMY, ITEM, HERO, MAP, MAP_NIGHTMARE, TOWER, PLAY, STARS, WAVE, GEM, CRYSTAL, TIME, QUEST,
  MAP_CAMPAIGN_ANY, ANY_RUNE, TOURNAMENT, EVENT_ACTIVITY_QUEST, VIP,
};

// The member of that exact name, or nullopt.
std::optional<QUEST_TYPE> ParseQuestType(std::string_view name);
std::optional<TARGET_TYPE> ParseTargetType(std::string_view name);

}  // namespace Quest

namespace LocalData {

// One level's reward of a quest.
class QuestRewardItemData : public BaseItemData {
 public:
  QuestRewardItemData() = default;
  QuestRewardItemData(int id, int quantity, ::ItemType type) : BaseItemData(id, quantity, static_cast<int>(type)) {}
};

// One quest with its levels.
class QuestItemData : public BaseItemData {
 public:
  QuestItemData() = default;
  explicit QuestItemData(const TableRow& row) { QuestItemData::ParseData(row); }

  int order = 0;
  std::string description;
  Quest::QUEST_TYPE questType = Quest::QUEST_TYPE::NONE;
  Quest::TARGET_TYPE targetType = Quest::TARGET_TYPE::ENEMY;
  int loop = 0;
  std::vector<int> counts;   // the target count of each level
  std::vector<int> victims;  // the ids the quest counts
  std::vector<std::shared_ptr<QuestRewardItemData>> rewards;

  int Order() const { return order; }
  const std::string& Description() const { return description; }
  Quest::QUEST_TYPE QuestType() const { return questType; }
  Quest::TARGET_TYPE TargetType() const { return targetType; }
  const std::vector<int>& Counts() const { return counts; }
  const std::vector<int>& Victims() const { return victims; }
  bool IsLoop() const { return loop > 0; }

  // Reads the quest columns in order, stopping at the first failure, which
  // is logged as "[Quest] Parse data error: ..." and keeps what was read.
  // "type" is never read: Type stays 0.
  void ParseData(const TableRow& row) override;
  // Per reward, a one-element list of a profile item of its id, quantity, type.
  std::vector<std::vector<Data::BaseItemRef>> GetRewardsConvertBaseItem() const;
};
using QuestItemDataRef = std::shared_ptr<QuestItemData>;

// One gift tier of the activity event with its quests.
class ActivityGiftQuestItemData : public BaseItemData {
 public:
  std::span<const QuestItemDataRef> Quests() const { return quests; }
  // Appends a quest built from the row.
  void AddData(const TableRow& row) override;
  // Appends the item when it is a QuestItemData.
  void AddData(const BaseItemDataRef& item) override;

 private:
  std::vector<QuestItemDataRef> quests;
};

// One social-network reward kind: the reward quantity per step.
class FBItemData : public BaseItemData {
 public:
  std::vector<int> gifts;
  const std::vector<int>& Gifts() const { return gifts; }
  // The base columns; "gift" as integers joined by "@" when present.
  void ParseData(const TableRow& row) override;
  // gifts[index] inside the list; outside it the last entry when `clamp` and
  // the list is not empty; else 0.
  int GetQuantityGift(int index, bool clamp) const;
};

// One day of the daily gift calendar (the base columns only).
class DailyGiftLocalData : public BaseItemData {
 public:
  // A SpecialItem day gives its rune gift; any other a profile item record.
  Data::BaseItemRef Gift() const;
};

}  // namespace LocalData
