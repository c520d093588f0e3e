// The names of every analytics event the game logs that is not built by a
// DravAnalytics operation of its own. Callers in the other subsystems log
// through DravAnalytics::LogEvent with these names; spellings are the ones
// the analytics reports already count under.
#pragma once

#include <string>
#include <string_view>

namespace AnalyticsEvents {

inline constexpr std::string_view TutorialStart = "tutorial_start";
inline constexpr std::string_view TutorialSkipMap0 = "tutorial_skip_map_0";
inline constexpr std::string_view TutorialComplete = "tutorial_complete";
inline constexpr std::string_view CampaignPlay = "campaign_play";
inline constexpr std::string_view TournamentOpen = "tournament_open";
inline constexpr std::string_view TournamentView = "tournament_view";
inline constexpr std::string_view TournamentPlay = "tournament_play";
inline constexpr std::string_view TournamentScoreMap = "tournament_score_map";  // "score" (double)
inline constexpr std::string_view ClickEventButton = "click_event_btn";
inline constexpr std::string_view CrystalMineCollect = "crystal_mine_collect";
inline constexpr std::string_view CrystalMineCollectDouble = "crystal_mine_collect_double";
inline constexpr std::string_view CrystalMineSpeedUp = "crystal_mine_speed_up";
inline constexpr std::string_view CrystalMineUpgrade = "crystal_mine_upgrade";
inline constexpr std::string_view HeroFirstUpLevel = "hero_first_up_level";  // "level" (long)
inline constexpr std::string_view FacebookLikeClick = "facebook_like_click";
inline constexpr std::string_view FacebookLikeJoin = "facebook_like_join";
inline constexpr std::string_view FacebookLikeShare = "facebook_like_share";
inline constexpr std::string_view FacebookLikeInvite = "facebook_like_invite";

inline constexpr std::string_view ScoreParameter = "score";
inline constexpr std::string_view TimeParameter = "time";
inline constexpr std::string_view LevelParameter = "level";

// "time_play_level" + map id, with "time" (double).
inline std::string TimePlayLevel(int mapId) { return "time_play_level" + std::to_string(mapId); }
inline std::string TrialHeroPlayDay(int dayIndex) { return "trialhero_play_day_" + std::to_string(dayIndex + 1); }
inline std::string EventChallenge(bool gem, int count) {
  return std::string(gem ? "event_challenge_gem_" : "event_challenge_crystal_") + std::to_string(count);
}
inline std::string EventTripleReceive(std::string_view giftType) {
  return "event_triple_receive_" + std::string(giftType);
}
inline std::string EventActivityReceiveDay(int dayIndex) {
  return "event_activity_receive_day_" + std::to_string(dayIndex);
}
inline std::string BuyChest(std::string_view chestName) { return "buy_item_" + std::string(chestName); }

}  // namespace AnalyticsEvents
