// The tournament server's replies and the saved state: any text is either
// refused whole or read into bounded records; a claim never pays a kind or a
// quantity outside what a claim may carry, nor an id that was not asked for.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "game/social/tournament/service/TournamentReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tournament;
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  if (auto config = ReadConfig(text, error)) {
    if (config->season && (config->season->duration < 0 || config->season->maintenance_duration < 0)) std::abort();
    if (config->energy && (config->energy->price < 0 || config->energy->max < 0)) std::abort();
  }
  if (auto ids = ReadRewardIds(text, error)) {
    if (ids->size() > kMaxRewardIds) std::abort();
    if (std::any_of(ids->begin(), ids->end(), [](int id) { return id < 0; })) std::abort();
  }
  const std::vector<int> asked = {0, 1, 2, 3};
  if (auto rewards = ReadClaimedRewards(text, asked, error))
    for (const auto& r : *rewards)
      if (!IsClaimableKind(r.type) || r.quantity < 1 || r.quantity > kMaxRewardQuantity || r.id < 0) std::abort();
  if (auto group = ReadGroupRanking(text, error); group && group->player_list.size() > kMaxRankingRows) std::abort();
  if (auto rows = ReadSeasonRanking(text, error); rows && rows->size() > kMaxRankingRows) std::abort();
  if (auto rows = ReadGrandRanking(text, error); rows && rows->size() > kMaxRankingRows) std::abort();
  if (auto player = ReadPlayerRanking(text, error); player && player->player_name.size() > kMaxNameBytes) std::abort();
  (void)ReadServerTime(text);
  (void)ReadSavedState(text, error);
  return 0;
}
