// Every local stand-in of the outside services, made from one settings file
// and kept in one data folder, with the answer queue that the frame loop
// pumps. What the game builds when no real client is plugged in.
#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/AdClients.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/platform/StandInSettings.h"
#include "engine/platform/Store.h"

namespace engine {

class LocalPlatform {
 public:
  // Files: <folder>/games-service.json, <folder>/analytics.jsonl and
  // <folder>/store.json. The store signs its receipts with `storeSigningKey`.
  LocalPlatform(Logger& log, const std::filesystem::path& folder, const StandInSettings& settings,
                const std::string& deviceName, const std::string& storeSigningKey = {})
      : gamesService(log, answers, folder / "games-service.json", settings.gamesService, deviceName),
        socialNetwork(log, answers, settings.socialNetwork),
        analytics(log, answers, folder / "analytics.jsonl", settings.analytics),
        placementAds(log, answers, settings.ads),
        adUnitAds(log, answers, settings.ads),
        store(log, answers, folder / "store.json", settings.store, storeSigningKey) {}

  // Once per frame, with the frame's unscaled seconds.
  void Update(double elapsedSeconds) { answers.Pump(elapsedSeconds); }

  AnswerQueue answers;  // first: the stand-ins post into it
  LocalGamesService gamesService;
  LocalSocialNetwork socialNetwork;
  LocalAnalytics analytics;
  LocalPlacementAds placementAds;
  LocalAdUnitAds adUnitAds;
  LocalStore store;
};

}  // namespace engine
