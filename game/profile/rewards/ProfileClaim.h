// A claim: a grant (a reward, or a purchase and its price) and the mark that
// says it was given, stored together, so that a kill at any moment leaves the
// player holding it exactly once. Every grant of the game goes through one:
// video gifts, the mine, the calendar, shop purchases, quests, events,
// tournament and social rewards, gift codes.
//
//   const bool stored = ProfileClaim::Run("calendar day 8", [&](ProfileClaim& claim) {
//     rollup.received = true;                   // the mark ...
//     rollup.day_rollup = index + 1;
//     claim.Write(user.Daily());                // ... named (saving it is the same)
//     RewardUtils::AddData(gift, false, true);  // the grant; its saves join in
//   });
//
// While the body runs:
// - every profile write (a section's SaveData, PlayerPrefs' Set, Delete and
//   WriteBatch) is held by the claim instead of reaching the store, and reads
//   through PlayerPrefs see what it holds;
// - RewardUtils names every section it changes, with its save flag off too,
//   and what is not the profile's (the tournament's energy request, a wipe of
//   the store) waits until the claim is stored;
// - Write(section) names a section the body changed without saving it; its
//   text is taken when the claim is stored.
// When the body returns, all of it is written in one transaction of the store
// (PlayerPrefs::WriteBatch); then the AfterCommit actions run in order (server
// requests, the popup that shows the gift) and Run returns true.
// A body that throws, or a store that refuses the batch: nothing is written,
// the profile is read back from the store (memory shows what is kept), the
// after actions are dropped, an error naming the claim is logged and Run
// returns false.
//
// Rules that keep a claim exactly once:
// - Decide inside the claim, from the profile as it is then: test the price,
//   the state or the day's allowance again at the answer, not only when the
//   question was asked (a double tap or a late answer asks twice).
// - Put the mark in the same claim as the grant. A grant that must survive a
//   step outside the game (a video, a server reply) first stores a waiting
//   mark in a claim of its own; a later claim clears it with the grant.
// - Keep the body to profile changes: no waits, no requests (AfterCommit).
// - Claims nest: an inner Run joins the open claim (its body runs at once, its
//   after actions wait for the outer commit) and returns true; the outer one
//   decides. Sections written directly through PlayerPrefs::Store() escape it.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/PlayerPrefs.h"

namespace Data {
class IData;
}

class ProfileClaim {
 public:
  // Runs the body as one claim; true once all it wrote is stored.
  static bool Run(std::string_view name, const std::function<void(ProfileClaim&)>& body);
  // The claim whose body is running, or null.
  static ProfileClaim* Current() { return current_; }
  // After the open claim is stored, or at once outside a claim.
  static void AfterCommitOrNow(std::function<void()> action);

  // Names a section changed without saving; it is written with the claim.
  void Write(Data::IData& section);
  // Runs once the claim is stored; never when it is not.
  void AfterCommit(std::function<void()> action);
  const std::string& name() const { return name_; }

  ProfileClaim(const ProfileClaim&) = delete;
  ProfileClaim& operator=(const ProfileClaim&) = delete;

 private:
  explicit ProfileClaim(std::string_view name) : name_(name) {}
  // The held writes and the named sections as one batch; true once stored.
  bool Store();

  std::string name_;
  PlayerPrefs::HeldWrites held_;
  std::vector<Data::IData*> sections_;
  std::vector<std::function<void()>> after_;
  static inline ProfileClaim* current_ = nullptr;
};
