// The two rewarded-video ad clients. The placement client shows a video by
// placement string and answers failed, skipped or finished; the ad-unit client
// loads one video per ad unit and reports seven events. Answers and events
// come on the main thread, later than the call. The Local* classes stand in
// for them and are scripted through their public settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/StandInSettings.h"

namespace engine {

class Logger;

enum class PlacementResult { Failed, Skipped, Finished };

class PlacementAdClient {
 public:
  virtual ~PlacementAdClient() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsShowing() const = 0;
  virtual bool IsReady() const = 0;
  virtual void Show(const std::string& placement, std::function<void(PlacementResult)> done) = 0;
};

struct AdUnitEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> started;
  std::function<void(const std::string& rewardType, double amount)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

class AdUnitAdClient {
 public:
  virtual ~AdUnitAdClient() = default;
  // Pausing the application while an ad covers it (an option of one platform).
  virtual void SetPauseInBackground(bool pause) = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual AdUnitEvents& events() = 0;
};

class LocalPlacementAds : public PlacementAdClient {
 public:
  LocalPlacementAds(Logger& log, AnswerQueue& answers, AdSettings settings);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsSupported() const override { return supported; }
  bool IsInitialized() const override { return initialized_; }
  bool IsShowing() const override { return showing_; }
  bool IsReady() const override { return initialized_ && ready; }
  void Show(const std::string& placement, std::function<void(PlacementResult)> done) override;

  // Script.
  bool supported = true;
  bool ready = true;
  PlacementResult result = PlacementResult::Finished;
  double showDelay = 1;
  // Record.
  std::string gameId;
  bool testMode = false;
  int initializeCalls = 0;
  std::vector<std::string> shownPlacements;

 private:
  AnswerQueue& answers_;
  bool initialized_ = false;
  bool showing_ = false;
};

class LocalAdUnitAds : public AdUnitAdClient {
 public:
  enum class LoadAnswer { Loaded, Failed };
  enum class ShowEnd { Rewarded, Closed, Left };

  LocalAdUnitAds(Logger& log, AnswerQueue& answers, AdSettings settings);

  void SetPauseInBackground(bool pause) override { pauseInBackground = pause; }
  void Initialize(const std::string& appId) override;
  void Load(const std::string& adUnitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  AdUnitEvents& events() override { return events_; }

  // Script.
  LoadAnswer loadAnswer = LoadAnswer::Loaded;
  ShowEnd showEnd = ShowEnd::Rewarded;
  double loadDelay = 0;
  // Record.
  bool pauseInBackground = false;
  std::string appId;
  std::vector<std::string> loadRequests;
  int shows = 0;

 private:
  AnswerQueue& answers_;
  AdUnitEvents events_;
  bool loaded_ = false;
};

}  // namespace engine
