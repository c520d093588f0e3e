#include "engine/platform/AdClients.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

LocalPlacementAds::LocalPlacementAds(Logger& log, AnswerQueue& answers, AdSettings settings) : answers_(answers) {
  supported = settings.placementSupported;
  ready = settings.placementReady;
  result = static_cast<PlacementResult>(AnswerWord(settings.placementResult, {"failed", "skipped", "finished"}, 2, log));
  showDelay = settings.showDelay;
}

void LocalPlacementAds::Initialize(const std::string& id, bool test) {
  ++initializeCalls;
  gameId = id;
  testMode = test;
  initialized_ = supported;
}

void LocalPlacementAds::Show(const std::string& placement, std::function<void(PlacementResult)> done) {
  shownPlacements.push_back(placement);
  if (!IsReady() || showing_) {
    answers_.Post(0, [done = std::move(done)] {
      if (done) done(PlacementResult::Failed);
    });
    return;
  }
  showing_ = true;
  answers_.Post(showDelay, [this, done = std::move(done)] {
    showing_ = false;
    if (done) done(result);
  });
}

LocalAdUnitAds::LocalAdUnitAds(Logger& log, AnswerQueue& answers, AdSettings settings) : answers_(answers) {
  loadAnswer = static_cast<LoadAnswer>(AnswerWord(settings.adUnitLoad, {"loaded", "failed"}, 0, log));
  showEnd = static_cast<ShowEnd>(AnswerWord(settings.adUnitShow, {"rewarded", "closed", "left"}, 0, log));
  loadDelay = settings.loadDelay;
}

void LocalAdUnitAds::Initialize(const std::string& id) { appId = id; }

void LocalAdUnitAds::Load(const std::string& adUnitId) {
  loadRequests.push_back(adUnitId);
  answers_.Post(loadDelay, [this] {
    loaded_ = loadAnswer == LoadAnswer::Loaded;
    if (loaded_ && events_.loaded) events_.loaded();
    if (!loaded_ && events_.failedToLoad) events_.failedToLoad("No fill");
  });
}

void LocalAdUnitAds::Show() {
  if (!loaded_) return;
  ++shows;
  loaded_ = false;
  // One event per frame, as a video would report them while it plays.
  answers_.Post(0, [this] {
    if (events_.opened) events_.opened();
  });
  answers_.Post(0.1, [this] {
    if (events_.started) events_.started();
  });
  answers_.Post(1, [this] {
    if (showEnd == ShowEnd::Left) {
      if (events_.leftApplication) events_.leftApplication();
    }
    if (showEnd == ShowEnd::Rewarded && events_.rewarded) events_.rewarded("coins", 1);
    if (events_.closed) events_.closed();
  });
}

}  // namespace engine
