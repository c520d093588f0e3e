/*
 * Keeps a local map of the games service's achievements and sends progress back to it. A load
 * fills the map, IncrementAchievement only adds steps to a record, and FlushAchievements sends
 * them, so nothing can be added for an id before its load has been answered. Replies arrive later,
 * so each callback checks that the object still lives and looks its record up again by id.
 */
#include "game/social/DravAchievements.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/platform/GamesService.h"
#include "game/foundation/Log.h"
#include "game/social/SocialBuild.h"
#include "game/social/SocialHooks.h"

void DravAchievements::Init() {
  IsOpen = !SocialBuild::IsTest() && SocialBuild::OpenAchievements();
  if (!IsOpen) return;
  // The hook is read when the list has arrived, not now, so it may be set after Init.
  AddKeyAchievement([] {
    if (SocialHooks::readAchievementData) SocialHooks::readAchievementData();
  });
}

void DravAchievements::AddKeyAchievement(std::function<void()> loaded) {
  mAchievements.clear();
  LoadAchievements(std::move(loaded));
}

DravAchievementsAndroid::DravAchievementsAndroid(engine::GamesServiceClient* client, std::function<bool()> signedIn,
                                                 std::function<void(const std::string&)> exceptionLog)
    : client_(client), signedIn_(std::move(signedIn)), exceptionLog_(std::move(exceptionLog)) {}

void DravAchievementsAndroid::LoadAchievements(std::function<void()> loaded) {
  mAchievements.clear();
  if (!client_) return;
  // The reply may outlive this object; `this` must not be touched until the watch says it is
  // alive.
  Lifetime::Watch watch = life_.watch();
  client_->LoadAchievements([this, watch, loaded = std::move(loaded)](std::vector<engine::AchievementState> list) {
    if (!watch.alive()) return;
    for (const engine::AchievementState& a : list) {
      std::ostringstream line;
      line.precision(7);
      line << '\t' << a.id << ' ' << a.percentCompleted << ' ' << (a.completed ? "True" : "False") << ' '
           << a.lastReportedDate << '\n';
      Log::Info(line.str());
      // Converting NaN or infinity to int is undefined, so such a value counts as 0. 66.7 becomes
      // 66.
      double percent = std::isfinite(a.percentCompleted) ? a.percentCompleted : 0;
      mAchievements[a.id] = AchievementData{a.id, a.completed, static_cast<int>(std::trunc(percent)), 0, 0};
    }
    if (loaded) loaded();
  });
}

void DravAchievementsAndroid::ShowAchievementsUI() {
  if (!SignedIn() || !client_) {
    Log::Info("[Achievement] Not Autheticated");
    return;
  }
  client_->ShowAchievementsUI();
}

void DravAchievementsAndroid::UnlockAchievement(const std::string& id) {
  Log::Info("UNLOCK achievement: " + id);
  if (!SignedIn() || !client_ || !mAchievements.contains(id)) return;
  Lifetime::Watch watch = life_.watch();
  // The record is marked unlocked only on success, so a failed report can be tried again.
  client_->ReportProgress(id, exp, [this, watch, id](bool success) {
    if (!watch.alive() || !success) return;
    auto it = mAchievements.find(id);
    if (it == mAchievements.end()) return;
    it->second.unlock = true;
    Log::Info("Unlock achievenment complete");
  });
}

void DravAchievementsAndroid::UnlockallAchievement() {
  // The ids are copied first, so the loop does not depend on the map staying unchanged during the
  // client calls.
  std::vector<std::string> ids;
  for (const auto& [id, record] : mAchievements) ids.push_back(id);
  for (const std::string& id : ids) UnlockAchievement(id);
}

void DravAchievementsAndroid::IncrementAchievement(const std::string& id, int steps) {
  auto it = mAchievements.find(id);
  if (it == mAchievements.end()) {
    if (exceptionLog_) exceptionLog_("[Achievement] Achievement not key: " + id);
    return;
  }
  it->second.pendingSteps += steps;
}

void DravAchievementsAndroid::FlushAchievements() {
  if (!SignedIn() || !client_ || !client_->IsActive()) return;
  Lifetime::Watch watch = life_.watch();
  for (auto& [id, record] : mAchievements) {
    // With 7 steps pending and 5 of them in flight, only 2 are sent. If the 5 then succeed,
    // pending drops to 2; if they fail, they are free for the next flush.
    int sent = record.pendingSteps - record.sendingSteps;
    if (record.unlock || sent <= 0) continue;
    // Counted before the call, since a reply given during it already subtracts the same amount.
    record.sendingSteps += sent;
    client_->IncrementAchievement(id, sent, [this, watch, id, sent](bool success) {
      if (!watch.alive()) return;
      auto it = mAchievements.find(id);
      if (it == mAchievements.end()) return;  // reloaded meanwhile: the service's list holds the truth
      it->second.sendingSteps -= sent;
      if (!success) return;  // kept for the next flush
      // Steps added while the flush was on its way stay for the next one.
      it->second.pendingSteps -= sent;
      it->second.step += sent;
    });
  }
}
