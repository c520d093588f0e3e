// Everything allowed a number of times per day (stored key "daily_data"):
// the social-network counters, the gift calendar position, the backup and
// restore counts, rewarded videos, the invest payout, free tournament plays
// and the hero-trial day. A new day starts at the first check after midnight
// (UTC) of the server-synced clock; without a synced clock no day ever
// starts, so changing the device clock gives nothing back. The calendar's
// mark (RollupData) and its gift, and a watched video's count and its
// waiting gift, are each written in one claim (ProfileClaim.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/profile/sections/IData.h"
#include "game/profile/sections/StoredNumbers.h"
#include "game/profile/sections/SocialData.h"

namespace Data {

class RollupData : public IChildrenData {
 public:
  static constexpr int kLastDay = 27;

  int day_rollup = 0;
  bool received = false;
  int runeRandomId = -1;

  void InsertData(const IChildrenData& data) override;
  void InitData() override;
  bool CheckCanReceiveRollup() const { return !received; }
  bool CheckCanReceive(int index) const { return !received && index == day_rollup; }
  bool CheckReceived(int id) const { return id < day_rollup; }
  // The rune kind of the calendar's rune gift, drawn when not chosen yet.
  int RuneRandomId();
  void RefreshNewDay();
  void ClearData();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("d", day_rollup);
    f.Field("r", received);
    f.Field("0", runeRandomId);
  }
};

class DailyBackupAndRestore : public IChildrenData {
 public:
  // A restore happened in this run: the day's counts survive the resets.
  static inline bool isJustRestore = false;

  int number_backup = 0;
  int number_restore = 0;

  void InsertData(const IChildrenData& data) override;
  void InitData() override { number_backup = number_restore = 0; }
  void SetNumberBackUp(int value) { number_backup = value; }
  void IncreaseBackUpNumber() { number_backup = SaturatedAdd(number_backup, 1); }
  void IncreaseRestoreNumber(int countBefore);
  void RefreshNewDay();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("b", number_backup);
    f.Field("r", number_restore);
  }
};

class DailyAds : public IChildrenData {
 public:
  static constexpr int kVideosPerDay = 3;
  int numberRewardVideo = kVideosPerDay;

  void InsertData(const IChildrenData& data) override;
  void InitData() override { ResetNumberRewardVideo(); }
  bool IsCanReward() const { return numberRewardVideo > 0; }
  int NumberRewardVideo() const { return numberRewardVideo; }
  // Lowers the videos left by n.
  void SetNumberRewardVideo(int n) {
    numberRewardVideo = NotNegative(SaturatedAdd(numberRewardVideo, -std::max(n, 0)));
  }
  void ResetNumberRewardVideo() { numberRewardVideo = kVideosPerDay; }
  void RefreshNewDay() { ResetNumberRewardVideo(); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", numberRewardVideo);
  }
};

class DailyTrialHero : public IChildrenData {
 public:
  static constexpr int kLastDay = 6;
  int day = 0;
  int received = 0;

  void InsertData(const IChildrenData& data) override;
  void InitData() override { day = received = 0; }
  int DayIndex() const { return day; }
  bool IsReceived() const { return received > 0; }
  bool CheckCanReceive() const { return received == 0; }
  bool CheckDayCurrent(int index) const { return index == day; }
  // The next day (after 6 back to 0), today's trial counted; saves the daily section.
  void SetIncrementDay();
  void RefreshNewDay() { received = 0; }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", day);
    f.Field("1", received);
  }
};

class Daily : public SectionT<Daily> {
 public:
  Daily();

  DailyFacebook& Facebook();
  RollupData& Rollup();
  DailyBackupAndRestore& BackupRestore();
  DailyAds& Ads();
  DailyTrialHero& TrialHero();
  bool IsCanReceiveInvest() const { return canReceiveInvest; }
  void SetCanReceiveInvest(bool value) { canReceiveInvest = value; }
  int NumberFreeTournament() const { return numberFreeTournament; }
  void SetNumberFreeTournament(int value) { numberFreeTournament = value; }
  // Adds today's VIP bonus of free plays.
  void RefreshFreeTournamentVip();
  int64_t TimeSeconds() const { return timeSeconds; }
  void SetTimeSeconds(int64_t value) { timeSeconds = value; }
  const std::string& Date() const { return date; }

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // The new-day check: on a new day, reset, post the new-day event and save.
  void RefreshData() override;
  bool CheckNewDay() const;
  // A save from before the seconds were kept gets them from its date text.
  void CheckConvertOldTime();
  void RefreshNewDay();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("d", date);
    f.Field("f", _facebook);
    f.Field("r", _rollup);
    f.Field("b", _backup_restore);
    f.Field("0", ads);
    f.Field("1", canReceiveInvest);
    f.Field("2", numberFreeTournament);
    f.Field("3", trialHero);
    f.Field("4", timeSeconds);
  }

 private:
  void StampNow();

  std::string date;
  std::shared_ptr<DailyFacebook> _facebook;
  std::shared_ptr<RollupData> _rollup;
  std::shared_ptr<DailyBackupAndRestore> _backup_restore;
  std::shared_ptr<DailyAds> ads;
  bool canReceiveInvest = false;
  int numberFreeTournament = 0;
  std::shared_ptr<DailyTrialHero> trialHero;
  int64_t timeSeconds = 0;
};

}  // namespace Data
