#include "game/social/tournament/records/TournamentRecords.h"

#include <cctype>
#include <cmath>

#include "engine/json/Json.h"
#include "engine/text/Rounding.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/SectionJson.h"

namespace Tournament {

int TournamentConfig::GetMapId() const {
  if (!player) return 0;
  const int maps = Data::BaseData::Instance().configData.TournamentMaxNumberMap;
  return player->map_to_play >= 0 && player->map_to_play < maps ? player->map_to_play : 0;
}

std::string TournamentConfig::ToJsonText() const { return engine::ToJsonText(*this); }

void TournamentConfig::SaveData() const {
  PlayerPrefs::SetString(PlayerPrefsConstants::TOURNAMENT_CONFIG_DATA, ToJsonText());
}

void TournamentGrandItem::InsertData(const TournamentItem& row) {
  order = row.order;
  player_name = row.player_name;
  country = row.country;
  used_heroes = row.used_heroes;
  rank = row.rank;
}

void TournamentGrandItem::InsertData(const PlayerRankingData& player) {
  rank = player.rank;
  elo = player.elo;
  country = player.country;
}

PlayerRankingData& TournamentPlayerData::playerData() {
  if (!player_) player_.emplace();
  return *player_;
}

std::shared_ptr<TournamentItem>& TournamentPlayerData::groupData() {
  if (!group_) group_ = std::make_shared<TournamentItem>();
  return group_;
}

std::shared_ptr<TournamentItem>& TournamentPlayerData::seasonData() {
  if (!season_) season_ = std::make_shared<TournamentItem>();
  return season_;
}

std::shared_ptr<TournamentGrandItem>& TournamentPlayerData::grandSeasonData() {
  if (!grand_) grand_ = std::make_shared<TournamentGrandItem>();
  return grand_;
}

std::int64_t TournamentPlayerData::GetFakeOrder(std::int64_t scoreCurrent, std::int64_t scoreLate,
                                                std::int64_t orderLate) {
  if (scoreCurrent == 0) return TournamentConstants::kUnknownOrder;
  const float d = static_cast<float>(scoreLate - scoreCurrent);
  const float spread = d * 0.05f;
  const float r = spread > 0 ? RandomUtils::Range(0.0f, spread) : 0.0f;
  const double v = static_cast<double>(d) + static_cast<double>(orderLate) * 1.5 + r;
  if (!std::isfinite(v) || std::fabs(v) > 9.0e18) return TournamentConstants::kUnknownOrder;
  return static_cast<std::int64_t>(engine::RoundHalfToEven(v));
}

TournamentData::TournamentData() : SectionT(std::string(PlayerPrefsConstants::TOURNAMENT_USER_DATA)) {}

void TournamentData::InitData() {
  _data_version = 0;
  _season_end_time = 0;
}

void TournamentData::InsertData(const IChildrenData& data) {
  const auto* stored = Data::As<TournamentData>(data);
  if (!stored) return;
  _data_version = stored->_data_version;
  _season_end_time = stored->_season_end_time;
  rank_current = stored->rank_current;
  bestScore = stored->bestScore;
}

void TournamentData::SetSeasonEndtime(std::int64_t seasonEnd) {
  Log::Info("[Tournament] Time end season: " + std::to_string(seasonEnd));
  _season_end_time = seasonEnd;
}

std::string GamePlayData::ToJsonText() const { return engine::ToJsonText(*this); }

std::size_t CharacterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string RankNameKey(int rank) { return "social/tournament_rank_" + std::to_string(rank); }
std::string RankIconPath(int rank) { return PathUtils::TournamentRankIcon(rank); }

}  // namespace Tournament

template class Data::SectionT<Tournament::TournamentData>;
