// The tournament's one service: the configuration in use and its cached
// copy, the saved state, the clock offset to the tournament server, the
// season clock, and every tournament message to the server, each reply
// turned into a plain callback. Main thread only.
//
// Two clocks: the season number and its end are taken on the game clock
// plus the offset (the tournament server's time); the success of a
// configuration and the maintenance window on the plain game clock. Season
// arithmetic is 64-bit, and a configuration whose season length (play plus
// maintenance) is 0 or less is not usable: it gives season 0 and data
// version 0.
//
// Claims and purchases: one of each in flight at a time; a second ask
// while one runs is dropped (logged). A claim's ids and key are stored
// before it is sent, and its reply is applied in one profile claim together
// with clearing them, so a kill at any moment leaves the rewards held once:
// the unanswered claim is sent again with the same key at the next Collect
// or screen opening, and the server answers a repeated key with the same
// rewards without paying them twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/hooks/BattleProfile.h"
#include "game/foundation/Singleton.h"
#include "game/social/tournament/records/TournamentRecords.h"

namespace Data {
class UserInfo;
}

namespace Tournament {

// The stored settings the service writes besides its state and configuration.
struct TournamentKeys {
  static constexpr const char* kCheckForceUpdateVip = "check_force_update_vip";
  static constexpr const char* kPlayerVipCurrent = "player_vip_current";
  static constexpr const char* kPendingClaim = "tournament_claim_pending";
};

class TournamentService : public Singleton<TournamentService> {
 public:
  using StatusCallback = std::function<void(int status)>;
  using SuccessCallback = std::function<void(bool ok)>;
  using PlayCall = std::function<void(Gameplay::PopupCallbackType)>;

  TournamentConfig& Config();
  bool HasConfig() const { return config_.has_value(); }
  TournamentData& Data() { return data_; }
  std::int64_t DeltaWithServer() const { return deltaTournamentWithServer_; }

  // ---- the season clock ----
  void SetDeltaCurrentTime(std::int64_t serverTime);
  int GetCurrentSeason() const;
  std::int64_t GetTimeEndCurrentSeason() const;
  bool CheckDuringMaintenance() const;
  static bool CheckOpenTournament();
  // The season label, 1 to 4 (4 for a multiple of 4 and before the first season).
  static int SeasonLabel(int season);
  // The configuration's season length, play and maintenance; 0 when none or not usable.
  std::int64_t SeasonSpan() const;

  // ---- configuration and state ----
  void SetConfig(const TournamentConfig* config);
  std::optional<TournamentConfig> LoadConfigData() const;
  void LoadData();
  bool SaveData() { return data_.SaveData(); }

  // ---- messages ----
  // `hasText` false: a reply without any text (JSON null), which differs from an empty text.
  void GetConfig(std::function<void(int status, bool canOpen)> callback);
  void HandleConfigReply(const std::optional<std::string>& text, int status,
                         const std::function<void(int, bool)>& callback);
  // The callback receives the status and, for a refusal, the server's message.
  void StartGame(std::function<void(int status, const std::string& message)> callback, bool isShowLoading);
  void UpdateRanking(const GamePlayData& data, StatusCallback callback, bool isShowLoading);
  void GetRanking(int type, std::function<void(const std::optional<std::string>& text)> callback);
  void GetPlayerRankingData(StatusCallback callback, bool isShowLoading);
  void HandlePlayerRankingReply(const std::string& text, int status, const StatusCallback& callback,
                                bool isShowLoading);
  static bool CheckCanGetPlayerRankingData(const Data::UserInfo& info);
  void BuyEnergy(int energy, SuccessCallback callback, bool isShowLoading);
  void BuyMaxEnergy(SuccessCallback callback, bool isShowLoading);
  void GetUnclaimedRankingReward(std::function<void(const std::optional<std::vector<int>>& ids)> callback);
  // Claims the ids; the callback receives the rewards granted (none when
  // nothing was granted: refused, unreadable, or a claim already in flight).
  void ClaimRankingReward(const std::vector<int>& ids,
                          std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback);
  // Sends again a claim stored and never answered; the callback as above.
  bool ResendPendingClaim(
      std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback);
  bool HasPendingClaim() const;
  bool IsClaimInFlight() const { return claimInFlight_; }
  void SetVip(int vip, SuccessCallback callback, bool isShowLoading);

  // ---- the energy gate ----
  void CheckPlayTournament(PlayCall playCall, bool isShowSelectHero);
  void ShowPopupBuyGem(PlayCall playCall, bool isShowSelectHero);
  void ShowRewardVideo(PlayCall playCall, bool isShowSelectHero);
  void GoToSelectHeroScene(PlayCall playCall);
  void SpendEnergy(int amount);

  // ---- the result's gems, once per record ----
  std::uint64_t NextRecordSerial() { return ++lastSerial_; }
  bool IsRecordPaid(std::uint64_t serial) const { return serial != 0 && serial <= paidSerial_; }
  void SetRecordPaid(std::uint64_t serial) { paidSerial_ = std::max(paidSerial_, serial); }

  // Forgets the run's state (tests; a fresh run).
  void ResetRun();

 private:
  friend class Singleton<TournamentService>;
  TournamentService() = default;
  void CheckUpdateInfo(const StatusCallback& callback, int code, bool isShowLoading);
  void SendClaim(const std::string& body, const std::vector<int>& ids,
                 std::function<void(const std::optional<std::vector<TournamentConfig::Reward>>&)> callback);
  void ApplyClaim(const std::vector<int>& ids, const std::vector<TournamentConfig::Reward>& rewards);

  std::optional<TournamentConfig> config_;
  TournamentData data_;
  std::int64_t deltaTournamentWithServer_ = 0;
  bool claimInFlight_ = false;
  bool purchaseInFlight_ = false;
  std::uint64_t lastSerial_ = 0;
  std::uint64_t paidSerial_ = 0;
};

}  // namespace Tournament
