/*
 * Holds the per-day allowances as child objects plus a time stamp of the day they belong to.
 * RefreshData drives the cycle: it compares the stamp with midnight and, on a new day, stamps
 * again, resets the children, notifies listeners and saves. Children have no storage key of their
 * own, so their changes reach the store only when the whole section is saved. Loading passes each
 * stored child through its own InsertData, which brings values back into range.
 */
#include "game/profile/sections/Daily.h"

#include <algorithm>
#include <cmath>

#include "game/config/names/GameConstants.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/EventData.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

namespace {

// Creates a missing child on demand, so the accessors can return a reference even before InitData
// has run.
template <class T>
T& Child(std::shared_ptr<T>& child) {
  if (!child) child = std::make_shared<T>();
  return *child;
}

// A stored child or, when the text had none, a fresh one.
template <class T>
void TakeChild(std::shared_ptr<T>& live, const std::shared_ptr<T>& stored) {
  // Both sides are cast to the base reference so the conditional has one type and copies nothing.
  // The temporary T lives only until the call ends, so InsertData must not keep its address.
  Child(live).InsertData(stored ? static_cast<const IChildrenData&>(*stored) : static_cast<const IChildrenData&>(T()));
}

int FreeTournamentBonus() { return static_cast<int>(std::nearbyint(ProfileHooks::VipBonus(0, VipBuffType::BonusTournamentEnergyNewDay))); }

}  // namespace

// ---- children ----

void RollupData::InsertData(const IChildrenData& data) {
  const RollupData* stored = As<RollupData>(data);
  if (!stored) return;
  // Past the last day counts as the day after it (the next new day restarts the calendar).
  day_rollup = std::clamp(stored->day_rollup, 0, kLastDay + 1);
  received = stored->received;
  // A stored kind outside the valid range, including the -1 of one not drawn yet, is replaced by a
  // fresh draw.
  const bool kind = stored->runeRandomId >= 0 && stored->runeRandomId < kRuneKindCount;
  runeRandomId = kind ? stored->runeRandomId : RandomRuneKind();
}

void RollupData::InitData() {
  received = false;
  day_rollup = 0;
  runeRandomId = -1;
}

// Draws once and remembers the result, so repeated calls show the same gift.
int RollupData::RuneRandomId() {
  if (runeRandomId < 0) runeRandomId = RandomRuneKind();
  return runeRandomId;
}

// Reopens the gift but does not move the day forward. Day 27 stays 27; day 28, past the end,
// returns to 0 with a new rune kind.
void RollupData::RefreshNewDay() {
  received = false;
  if (day_rollup > kLastDay) {
    day_rollup = 0;
    runeRandomId = RandomRuneKind();
  }
}

// Unlike InitData, keeps the rune kind already drawn.
void RollupData::ClearData() {
  day_rollup = 0;
  received = false;
}

void DailyBackupAndRestore::InsertData(const IChildrenData& data) {
  const DailyBackupAndRestore* stored = As<DailyBackupAndRestore>(data);
  if (!stored) return;
  number_backup = NotNegative(stored->number_backup);
  number_restore = NotNegative(stored->number_restore);
}

// Takes the larger of the live count and countBefore plus one, so a lower live count cannot hide
// restores already made: live 0 with countBefore 2 gives 3, while live 5 stays 5.
void DailyBackupAndRestore::IncreaseRestoreNumber(int countBefore) {
  number_restore = std::max(number_restore, SaturatedAdd(countBefore, 1));
  isJustRestore = true;
}

void DailyBackupAndRestore::RefreshNewDay() {
  if (isJustRestore) return;
  number_backup = number_restore = 0;
}

void DailyAds::InsertData(const IChildrenData& data) {
  if (const DailyAds* stored = As<DailyAds>(data)) numberRewardVideo = NotNegative(stored->numberRewardVideo);
}

void DailyTrialHero::InsertData(const IChildrenData& data) {
  const DailyTrialHero* stored = As<DailyTrialHero>(data);
  if (!stored) {
    InitData();
    return;
  }
  day = std::clamp(stored->day, 0, kLastDay);
  received = NotNegative(stored->received);
}

void DailyTrialHero::SetIncrementDay() {
  day = day >= kLastDay ? 0 : day + 1;
  received = SaturatedAdd(received, 1);
  BaseUser::Instance().Daily().SaveData();
}

// ---- Daily ----

Daily::Daily() : SectionT(std::string(PlayerPrefsConstants::DAILY_DATA)) {}

DailyFacebook& Daily::Facebook() { return Child(_facebook); }
RollupData& Daily::Rollup() { return Child(_rollup); }
DailyBackupAndRestore& Daily::BackupRestore() { return Child(_backup_restore); }
DailyAds& Daily::Ads() { return Child(ads); }
DailyTrialHero& Daily::TrialHero() { return Child(trialHero); }

// Adds to the plays left, whereas RefreshNewDay replaces them; a second call grants the bonus
// again.
void Daily::RefreshFreeTournamentVip() {
  numberFreeTournament = SaturatedAdd(numberFreeTournament, FreeTournamentBonus());
}

// Both forms of the stamp come from one clock reading, so they cannot fall on different days.
void Daily::StampNow() {
  const DateTime now = TimeManager::Instance().Now();
  date = std::to_string(TimeManager::FormatTimeToSeconds(now));
  timeSeconds = TimeManager::ToSeconds(now);
}

void Daily::InitData() {
  StampNow();
  _facebook = std::make_shared<DailyFacebook>();
  _rollup = std::make_shared<RollupData>();
  _backup_restore = std::make_shared<DailyBackupAndRestore>();
  ads = std::make_shared<DailyAds>();
  trialHero = std::make_shared<DailyTrialHero>();
  _facebook->InitData();
  _rollup->InitData();
  _backup_restore->InitData();
  ads->InitData();
  trialHero->InitData();
  canReceiveInvest = false;
}

void Daily::InsertData(const IChildrenData& data) {
  const Daily* stored = As<Daily>(data);
  if (!stored) return;
  // Replaces the stamp InitData has just set; otherwise a loaded profile would look as if its day
  // had begun now.
  date = stored->date;
  timeSeconds = stored->timeSeconds;
  canReceiveInvest = stored->canReceiveInvest;
  numberFreeTournament = NotNegative(stored->numberFreeTournament);
  TakeChild(_facebook, stored->_facebook);
  TakeChild(_rollup, stored->_rollup);
  TakeChild(_backup_restore, stored->_backup_restore);
  TakeChild(ads, stored->ads);
  if (stored->trialHero) TrialHero().InsertData(*stored->trialHero);
  else TrialHero().InitData();
}

void Daily::CheckConvertOldTime() {
  if (timeSeconds > 0) return;
  timeSeconds = TimeManager::ToSeconds(TimeManager::ToDateTimeFromLongString(date));
}

// Without a synced clock the answer is no, even for a missing stamp. The comparison is strict: a
// stamp of 23:59 yesterday means a new day, one of exactly 00:00 today does not.
bool Daily::CheckNewDay() const {
  const TimeManager& clock = TimeManager::Instance();
  if (!clock.IsSyncedTimeWithServer) return false;
  if (timeSeconds == 0) return true;
  return TimeManager::ToDateTimeFromSeconds(timeSeconds) < clock.GetMidnightTime();
}

void Daily::RefreshData() {
  // Must come before the check, which takes a stamp of 0 for a new day.
  CheckConvertOldTime();
  if (!CheckNewDay()) return;
  Log::Info("[Data] Reset Daily Data");
  RefreshNewDay();
  // Listeners run after the reset, so they see the new day's counts, and before the save, so their
  // changes to this section are stored too.
  EventManager::NewDay();
  SaveData();
}

void Daily::RefreshNewDay() {
  // The fresh stamp is what makes CheckNewDay answer no for the rest of the day.
  StampNow();
  Facebook().RefreshNewDay();
  Rollup().RefreshNewDay();
  BackupRestore().RefreshNewDay();
  Ads().RefreshNewDay();
  TrialHero().RefreshNewDay();
  canReceiveInvest = true;
  // Assigned, not added: plays left from the day before lapse.
  numberFreeTournament = FreeTournamentBonus();
  EventData& events = BaseUser::Instance().EventData();
  events.ResetSevenDayQuest();
  // The events section has its own key, so saving the daily section would not store this reset.
  events.SaveData();
}

template class SectionT<Daily>;

}  // namespace Data
