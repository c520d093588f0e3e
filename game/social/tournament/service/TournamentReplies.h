// The tournament server's replies read and checked whole before anything is
// applied: a reply that is too long, not JSON, of the wrong shape or out of
// range is refused as a whole (the reason in `error`), so a bad reply never
// half applies. Main thread or any thread (no state).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/social/tournament/records/TournamentRecords.h"

namespace Tournament {

inline constexpr std::size_t kMaxReplyBytes = 512 * 1024;
inline constexpr std::size_t kMaxRewardIds = 64;
inline constexpr std::size_t kMaxRankingRows = 500;
// The largest quantity one claimed reward may carry.
inline constexpr int kMaxRewardQuantity = 100000;
inline constexpr std::size_t kMaxNameBytes = 256;

// A configuration: an object of digit members, with sound values (no
// negative lengths, prices or energies). A bare number is not one.
std::optional<TournamentConfig> ReadConfig(std::string_view text, std::string& error);
// The server's time given alone: a whole number above 0, surrounding white space allowed.
std::optional<std::int64_t> ReadServerTime(std::string_view text);
// The ended seasons' reward ids: an array of whole numbers of at least 0.
std::optional<std::vector<int>> ReadRewardIds(std::string_view text, std::string& error);
// The claim's reply: a map from the ids asked for to reward lists; every
// reward of a kind a claim may pay (gem, power item, crystal, rune key,
// special item, tournament energy) with a quantity from 1 to
// kMaxRewardQuantity. Any other id, kind or quantity refuses the reply.
std::optional<std::vector<TournamentConfig::Reward>> ReadClaimedRewards(std::string_view text,
                                                                        const std::vector<int>& askedIds,
                                                                        std::string& error);
std::optional<PlayerRankingData> ReadPlayerRanking(std::string_view text, std::string& error);
std::optional<ParseGroupContent> ReadGroupRanking(std::string_view text, std::string& error);
std::optional<std::vector<TournamentItem>> ReadSeasonRanking(std::string_view text, std::string& error);
std::optional<std::vector<TournamentGrandItem>> ReadGrandRanking(std::string_view text, std::string& error);
// The saved state's text.
std::optional<TournamentData> ReadSavedState(std::string_view text, std::string& error);

// Whether a reward kind may come from a claim.
bool IsClaimableKind(int type);

}  // namespace Tournament
