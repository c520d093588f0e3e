/*
 * Turns game moments into analytics events: each public method builds an event name and typed
 * parameters, and LogEventInternal packs them into one event for the client. Init comes first,
 * because it sets IsOpen, the switch most methods test before building anything. It also leads to
 * InitializeAnalytics, at once or after the dependency fix, which tells the client who the player
 * is. Work on the client runs inside Guarded, so a standard exception ends as a log line. A few
 * moments are passed on to FacebookService too, which builds its own event names.
 */
#include "game/social/DravAnalytics.h"

#include <exception>

#include "engine/crypto/Crypto.h"
#include "engine/platform/Analytics.h"
#include "game/foundation/Log.h"
#include "game/social/DravLogin.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialBuild.h"

namespace {

constexpr std::string_view kNotAuthenticated = "User_Not_Autheticate: ";

// Runs body and logs whatever it throws, so failed reporting doesn't stop the game action that
// caused it. Only exceptions derived from std::exception are caught; others pass through.
template <class F>
void Guarded(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Analytics] ") + e.what());
  }
}

}  // namespace

std::string DravAnalytics::AnalyticsUserId(const std::string& playerId) {
  // The player id is the token the game servers take: the analytics service
  // gets a stable one-way form of it, enough to tell players apart.
  return engine::Sha256Hex(playerId).substr(0, 32);
}

// client and facebook are borrowed and may be null: the first is checked before use, the second
// skipped. login is called when the identity is needed, so it gives the provider current at that
// moment.
DravAnalytics::DravAnalytics(engine::AnalyticsClient* client, FacebookService* facebook,
                             std::function<DravLogin*()> login)
    : client_(client), facebook_(facebook), login_(std::move(login)) {}

void DravAnalytics::Init() {
  // Set before the client is looked at, so events pass the gate even while the dependency fix is
  // still pending.
  IsOpen = !SocialBuild::IsTest();
  if (SocialBuild::IsTest() || isInit) return;
  Guarded([&] {
    // Marked before the work starts, so a second Init can't start another dependency fix while the
    // first is unanswered.
    isInit = true;
    if (!client_) throw std::runtime_error("no analytics client");
    if (client_->CheckDependencies() == engine::DependencyStatus::Available) {
      InitializeAnalytics();
      return;
    }
    client_->FixDependencies([this](engine::DependencyStatus status) {
      // The answer may come after the outer Guarded has returned, so the callback needs a guard of
      // its own. It also uses this, so the object has to live until the answer.
      Guarded([&] {
        if (status == engine::DependencyStatus::Available) {
          InitializeAnalytics();
          return;
        }
        Log::Error("[Analytics] Could not resolve all analytics dependencies: missing");
      });
    });
  });
}

void DravAnalytics::InitializeAnalytics() {
  client_->SetCollectionEnabled(true);
  // The identity is read once, at this point; a login that changes later isn't passed on from
  // here. With no login the sign-up method is sent as an empty text.
  DravLogin* login = login_ ? login_() : nullptr;
  client_->SetUserProperty(engine::kSignUpMethodProperty, login ? login->GetLoginProviderString() : std::string());
  std::string id = login ? login->GetUserID() : std::string();
  // A real id leaves only in its hashed form; an empty one is replaced by the fixed marker text.
  client_->SetUserId(id.empty() ? std::string(kNotAuthenticated) + id : AnalyticsUserId(id));
}

void DravAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsArgument>& values) {
  if (!IsOpen || SocialBuild::IsTest()) return;
  Guarded([&] {
    std::vector<AnalyticsParameter> records;
    for (size_t i = 0; i < values.size(); ++i) {
      // The index is the position in the list, so a dropped value leaves a gap: 5, true and the
      // text "a" give Param0 = 5 and Param2 = "a". A ready-made record keeps its own name but
      // still uses up its index.
      std::string param = "Param" + std::to_string(i);
      const AnalyticsArgument& v = values[i];
      // get_if gives null unless the variant holds exactly that type, so at most one of these four
      // tests matches.
      if (const int* n = std::get_if<int>(&v)) records.emplace_back(param, std::int64_t{*n});
      if (const std::int64_t* l = std::get_if<std::int64_t>(&v)) records.emplace_back(param, *l);
      if (const std::string* s = std::get_if<std::string>(&v)) records.emplace_back(param, *s);
      if (const AnalyticsParameter* p = std::get_if<AnalyticsParameter>(&v)) records.push_back(*p);
    }
    LogEventInternal(name, records);
  });
}

void DravAnalytics::LogEvent(std::string_view name, std::string_view parameter, const std::string& value) {
  if (!IsOpen) return;
  Guarded([&] { LogEventInternal(name, {AnalyticsParameter(std::string(parameter), value)}); });
}

// A plain int converts equally well to this overload and to the double one, so the call is
// ambiguous; callers must pass a std::int64_t or a double.
void DravAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  if (!IsOpen) return;
  Guarded([&] { LogEventInternal(name, {AnalyticsParameter(std::string(parameter), value)}); });
}

void DravAnalytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  if (!IsOpen) return;
  Guarded([&] { LogEventInternal(name, {AnalyticsParameter(std::string(parameter), value)}); });
}

void DravAnalytics::LogEventInternal(std::string_view name, const std::vector<AnalyticsParameter>& records) {
  // Throws instead of returning, so the log names the lost event. Callers must therefore wrap the
  // call in Guarded, as all of them here do.
  if (!client_) throw std::runtime_error("no analytics client for " + std::string(name));
  engine::AnalyticsEvent event{std::string(name), {}};
  for (const AnalyticsParameter& record : records) {
    // A record that yields no value is left out, but the event is still sent with the rest.
    if (std::optional<engine::AnalyticsValue> p = record.GetParameter()) event.parameters.push_back(*p);
  }
  client_->LogEvent(event);
}

void DravAnalytics::LogUngated(std::string_view name) {
  Guarded([&] { LogEventInternal(name, {}); });
}

void DravAnalytics::CompleteTutorial() {
  // LogEvent tests IsOpen by itself, so a closed gateway drops only this event and the
  // social-network one still goes out.
  LogEvent("tutorial_complete");
  if (facebook_) facebook_->LogTutorialEvent();
}

void DravAnalytics::UseGem(float gems) {
  if (!IsOpen) return;
  Guarded([&] { LogEventInternal("use_gem", {AnalyticsParameter("gem", static_cast<double>(gems))}); });
}

void DravAnalytics::StartMap(int gameMode, int difficulty, int mapId) {
  if (!IsOpen) return;
  Guarded([&] {
    // Mode 0, difficulty 2 and map 3 give "map_campaign_3_hell_start". FailMap and CompleteMap
    // build the same stem and differ only in the ending, so the three must change together.
    LogEventInternal(GetGameModeName(gameMode) + std::to_string(mapId) + "_" + GetDiffycultyName(difficulty) + "_start",
                     {});
  });
}

void DravAnalytics::FailMap(int gameMode, int difficulty, int mapId) {
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal(GetGameModeName(gameMode) + std::to_string(mapId) + "_" + GetDiffycultyName(difficulty) + "_fail",
                     {});
  });
}

void DravAnalytics::CompleteMap(int gameMode, int difficulty, int mapId, float gems) {
  // This return also skips the social-network event below, unlike in CompleteTutorial.
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal(
        GetGameModeName(gameMode) + std::to_string(mapId) + "_" + GetDiffycultyName(difficulty) + "_victory",
        {AnalyticsParameter("gem_play_map_" + DifficultyMemberName(difficulty), static_cast<double>(gems))});
  });
  // The raw mapId is passed because the service adds one itself: map 3 is "map_4" there.
  if (facebook_) facebook_->LogCompleteMap(mapId);
}

void DravAnalytics::WinPercentage(int mapId, int attempts, std::string_view modeText) {
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal("map_" + std::to_string(mapId),
                     {AnalyticsParameter("win_percentage_" + std::string(modeText), std::int64_t{attempts})});
  });
}

void DravAnalytics::UseTower(int, std::string_view towerName, int count, const std::vector<int>* branches) {
  if (!IsOpen) return;
  Guarded([&] {
    // branches may be null or short; a missing entry is sent as 0, and entries after the second
    // are ignored. {4} gives branch_0 = 4 and branch_1 = 0.
    std::int64_t b0 = branches && branches->size() > 0 ? (*branches)[0] : 0;
    std::int64_t b1 = branches && branches->size() > 1 ? (*branches)[1] : 0;
    LogEventInternal("use_tower_" + std::string(towerName),
                     {AnalyticsParameter("count", std::int64_t{count}), AnalyticsParameter("branch_0", b0),
                      AnalyticsParameter("branch_1", b1)});
  });
}

void DravAnalytics::UsePowerItem(int, std::string_view powerName, int count) {
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal("use_power_" + std::string(powerName), {AnalyticsParameter("count", std::int64_t{count})});
  });
}

void DravAnalytics::BuyItem(int itemId, std::string_view itemName) {
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal("buy_item_" + std::string(itemName), {AnalyticsParameter("id", std::int64_t{itemId})});
  });
}

void DravAnalytics::ClickItem(int, std::string_view itemName) {
  if (!IsOpen) return;
  Guarded([&] {
    LogEventInternal("click_item_" + std::string(itemName),
                     {AnalyticsParameter("name", std::string(itemName))});
  });
}

void DravAnalytics::SelectHero(int, std::string_view heroName) {
  if (!IsOpen) return;
  Guarded([&] { LogEventInternal("select_hero", {AnalyticsParameter("name", std::string(heroName))}); });
}

void DravAnalytics::LogVip(int level) {
  // Level 3 is "vip3" here but "vip_3" in the social network's event.
  LogUngated("vip" + std::to_string(level));
  if (facebook_) facebook_->LogVIP(level);
}

void DravAnalytics::LogOpenDailyGift(int dayIndex) {
  // Days count from zero in the game and from one in the event: index 0 is sent as
  // "daily_gift_open_1". The service below gets the raw index and shifts it itself.
  LogUngated("daily_gift_open_" + std::to_string(dayIndex + 1));
  if (facebook_) facebook_->LogOpenDailyGift(dayIndex);
}

void DravAnalytics::LogReceiveDailyGift(int dayIndex) {
  LogUngated("daily_gift_receive_" + std::to_string(dayIndex + 1));
  if (facebook_) facebook_->LogReceiveDailyGift(dayIndex);
}

std::string DravAnalytics::GetGameModeName(int gameMode) {
  switch (gameMode) {
    case CAMPAIGN: return "map_campaign_";
    case TOURNAMENT: return "map_tournament_";
    case HERO_TRIAL: return "map_trialhero_";
    case CHALLENGE: return "map_challenge_";
    // PvP, HERO_DEFENSE and NONE have no case of their own and end up here with unknown numbers.
    default: return "map_something_";
  }
}

std::string DravAnalytics::GetDiffycultyName(int difficulty) {
  switch (difficulty) {
    case NORMAL: return "normal";
    case NIGHTMARE: return "nighmare";
    case HELL: return "hell";
    default: return "something";
  }
}

std::string DravAnalytics::DifficultyMemberName(int difficulty) {
  switch (difficulty) {
    case NORMAL: return "NORMAL";
    case NIGHTMARE: return "NIGHTMARE";
    case HELL: return "HELL";
    // Unknown difficulties stay distinct here, where GetDiffycultyName merges them: 5 gives the
    // parameter "gem_play_map_5".
    default: return std::to_string(difficulty);
  }
}
