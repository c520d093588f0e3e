// The default answers of the local stand-ins, read from a JSON settings file
// (data/config/platform-standins.json). Answers are words so that the file
// reads plainly; an unknown word is logged and the default kept.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Logger;

struct GamesServiceSettings {
  std::string signIn = "success";  // success, failure, cancel, never
  std::string playerName;          // empty: the device name
  std::string mail;                // empty unless set
  bool reportSucceeds = true;      // progress reports and increments
  double answerDelay = 0;          // seconds; 0 answers next frame
  std::vector<std::string> achievementIds;  // listed before any is reported

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("signIn", signIn); f.Field("playerName", playerName); f.Field("mail", mail);
    f.Field("reportSucceeds", reportSucceeds); f.Field("answerDelay", answerDelay);
    f.Field("achievementIds", achievementIds);
  }
};

struct SocialNetworkSettings {
  std::string login = "success";        // success, cancel
  std::string userId = "100000000000001";
  std::vector<std::string> grantedPermissions;  // empty: those asked for
  std::string share = "success";        // success, cancel, error, empty
  std::string invite = "recipients";    // recipients, cancel, error, empty, none
  int inviteRecipients = 1;
  std::string graphError;               // empty: graph requests answer text
  double answerDelay = 0;

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("login", login); f.Field("userId", userId); f.Field("grantedPermissions", grantedPermissions);
    f.Field("share", share); f.Field("invite", invite); f.Field("inviteRecipients", inviteRecipients);
    f.Field("graphError", graphError); f.Field("answerDelay", answerDelay);
  }
};

struct AnalyticsSettings {
  std::string dependencies = "available";  // available, fixable, missing
  double fixDelay = 0;

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("dependencies", dependencies); f.Field("fixDelay", fixDelay);
  }
};

struct AdSettings {
  bool placementSupported = true;
  bool placementReady = true;
  std::string placementResult = "finished";  // failed, skipped, finished
  double showDelay = 1;
  std::string adUnitLoad = "loaded";          // loaded, failed
  std::string adUnitShow = "rewarded";        // rewarded, closed, left
  double loadDelay = 0;

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("placementSupported", placementSupported); f.Field("placementReady", placementReady);
    f.Field("placementResult", placementResult); f.Field("showDelay", showDelay);
    f.Field("adUnitLoad", adUnitLoad); f.Field("adUnitShow", adUnitShow); f.Field("loadDelay", loadDelay);
  }
};

struct StoreSettings {
  std::string answer = "success";  // success, cancelled, failed, pending
  double answerDelay = 0.5;
  double pendingDelay = 3;         // seconds until a pending purchase succeeds
  std::string currency = "USD";
  std::map<std::string, double> prices;  // product id -> price in the currency

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("answer", answer); f.Field("answerDelay", answerDelay); f.Field("pendingDelay", pendingDelay);
    f.Field("currency", currency); f.Field("prices", prices);
  }
};

struct StandInSettings {
  GamesServiceSettings gamesService;
  SocialNetworkSettings socialNetwork;
  AnalyticsSettings analytics;
  AdSettings ads;
  StoreSettings store;

  template <class Fields> void JsonFields(Fields& f) {
    f.Field("gamesService", gamesService); f.Field("socialNetwork", socialNetwork);
    f.Field("analytics", analytics); f.Field("ads", ads); f.Field("store", store);
  }

  // Members left out keep their defaults; a text that does not read is logged
  // and gives the defaults.
  static StandInSettings FromText(std::string_view text, std::string_view sourceName, Logger& log);
  static StandInSettings FromFile(const std::string& path, Logger& log);
};

// The position of `word` in `words`, or `fallback` (logged) when absent.
int AnswerWord(std::string_view word, std::initializer_list<std::string_view> words, int fallback, Logger& log);

}  // namespace engine
