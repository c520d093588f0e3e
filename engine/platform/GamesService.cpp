#include "engine/platform/GamesService.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/StandInFile.h"

namespace engine {

namespace {

std::string NewPlayerId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id = "g";
  for (int i = 0; i < 20; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

std::string NowIso() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

LocalGamesService::LocalGamesService(Logger& log, AnswerQueue& answers, std::filesystem::path file,
                                     GamesServiceSettings settings, std::string deviceName)
    : log_(log), answers_(answers), file_(std::move(file)) {
  signInAnswer = static_cast<SignIn>(AnswerWord(settings.signIn, {"success", "failure", "cancel", "never"}, 0, log));
  reportSucceeds = settings.reportSucceeds;
  answerDelay = settings.answerDelay;
  Load(settings.achievementIds);
  player_.name = settings.playerName.empty() ? deviceName : settings.playerName;
  player_.mail = settings.mail;
  Save();
}

void LocalGamesService::Load(const std::vector<std::string>& seedIds) {
  std::optional<Json> json = ReadStandInFile(file_, log_);
  if (json) {
    const Json& player = (*json)["player"];
    if (player.is_object() && player["id"].is_string()) player_.id = player["id"].get<std::string>();
    const Json& list = (*json)["achievements"];
    if (list.is_array()) {
      for (const Json& item : list) {
        if (!item.is_object() || !item["id"].is_string()) continue;
        AchievementState state;
        state.id = item["id"].get<std::string>();
        if (item["percent"].is_number()) state.percentCompleted = item["percent"].get<double>();
        if (item["completed"].is_boolean()) state.completed = item["completed"].get<bool>();
        if (item["date"].is_string()) state.lastReportedDate = item["date"].get<std::string>();
        achievements_.push_back(state);
      }
    }
  }
  if (player_.id.empty()) player_.id = NewPlayerId();
  for (const std::string& id : seedIds) {
    if (!Find(id)) achievements_.push_back({id, 0, false, ""});
  }
}

void LocalGamesService::Save() {
  Json list = Json::array();
  for (const AchievementState& a : achievements_) {
    list.push_back({{"id", a.id}, {"percent", a.percentCompleted}, {"completed", a.completed}, {"date", a.lastReportedDate}});
  }
  Json root = {{"player", {{"id", player_.id}}}, {"achievements", list}};
  WriteStandInFile(file_, DumpJson(root), log_);
}

AchievementState* LocalGamesService::Find(const std::string& id) {
  auto it = std::find_if(achievements_.begin(), achievements_.end(), [&](const AchievementState& a) { return a.id == id; });
  return it == achievements_.end() ? nullptr : &*it;
}

void LocalGamesService::Initialize(bool requestEmail, bool debugLog) {
  ++initializeCalls;
  mailRequested = requestEmail;
  debugLogging = debugLog;
}

GamesPlayer LocalGamesService::LocalPlayer() const {
  GamesPlayer player = player_;
  if (!signedIn_ || !mailRequested) player.mail.clear();
  return player;
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
  ++authenticateCalls;
  if (signInAnswer == SignIn::Never) return;
  bool success = signInAnswer == SignIn::Success;
  answers_.Post(answerDelay, [this, success, done = std::move(done)] {
    signedIn_ = success;
    if (done) done(success);
  });
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<AchievementState>)> done) {
  answers_.Post(answerDelay, [this, done = std::move(done)] {
    if (done) done(achievements_);
  });
}

void LocalGamesService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
  reports.emplace_back(id, percent);
  bool success = reportSucceeds && signedIn_;
  answers_.Post(answerDelay, [this, id, percent, success, done = std::move(done)] {
    AchievementState* state = Find(id);
    bool applied = success && state;
    if (applied) {
      state->percentCompleted = std::clamp(std::max(state->percentCompleted, percent), 0.0, 100.0);
      state->completed = state->percentCompleted >= 100;
      state->lastReportedDate = NowIso();
      Save();
    }
    if (done) done(applied);
  });
}

void LocalGamesService::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) {
  increments.emplace_back(id, steps);
  bool success = reportSucceeds && signedIn_;
  answers_.Post(answerDelay, [this, id, steps, success, done = std::move(done)] {
    AchievementState* state = Find(id);
    bool applied = success && state && steps > 0;
    if (applied) {
      state->percentCompleted = std::min(100.0, state->percentCompleted + steps);
      state->completed = state->percentCompleted >= 100;
      state->lastReportedDate = NowIso();
      Save();
    }
    if (done) done(applied);
  });
}

void LocalGamesService::SetAchievement(const AchievementState& state) {
  if (AchievementState* existing = Find(state.id)) {
    *existing = state;
  } else {
    achievements_.push_back(state);
  }
  Save();
}

}  // namespace engine
