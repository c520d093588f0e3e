/*
 * Runs the tournament against the server: it holds the configuration, the player's tournament
 * state and the offset between device and server clocks, sends requests and applies their replies.
 * A configuration reply goes through HandleConfigReply, which sets the clock offset before
 * SetConfig, because the season's end is worked out from it. A reward claim is stored with a key
 * before it is sent and is sent again with the same key until its outcome is settled.
 * CheckPlayTournament opens the way to a game when energy is left, and otherwise offers gems or a
 * video, reporting the outcome through the play callback.
 */
#include "game/social/tournament/service/TournamentService.h"

#include <algorithm>
#include <climits>
#include <random>

#include "engine/json/Json.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/PlayerService.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"
#include "game/shop/ads/AdsManager.h"
#include "game/social/tournament/service/TournamentReplies.h"

namespace Tournament {

namespace {

using Gameplay::PopupCallbackType;

std::int64_t Now() { return TimeManager::Instance().NowInSeconds(); }

// Null while no GameClient exists. Each request method tests for this and answers its callback
// with a failure instead of sending.
TournamentHttpClient* Client() { return GameClient::Instance ? &GameClient::Instance->tournamentClient() : nullptr; }

// A reply's text, with the JSON null standing for a reply without any text.
std::optional<std::string> TextOf(const std::string& text) {
  if (text == "null") return std::nullopt;
  return text;
}

// The server's message for a refused request: its own text, or the table's.
void ShowServerMessage(const std::string& text, int status) {
  if (!text.empty()) PopUpUtils::ShowNotifyPopup(text);
  else PopUpUtils::ShowNotifyError(status);
}

std::string NewClaimKey() {
  std::random_device device;
  // The clock is mixed into the seed, so starts at different seconds get different seeds even
  // where random_device repeats its numbers.
  std::mt19937_64 bits((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                       static_cast<std::uint64_t>(Now()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  // Each digit takes the low four bits of a fresh draw, so the key is 24 hex digits long.
  for (int i = 0; i < 24; ++i) key += kHex[bits() & 15];
  return key;
}

// A stored claim: {"0": ids, "1": key}.
struct PendingClaim {
  std::vector<int> ids;
  std::string key;
  // The same text is both the stored preference and the request body. Changing the names "0" or
  // "1" would therefore change what the server receives and make claims already stored unreadable.
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", ids);
    f.Field("1", key);
  }
};

std::optional<PendingClaim> StoredClaim() {
  const std::string text = PlayerPrefs::GetString(TournamentKeys::kPendingClaim);
  if (text.empty()) return std::nullopt;
  std::string error;
  std::optional<PendingClaim> claim = engine::FromJsonText<PendingClaim>(text, error);
  // A claim that cannot be sent is deleted at once. Left in place, it would be found again before
  // each new claim and hold all of them up.
  if (!claim || claim->ids.empty() || claim->ids.size() > kMaxRewardIds || claim->key.empty()) {
    Log::Error("[Tournament] Stored claim unreadable, dropped: " + (claim ? std::string("empty") : error));
    PlayerPrefs::DeleteKey(TournamentKeys::kPendingClaim);
    return std::nullopt;
  }
  return claim;
}

}  // namespace

// The first call creates a default configuration, so callers get a valid reference at any time.
// From then on a test of config_ alone no longer tells whether a configuration was received.
TournamentConfig& TournamentService::Config() {
  if (!config_) config_.emplace();
  return *config_;
}

// ---- the season clock ----

void TournamentService::SetDeltaCurrentTime(std::int64_t serverTime) {
  // A time of 0 or less counts as not given and leaves the earlier offset in place.
  if (serverTime <= 0) return;
  // Server minus device, in seconds: a server time of 1000 on a device showing 940 gives 60, which
  // is later added to Now().
  deltaTournamentWithServer_ = serverTime - Now();
  Log::Info("[Tournament] Set Delta Time Tournament: " + std::to_string(deltaTournamentWithServer_));
}

std::int64_t TournamentService::SeasonSpan() const {
  if (!config_ || !config_->season) return 0;
  // A season's span is its playing time plus the maintenance after it. The first term is widened
  // so that the addition is done in 64 bits.
  const std::int64_t span =
      static_cast<std::int64_t>(config_->season->duration) + config_->season->maintenance_duration;
  // Zero stands for no usable season; callers must test for it before dividing.
  return span > 0 ? span : 0;
}

// Seasons count from 1, and 0 means that none has begun or none is configured. With a start of
// 1000 and a span of 100, time 1001 is season 1, time 1100 is already season 2, and time 1250
// gives 250 / 100 + 1 = 3.
int TournamentService::GetCurrentSeason() const {
  const std::int64_t span = SeasonSpan();
  if (span <= 0) return 0;
  const std::int64_t c = Now() + deltaTournamentWithServer_;
  const std::int64_t s = config_->season->tournament_start;
  if (c <= s) return 0;
  const std::int64_t season = (c - s) / span + 1;
  // The count is capped before narrowing, because a tiny span with an old start could exceed an
  // int.
  return static_cast<int>(std::min<std::int64_t>(season, INT_MAX));
}

std::int64_t TournamentService::GetTimeEndCurrentSeason() const {
  const std::int64_t span = SeasonSpan();
  if (span <= 0) return 0;
  const auto& season = *config_->season;
  // This is the end of play, where maintenance begins, not the end of the span. With start 1000,
  // duration 80, maintenance 20 and season 3 it gives 1000 + 300 - 20 = 1280, and the next season
  // starts at 1300.
  return season.tournament_start + static_cast<std::int64_t>(GetCurrentSeason()) * span - season.maintenance_duration;
}

bool TournamentService::CheckDuringMaintenance() const {
  if (!config_ || !config_->season) {
    Log::Error("[Tournament] No configuration: counted as maintenance");
    return true;
  }
  const std::int64_t e = data_.SeasonEndTime();
  const std::int64_t now = Now();
  // An end of 0 means no season is set and does not count as maintenance. Both borders are
  // excluded: an end of 1280 with 20 seconds of maintenance covers 1281 to 1299.
  return e > 0 && e < now && now < e + config_->season->maintenance_duration;
}

bool TournamentService::CheckOpenTournament() {
  return BaseUser::Instance().InfoData().CheckUnlockMap(ConfigStatics::TOURNAMENT_REQUIRED_MAP);
}

int TournamentService::SeasonLabel(int season) {
  const int n = TournamentConstants::NUMBER_SEASON_PER_GRAND_SEASON;
  // The remainder of a negative number is negative in C++, so n is added and the remainder taken
  // again. If n were 4, season 9 would give 1, season 8 would give 4 instead of 0, and season -1
  // would give 3.
  const int rest = ((season % n) + n) % n;
  return rest == 0 ? n : rest;
}

// ---- configuration and state ----

void TournamentService::SetConfig(const TournamentConfig* config) {
  if (config) {
    // The member must be assigned first, since SeasonSpan and GetTimeEndCurrentSeason read config_
    // and not the argument.
    config_ = *config;
    const bool usable = SeasonSpan() > 0;
    if (!usable) Log::Error("[Tournament] A configuration without a season length is not usable");
    // Version 0 marks the state as having no usable configuration; HandleConfigReply tests for it
    // before it reports success.
    data_.SetDataVersion(usable ? config_->version : 0);
    data_.SetSeasonEndtime(usable ? GetTimeEndCurrentSeason() : 0);
    config_->SaveData();
  } else {
    // A null argument resets the version data only; config_ keeps whatever it held.
    data_.ResetVersionData();
  }
  data_.SaveData();
}

std::optional<TournamentConfig> TournamentService::LoadConfigData() const {
  const std::string text = PlayerPrefs::GetString(PlayerPrefsConstants::TOURNAMENT_CONFIG_DATA);
  if (text.empty()) return std::nullopt;
  std::string error;
  // The cached text passes the same checks as a server reply, so a damaged cache yields nothing
  // rather than odd values.
  std::optional<TournamentConfig> config = ReadConfig(text, error);
  if (!config) Log::Error("[Tournament] Cached configuration unreadable: " + error);
  return config;
}

void TournamentService::LoadData() {
  const std::string text = data_.LoadData();
  std::string error;
  // No saved text and unreadable text both end in a fresh state, but only the unreadable one is
  // logged.
  std::optional<TournamentData> stored = text.empty() ? std::nullopt : ReadSavedState(text, error);
  if (stored) {
    data_.InsertData(*stored);
  } else {
    if (!text.empty()) Log::Error("[Tournament] Saved state unreadable: " + error);
    data_.InitData();
  }
  data_.SaveData();
}

// ---- messages ----

void TournamentService::GetConfig(std::function<void(int, bool)> callback) {
  TournamentHttpClient* client = Client();
  if (!client) {
    // A missing client takes the same path as a failed request, so the version data is reset in
    // both cases.
    HandleConfigReply(std::string(), 500, callback);
    return;
  }
  // The reply handler holds a pointer to this service, which must therefore outlive the request.
  client->GetConfig(
      [this, callback = std::move(callback)](const std::string& text, int status) {
        HandleConfigReply(TextOf(text), status, callback);
      },
      true);
}

void TournamentService::HandleConfigReply(const std::optional<std::string>& text, int status,
                                          const std::function<void(int, bool)>& callback) {
  // The callback gets the status as received together with false, so a status of 200 does not by
  // itself mean that the tournament can be played.
  auto fail = [&] {
    data_.ResetVersionData();
    data_.SaveData();
    if (callback) callback(status, false);
  };
  if (status != 200) return fail();
  if (!text) {
    const std::optional<TournamentConfig> cached = LoadConfigData();
    SetConfig(cached ? &*cached : nullptr);
    return fail();
  }
  if (text->empty()) {
    if (config_) SetDeltaCurrentTime(config_->current_time);
    return fail();
  }
  std::string error;
  // The configuration is tried first and a bare time second; the two cannot be confused, because
  // ReadConfig accepts objects only.
  if (std::optional<TournamentConfig> config = ReadConfig(*text, error)) {
    // The offset comes before SetConfig, which computes the season's end from the current season
    // and so from this offset. Swapped, the end would be worked out with the old clock.
    SetDeltaCurrentTime(config->current_time);
    SetConfig(&*config);
  } else if (std::optional<std::int64_t> time = ReadServerTime(*text)) {
    // A bare time, say 1700000000, brings only the clock, and the configuration then comes from
    // the cache. With no usable cache, SetConfig gets null and resets the version data.
    SetDeltaCurrentTime(*time);
    const std::optional<TournamentConfig> cached = LoadConfigData();
    SetConfig(cached ? &*cached : nullptr);
  } else {
    Log::Error("[TOURNAMENT] Get config fail: " + error);
    return fail();
  }
  // Config() is used because the branch above may have left config_ empty.
  const TournamentConfig& config = Config();
  // Parsing alone is not success: a non-zero version, a season with a start, a server time and a
  // season end still ahead are all required. Anything less ends in fail, even with status 200.
  if (data_.DataVersion() != 0 && config.season && config.season->tournament_start > 0 && config.current_time > 0 &&
      Now() < data_.SeasonEndTime()) {
    if (callback) callback(200, true);
    return;
  }
  fail();
}

void TournamentService::StartGame(std::function<void(int, const std::string&)> callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(500, std::string());
    return;
  }
  client->StartTournament(
      [this, callback = std::move(callback)](const std::string& text, int status) {
        // The reset comes before the callback, so the caller already sees the changed state when
        // it hears of the refusal.
        if (status != 200) {
          data_.ResetVersionData();
          data_.SaveData();
        }
        // The reply's text is passed on only for a failure; a success gives an empty string.
        if (callback) callback(status, status == 200 ? std::string() : text);
      },
      isShowLoading);
}

void TournamentService::UpdateRanking(const GamePlayData& data, StatusCallback callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(500);
    return;
  }
  // The game data is turned into JSON before the call returns, so the caller's object need not
  // live until the reply.
  client->UpdateRanking(
      engine::ToJson(data), [callback = std::move(callback)](const std::string&, int status) {
        if (callback) callback(status);
      },
      isShowLoading);
}

// The ranking text is handed over unparsed. The callback receives nullopt when there is no client
// or the status is not 200.
void TournamentService::GetRanking(int type, std::function<void(const std::optional<std::string>&)> callback) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(std::nullopt);
    return;
  }
  client->GetRanking(
      type,
      [callback = std::move(callback)](const std::string& text, int status) {
        if (!callback) return;
        if (status != 200) return callback(std::nullopt);
        const std::optional<std::string> body = TextOf(text);
        if (body) callback(body);
      },
      true);
}

bool TournamentService::CheckCanGetPlayerRankingData(const Data::UserInfo& info) { return !info.token_id.empty(); }

void TournamentService::GetPlayerRankingData(StatusCallback callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client || !CheckCanGetPlayerRankingData(BaseUser::Instance().UserInfoData())) {
    // Without a token the request is not sent, and 403 goes straight to the caller. Unlike a 403
    // from the server, it does not lead to CheckUpdateInfo.
    if (callback) callback(403);
    return;
  }
  client->GetPlayerRanking(
      [this, callback = std::move(callback), isShowLoading](const std::string& text, int status) {
        HandlePlayerRankingReply(text, status, callback, isShowLoading);
      },
      isShowLoading);
}

void TournamentService::HandlePlayerRankingReply(const std::string& text, int status, const StatusCallback& callback,
                                                 bool isShowLoading) {
  Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  switch (status) {
    case 200: {
      std::string error;
      if (std::optional<PlayerRankingData> player = ReadPlayerRanking(text, error)) {
        data_.PlayerData().SetPlayerData(*player);
        // The server's count replaces the local one, with negative values raised to 0.
        data_.Energy = std::max(0, player->tournament_energy);
        // Characters are counted rather than bytes, so a name in a multi-byte script is held to
        // the same 4 to 20 as a Latin one.
        const std::size_t length = CharacterCount(player->player_name);
        // The server's name is taken only when the player has none locally and the reply asks for
        // it. In the other direction, an existing local name wins and is sent to the server when
        // the two differ.
        if (player->isUpdateName && info.name.empty() && !player->player_name.empty()) {
          if (length >= 4 && length <= 20) {
            info.name = player->player_name;
            // The country is checked on its own: a bad code leaves the local country as it was
            // while the name is still adopted.
            if (PathUtils::IsCountryCode(player->country)) info.country = player->country;
            info.SaveData();
          } else {
            Log::Warning("[Tournament] Server name not adopted: " + std::to_string(length) + " characters");
          }
        } else if (!info.name.empty() && info.name != player->player_name) {
          info.AutoSetData();
          PlayerService::Instance().UpdateUserInfo(info.name, info.country, info.language, {}, isShowLoading);
        }
        PlayerPrefs::SetInt(TournamentKeys::kPlayerVipCurrent, std::max(0, player->vip));
      } else {
        Log::Error("[Tournament] Get player ranking parse json error: " + error);
      }
      info.SetUserLoginOtherAccount(false);
      if (callback) callback(200);
      return;
    }
    case 400:
    // These refusals are answered by sending the player's details, so the callback may receive the
    // status of that update instead of this one.
    case 403: CheckUpdateInfo(callback, status, isShowLoading); return;
    case 404:
      info.SetUserLoginOtherAccount(true);
      if (callback) callback(404);
      return;
    default:
      if (callback) callback(status);
  }
}

void TournamentService::CheckUpdateInfo(const StatusCallback& callback, int code, bool isShowLoading) {
  Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  info.AutoSetData();
  // The name is tested after AutoSetData has run. If it is still empty nothing is sent, and the
  // caller gets back the code it started from.
  if (info.name.empty()) {
    if (callback) callback(code);
    return;
  }
  PlayerService::Instance().UpdateUserInfo(info.name, info.country, info.language, callback, isShowLoading);
}

// Only the server is told here. On success the caller must raise data_.Energy itself, as
// ShowRewardVideo does. An amount of 0 or less fails without a request.
void TournamentService::BuyEnergy(int energy, SuccessCallback callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client || energy <= 0) {
    if (callback) callback(false);
    return;
  }
  client->BuyEnergy(
      energy, [callback = std::move(callback)](const std::string&, int status) {
        if (callback) callback(status == 200);
      },
      isShowLoading);
}

// Neither gems nor local energy change here; the callback only learns whether the server agreed.
void TournamentService::BuyMaxEnergy(SuccessCallback callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(false);
    return;
  }
  client->BuyMaxEnergy(
      [callback = std::move(callback)](const std::string&, int status) {
        if (callback) callback(status == 200);
      },
      isShowLoading);
}

void TournamentService::GetUnclaimedRankingReward(
    std::function<void(const std::optional<std::vector<int>>&)> callback) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(std::nullopt);
    return;
  }
  client->GetUnclaimedRankingReward(
      [callback = std::move(callback)](const std::string& text, int status) {
        if (!callback) return;
        if (status != 200) return callback(std::nullopt);
        std::string error;
        // An empty list means there is nothing to claim, while nullopt means the request failed or
        // its reply was unreadable.
        std::optional<std::vector<int>> ids = ReadRewardIds(text, error);
        if (!ids) Log::Error("[Tournament] Unclaimed rewards unreadable: " + error);
        callback(ids);
      },
      true);
}

// The preference is read and parsed on each call, and an unreadable claim is deleted along the
// way.
bool TournamentService::HasPendingClaim() const { return StoredClaim().has_value(); }

// If an older claim is stored, that one is sent instead: the callback gets its result, and the ids
// given here are not sent. The caller has to claim them again afterwards.
void TournamentService::ClaimRankingReward(
    const std::vector<int>& ids,
    std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback) {
  if (claimInFlight_) {
    Log::Warning("[Tournament] A claim is waiting for its reply; this one is dropped");
    if (callback) callback(std::nullopt);
    return;
  }
  if (ids.empty() || ids.size() > kMaxRewardIds) {
    if (callback) callback(std::nullopt);
    return;
  }
  // One unanswered claim at a time: an older one goes first, with its own key.
  if (ResendPendingClaim(callback)) return;
  PendingClaim claim{ids, NewClaimKey()};
  const std::string body = engine::ToJsonText(claim);
  // Storing comes before sending. If the game stops after the server has paid but before the reply
  // is applied, the stored ids and key allow the same claim to be repeated. A claim that cannot be
  // stored is not sent for that reason.
  if (!PlayerPrefs::SetString(TournamentKeys::kPendingClaim, body)) {
    Log::Error("[Tournament] The claim could not be stored; not sent");
    if (callback) callback(std::nullopt);
    return;
  }
  SendClaim(body, ids, std::move(callback));
}

// True means the callback has been handed over, even if SendClaim then finds no client and answers
// nullopt. False means it was not called and will not be, so the caller may go on using its own
// copy.
bool TournamentService::ResendPendingClaim(
    std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback) {
  if (claimInFlight_) return false;
  std::optional<PendingClaim> claim = StoredClaim();
  if (!claim) return false;
  Log::Info("[Tournament] Sending again the claim " + claim->key);
  SendClaim(engine::ToJsonText(*claim), claim->ids, std::move(callback));
  return true;
}

void TournamentService::SendClaim(
    const std::string& body, const std::vector<int>& ids,
    std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback) {
  TournamentHttpClient* client = Client();
  if (!client) {
    if (callback) callback(std::nullopt);
    return;
  }
  // The flag is raised before the call, so a reply delivered from inside the call still finds it
  // set and clears it last.
  claimInFlight_ = true;
  client->ClaimRankingReward(
      body,
      [this, ids, callback = std::move(callback)](const std::string& text, int status) {
        // Cleared before any callback runs, so that a callback may start the next claim.
        claimInFlight_ = false;
        if (status != 200) {
          // A refusal is final; no reply at all may have been paid, so it is sent again later.
          if (status != 500) PlayerPrefs::DeleteKey(TournamentKeys::kPendingClaim);
          if (callback) callback(std::nullopt);
          return;
        }
        std::string error;
        std::optional<std::vector<TournamentConfig::Reward>> rewards = ReadClaimedRewards(text, ids, error);
        if (!rewards) {
          Log::Error("[Tournament] Claimed rewards refused: " + error);
          // A reply cut or garbled on its way is asked again with the same key; a refused one is final.
          std::string parseError;
          // ReadClaimedRewards does not tell bad JSON from a refused value, so the text is parsed
          // once more. A cut-off reply fails to parse and keeps the stored claim; a well-formed
          // one with a wrong id parses and drops it.
          if (!text.empty() && engine::ParseJson(text, parseError)) PlayerPrefs::DeleteKey(TournamentKeys::kPendingClaim);
          if (callback) callback(std::nullopt);
          return;
        }
        ApplyClaim(ids, *rewards);
        if (callback) callback(rewards);
      },
      true);
}

void TournamentService::ApplyClaim(const std::vector<int>& ids, const std::vector<TournamentConfig::Reward>& rewards) {
  std::string name = "tournament rewards";
  for (int id : ids) {
    name += ' ';
    name += std::to_string(id);
  }
  // The rewards, the cleared flag and the removal of the stored claim all belong inside this one
  // Run. The failure branch below counts on a later resend, which needs the stored claim, so the
  // deletion must not move out of the lambda.
  const bool stored = ProfileClaim::Run(name, [&](ProfileClaim& claim) {
    for (const TournamentConfig::Reward& r : rewards) {
      const Data::BaseItem item(r.id, r.quantity, r.type);
      RewardUtils::AddData(&item, false, false);
    }
    data_.SetCanReceived(false);
    claim.Write(data_);
    PlayerPrefs::DeleteKey(TournamentKeys::kPendingClaim);
  });
  if (!stored) Log::Error("[Tournament] The claimed rewards were not stored; the claim is sent again later");
}

void TournamentService::SetVip(int vip, SuccessCallback callback, bool isShowLoading) {
  TournamentHttpClient* client = Client();
  if (!client) {
    PlayerPrefs::SetInt(TournamentKeys::kCheckForceUpdateVip, 1);
    if (callback) callback(false);
    return;
  }
  client->SetVip(
      vip,
      [callback = std::move(callback)](const std::string&, int status) {
        // The preference is 1 when the server did not take the value and 0 once it did. The
        // missing client above sets 1 as well, so both failures leave the same mark.
        PlayerPrefs::SetInt(TournamentKeys::kCheckForceUpdateVip, status != 200 ? 1 : 0);
        if (callback) callback(status == 200);
      },
      isShowLoading);
}

// ---- the energy gate ----

void TournamentService::CheckPlayTournament(PlayCall playCall, bool isShowSelectHero) {
  // Having energy is enough to go on; none is taken here. SpendEnergy does the subtraction.
  if (data_.Energy > 0) {
    if (isShowSelectHero) GoToSelectHeroScene(std::move(playCall));
    else if (playCall) playCall(PopupCallbackType::Play);
    return;
  }
  const TournamentConfig& config = Config();
  // No purchase is offered for a price or an amount of 0 or less.
  const bool offered = config.energy && config.energy->price > 0 && config.energy->max > 0;
  const int price = offered ? config.energy->price : 0;
  // Without an ads manager the video counts as unavailable, and its entry below gets a quantity of
  // 0.
  const bool video = AdsManager::Instance && AdsManager::Instance->IsCanShowAds();
  UI::RequireChoicePopupData choice;
  choice.message = LocalizeUtils::GetText("social/choice_gem_or_rewardvideo");
  choice.leftItem = RewardEntry{0, price, static_cast<int>(ItemType::Gem)};
  choice.rightItem = RewardEntry{0, video ? 1 : 0, static_cast<int>(ItemType::RewardVideo)};
  // The answer arrives after this method has returned, so the callback owns copies of what it
  // needs.
  choice.callback = [this, playCall = std::move(playCall), isShowSelectHero](UI::RequireChoiceCallbackType answer) {
    switch (answer) {
      case UI::RequireChoiceCallbackType::RewardVideo: ShowRewardVideo(playCall, isShowSelectHero); return;
      case UI::RequireChoiceCallbackType::Gem: break;
      default:
        if (playCall) playCall(PopupCallbackType::Quit);
        return;
    }
    // The configuration is read again because it may have been replaced while the popup was open;
    // the price charged is the one valid at the answer.
    const TournamentConfig& now = Config();
    if (!now.energy || now.energy->price <= 0 || now.energy->max <= 0) {
      if (playCall) playCall(PopupCallbackType::Quit);
      return;
    }
    const int cost = now.energy->price;
    // Having exactly the price is enough: with a cost of 30, 30 gems pay and 29 lead to the shop
    // question.
    if (BaseUser::Instance().MoneyData().Gem() < static_cast<float>(cost)) {
      ShowPopupBuyGem(playCall, isShowSelectHero);
      return;
    }
    TournamentHttpClient* client = Client();
    // Only one gem purchase may wait for its reply. A second answer in that time ends in Quit
    // rather than in a second charge.
    if (!client || purchaseInFlight_) {
      if (purchaseInFlight_) Log::Warning("[Tournament] An energy purchase is waiting for its reply");
      if (playCall) playCall(PopupCallbackType::Quit);
      return;
    }
    purchaseInFlight_ = true;
    client->BuyMaxEnergy(
        [this, playCall, cost](const std::string& text, int status) {
          purchaseInFlight_ = false;
          if (status != 200) {
            ShowServerMessage(text, status);
            if (playCall) playCall(PopupCallbackType::Quit);
            return;
          }
          const int amount = Config().energy ? Config().energy->max : 0;
          ProfileClaim::Run("tournament energy with gems", [&](ProfileClaim&) {
            // Gems are taken only after the server has agreed, and as a negative quantity: a cost
            // of 30 adds -30.
            const Data::BaseItem price(0, -cost, static_cast<int>(ItemType::Gem));
            RewardUtils::AddData(&price, false, true);
          });
          data_.Energy += std::max(0, amount);
          GoToSelectHeroScene(playCall);
        },
        true);
  };
  PopUpUtils::ShowRequireChoicePopup(std::move(choice));
}

// Asks whether to visit the shop and afterwards returns to CheckPlayTournament, which shows the
// choice again; having enough gems does not buy the energy by itself.
void TournamentService::ShowPopupBuyGem(PlayCall playCall, bool isShowSelectHero) {
  PopUpUtils::ShowRequirePopup(
      LocalizeUtils::GetText("popup/require_buy_gem"), [this, playCall, isShowSelectHero](bool yes) {
        if (!yes) {
          if (playCall) playCall(PopupCallbackType::Quit);
          return;
        }
        auto afterShop = [this, playCall, isShowSelectHero] {
          // The price is looked up after the shop visit, since the configuration may have changed
          // meanwhile. A price of 0 or less ends in Quit.
          const int price = Config().energy ? Config().energy->price : 0;
          if (price > 0 && BaseUser::Instance().MoneyData().Gem() >= static_cast<float>(price))
            CheckPlayTournament(playCall, isShowSelectHero);
          else if (playCall)
            playCall(PopupCallbackType::Quit);
        };
        SSSceneManager* stack = SSSceneManager::Instance();
        if (!stack) return afterShop();
        const std::string worldMap(SceneNameConstants::WORLD_MAP);
        // If the world map is already on a stack, the current scene is closed and the shop opened
        // from there; otherwise the map is loaded first. On both ways afterShop is handed to the
        // shop.
        if (stack->IsSceneInAnyStack(worldMap)) {
          stack->Close(false, [afterShop] { SceneUtils::GoToShop(0, afterShop); });
        } else {
          stack->Screen(worldMap, {}, [afterShop](SSController*) { SceneUtils::GoToShop(0, afterShop); });
        }
      });
}

void TournamentService::ShowRewardVideo(PlayCall playCall, bool isShowSelectHero) {
  if (!AdsManager::Instance) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/no_video"));
    if (playCall) playCall(PopupCallbackType::Quit);
    return;
  }
  AdsManager::Instance->ShowAds(AdsPlacementType::BUY_TOURNAMENT_ENERGY, [this, playCall,
                                                                          isShowSelectHero](AdShowResult result) {
    // Only a video watched to its end earns energy. Skipping has its own message, and the other
    // results share the one for no video.
    if (result != AdShowResult::Finished) {
      PopUpUtils::ShowNotifyPopup(
          LocalizeUtils::GetText(result == AdShowResult::Skipped ? "popup/skip_video" : "popup/no_video"));
      if (playCall) playCall(PopupCallbackType::Quit);
      return;
    }
    BuyEnergy(
        1,
        [this, playCall, isShowSelectHero](bool ok) {
          if (!ok) {
            if (playCall) playCall(PopupCallbackType::Quit);
            return;
          }
          // The local count rises only once the server has confirmed the one unit, so a failed
          // request leaves it unchanged.
          data_.Energy += 1;
          if (isShowSelectHero) GoToSelectHeroScene(playCall);
          else if (playCall) playCall(PopupCallbackType::Play);
        },
        true);
  });
}

void TournamentService::GoToSelectHeroScene(PlayCall playCall) {
  // The map is chosen before the scene is opened, so the choice is already in place when hero
  // selection begins.
  Gameplay::StartGameData::ChooseMap(Config().GetMapId());
  Gameplay::RewardGamePlayData request;
  // The play callback travels inside the request, which std::any copies, so the hero scene can
  // still use it after this method returns.
  request.callback = std::move(playCall);
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::SELECT_HERO), std::any(request));
}

// A negative amount counts as 0 and the result stops at 0: from 2 energy, spending 5 leaves 0 and
// spending -3 leaves 2. The change is not saved here.
void TournamentService::SpendEnergy(int amount) { data_.Energy = std::max(0, data_.Energy - std::max(0, amount)); }

// Leaves no configuration at all rather than a default one, so CheckDuringMaintenance returns true
// until a new one arrives. No preference is deleted here, so a stored claim remains and can still
// be sent again.
void TournamentService::ResetRun() {
  config_.reset();
  data_ = TournamentData();
  deltaTournamentWithServer_ = 0;
  claimInFlight_ = false;
  purchaseInFlight_ = false;
  paidSerial_ = 0;
}

}  // namespace Tournament
