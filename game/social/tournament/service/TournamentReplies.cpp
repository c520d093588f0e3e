/*
 * Turns the text of server replies and of saved data into typed values, handing back either a
 * value that passed its checks or nothing. Most readers parse through Read, which measures the
 * text before the JSON reader sees it, and then hold the result against limits on ranges, counts
 * or name lengths. The first broken rule ends the work and leaves its reason in the caller's
 * string; ReadServerTime alone gives no reason. TournamentService is a caller and applies a value
 * only after it came back whole.
 */
#include "game/social/tournament/service/TournamentReplies.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/json/Json.h"
#include "game/config/meta/ItemType.h"

namespace Tournament {

namespace {

bool TooLong(std::string_view text, std::string& error) {
  // The limit itself still passes: 524288 bytes are read, 524289 are refused.
  if (text.size() <= kMaxReplyBytes) return false;
  error = "reply of " + std::to_string(text.size()) + " bytes";
  return true;
}

template <class T>
std::optional<T> Read(std::string_view text, std::string& error) {
  if (TooLong(text, error)) return std::nullopt;
  return engine::FromJsonText<T>(text, error);
}

// The result is always false, so a check can store its reason and leave in one return statement.
bool Refuse(std::string& error, std::string why) {
  error = std::move(why);
  return false;
}

// Zero passes for all three numbers, and so does an empty map or list. The key named in the error
// is the map's key, not the reward's own id.
bool SoundRewards(const std::map<int, std::vector<TournamentConfig::Reward>>& rewards, std::string& error) {
  for (const auto& [key, list] : rewards)
    for (const TournamentConfig::Reward& r : list)
      if (r.id < 0 || r.type < 0 || r.quantity < 0)
        return Refuse(error, "reward of key " + std::to_string(key) + " out of range");
  return true;
}

// The sizes are bytes, so a name in multi-byte UTF-8 reaches the limit with fewer than 256
// characters. Empty names pass.
bool SoundName(const std::string& name, const std::string& country, std::string& error) {
  if (name.size() > kMaxNameBytes || country.size() > kMaxNameBytes) return Refuse(error, "name too long");
  return true;
}

}  // namespace

std::optional<TournamentConfig> ReadConfig(std::string_view text, std::string& error) {
  if (TooLong(text, error)) return std::nullopt;
  // Parsing and conversion are separate steps here so that valid JSON of another kind is refused
  // between them. HandleConfigReply depends on this: a bare 1700000000 must fail here before it is
  // tried as a server time.
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    error = "the configuration is not an object";
    return std::nullopt;
  }
  std::optional<TournamentConfig> config = engine::FromJson<TournamentConfig>(*json, error);
  if (!config) return std::nullopt;
  // Each optional part is checked only when present, and the first failure has already set the
  // error. Zero lengths pass; SetConfig decides whether the season can be used.
  const bool sound = [&] {
    if (config->version < 0 || config->current_time < 0) return Refuse(error, "negative version or time");
    if (const auto& s = config->season) {
      if (s->duration < 0 || s->maintenance_duration < 0 || s->tournament_start < 0)
        return Refuse(error, "negative season lengths");
      if (!SoundRewards(s->rewards, error)) return false;
    }
    if (const auto& e = config->energy; e && (e->max < 0 || e->price < 0)) return Refuse(error, "negative energy");
    if (const auto& p = config->player; p && (p->max_item_usage < 0 || p->map_to_play < 0))
      return Refuse(error, "negative player settings");
    if (const auto& g = config->grandReward; g && !SoundRewards(g->rewards, error)) return false;
    return true;
  }();
  if (!sound) return std::nullopt;
  return config;
}

std::optional<std::int64_t> ReadServerTime(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  // strtoll needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string trimmed(text.substr(first, last - first + 1));
  char* end = nullptr;
  // strtoll reports overflow through errno but never clears it, so a value left by an earlier call
  // would refuse a good number.
  errno = 0;
  const long long value = std::strtoll(trimmed.c_str(), &end, 10);
  // The number must reach the end of the text: "123abc" and "12.5" stop early and are refused, as
  // are 0 and negative values.
  if (errno != 0 || *end != '\0' || trimmed.empty() || value <= 0) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> ReadRewardIds(std::string_view text, std::string& error) {
  std::optional<std::vector<int>> ids = Read<std::vector<int>>(text, error);
  if (!ids) return std::nullopt;
  // An empty array is a valid answer and differs from nullopt, which means the reply was refused.
  if (ids->size() > kMaxRewardIds) {
    error = std::to_string(ids->size()) + " reward ids";
    return std::nullopt;
  }
  if (std::any_of(ids->begin(), ids->end(), [](int id) { return id < 0; })) {
    error = "a negative reward id";
    return std::nullopt;
  }
  return ids;
}

// Unlisted numbers fall to the default, so a new kind is refused in claims until it is added here.
bool IsClaimableKind(int type) {
  switch (static_cast<ItemType>(type)) {
    case ItemType::Gem:
    case ItemType::Power:
    case ItemType::Crystal:
    case ItemType::RuneKeyOpen:
    case ItemType::SpecialItem:
    case ItemType::TournamentEnergy: return true;
    default: return false;
  }
}

std::optional<std::vector<TournamentConfig::Reward>> ReadClaimedRewards(std::string_view text,
                                                                        const std::vector<int>& askedIds,
                                                                        std::string& error) {
  using Lists = std::map<int, std::vector<TournamentConfig::Reward>>;
  std::optional<Lists> lists = Read<Lists>(text, error);
  if (!lists) return std::nullopt;
  std::vector<TournamentConfig::Reward> rewards;
  for (const auto& [id, list] : *lists) {
    // The check runs one way only: with ids 3 and 5 asked for, a reply holding just 3 passes,
    // while one holding 7 refuses everything.
    if (std::find(askedIds.begin(), askedIds.end(), id) == askedIds.end()) {
      error = "reward id " + std::to_string(id) + " was not asked for";
      return std::nullopt;
    }
    for (const TournamentConfig::Reward& r : list) {
      if (!IsClaimableKind(r.type) || r.id < 0 || r.quantity < 1 || r.quantity > kMaxRewardQuantity) {
        error = "reward of kind " + std::to_string(r.type) + ", id " + std::to_string(r.id) + ", quantity " +
                std::to_string(r.quantity) + " refused";
        return std::nullopt;
      }
      // The cap counts rewards over all ids together: 64 * 16 = 1024 fit, and one more refuses the
      // reply.
      if (rewards.size() >= kMaxRewardIds * 16) {
        error = "too many rewards";
        return std::nullopt;
      }
      // The map is walked by rising id, so the flat list keeps that order but no longer tells
      // which id a reward belongs to.
      rewards.push_back(r);
    }
  }
  return rewards;
}

std::optional<PlayerRankingData> ReadPlayerRanking(std::string_view text, std::string& error) {
  std::optional<PlayerRankingData> player = Read<PlayerRankingData>(text, error);
  // After a failed Read the optional is empty, the name check is skipped, and the last line
  // returns nullopt with Read's error.
  if (player && !SoundName(player->player_name, player->country, error)) return std::nullopt;
  return player;
}

std::optional<ParseGroupContent> ReadGroupRanking(std::string_view text, std::string& error) {
  std::optional<ParseGroupContent> group = Read<ParseGroupContent>(text, error);
  if (!group) return std::nullopt;
  // Exactly 500 rows pass. More rows, or a single overlong name below, refuse the whole ranking
  // instead of trimming it.
  if (group->player_list.size() > kMaxRankingRows) {
    error = std::to_string(group->player_list.size()) + " rows";
    return std::nullopt;
  }
  for (const TournamentItem& row : group->player_list)
    if (!SoundName(row.player_name, row.country, error)) return std::nullopt;
  return group;
}

std::optional<std::vector<TournamentItem>> ReadSeasonRanking(std::string_view text, std::string& error) {
  auto rows = Read<std::vector<TournamentItem>>(text, error);
  if (!rows) return std::nullopt;
  if (rows->size() > kMaxRankingRows) {
    error = std::to_string(rows->size()) + " rows";
    return std::nullopt;
  }
  for (const TournamentItem& row : *rows)
    if (!SoundName(row.player_name, row.country, error)) return std::nullopt;
  return rows;
}

std::optional<std::vector<TournamentGrandItem>> ReadGrandRanking(std::string_view text, std::string& error) {
  auto rows = Read<std::vector<TournamentGrandItem>>(text, error);
  if (!rows) return std::nullopt;
  if (rows->size() > kMaxRankingRows) {
    error = std::to_string(rows->size()) + " rows";
    return std::nullopt;
  }
  for (const TournamentGrandItem& row : *rows)
    if (!SoundName(row.player_name, row.country, error)) return std::nullopt;
  return rows;
}

// Only length and shape are checked; the numbers inside the saved state are not tested for range
// here.
std::optional<TournamentData> ReadSavedState(std::string_view text, std::string& error) {
  return Read<TournamentData>(text, error);
}

}  // namespace Tournament
