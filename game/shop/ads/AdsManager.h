// The rewarded-video manager: one service per ad network in AdsConfig order
// (the placement network first), a show through the first with a video
// ready, the time of the last view (callers keep a gap of 1 s between shows),
// and the show's result handed to the caller. It lives on a kept object for
// the whole run (Shop::Install makes it) and owns the videos' saved state.
//
// Every show reports to its callback at most once: Finished, Skipped or
// Failed (no video ready: at once). A video closed before its reward reports
// Skipped, so a caller waiting for the result never waits for good. A second
// show before the first reported replaces the first callback. The loading
// overlay is held from the show to its result (one use per show).
//
// The ad-network clients are given in Platform before the manager wakes;
// without them no video is ever ready. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/platform/DateTime.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class PlacementAdClient;
class AdUnitAdClient;
}  // namespace engine
class AdsData;

enum class AdsType { PLACEMENT_VIDEO_ADS, AD_UNIT_VIDEO_ADS };
enum class AdsPlacementType { REWARD_END_GAME, DAILY_GIFT, BUY_TOURNAMENT_ENERGY, SPEED_UP_UPGRADE_MINE, DOUBLE_REWARD_MINE };
enum class AdShowResult { Failed, Skipped, Finished };

// The operations of one ad network.
class IAdsService {
 public:
  virtual ~IAdsService() = default;
  virtual void Initialize() = 0;
  virtual void RequestAds() = 0;
  virtual AdsType GetAdsType() const = 0;
  virtual bool CanShowAds() const = 0;
  virtual void ShowAds(AdsPlacementType type) = 0;
};

// The services in the order they are asked (AdsType numbers).
struct AdsConfig {
  std::vector<int> config{static_cast<int>(AdsType::PLACEMENT_VIDEO_ADS), static_cast<int>(AdsType::AD_UNIT_VIDEO_ADS)};
};

// The clients the services talk to; none of them owned.
struct AdsPlatform {
  engine::PlacementAdClient* placement = nullptr;
  engine::AdUnitAdClient* adUnit = nullptr;
};

class AdsManager final : public engine::ComponentT<AdsManager> {
 public:
  static inline AdsManager* Instance = nullptr;
  static inline AdsPlatform Platform;
  static constexpr double VIEW_ADS_INTERVAL = 1.0;
  // Seconds a show holds the last view time ahead of now.
  static constexpr double kShowSeconds = 15;

  // The networks' ids (settings; only the Android ones are read).
  std::string placementAdsAndroidGameId = "3451208";
  std::string placementAdsIOSGameId = "3451209";
  std::string adUnitAndroidAppId = "ca-app-pub-ld~1000";
  std::string adUnitIOSAppId = "ca-app-pub-ld~1001";
  std::string adUnitAndroidUnitId = "ca-app-pub-ld/2000";
  std::string adUnitIOSUnitId = "ca-app-pub-ld/2001";

  AdsManager();
  AdsManager(const AdsManager& other);
  ~AdsManager() override;

  // Becomes Instance; the last view a second ago; the services in config
  // order, each initialised; the saved state loaded; new days followed.
  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // Asks every service, in order, to load a video.
  void RequestAds();
  // Some service has a video ready.
  bool IsCanShowAds() const;
  // Seconds from the last view to now: negative while a show runs.
  double GetRemainingTimeToViewAds() const;
  void ShowAds(AdsPlacementType type, std::function<void(AdShowResult)> callback);
  AdsData& Data();
  const std::vector<std::unique_ptr<IAdsService>>& Services() const;

  // A show's result (the networks' answers end here), and a video closed.
  void AdCallBackHandle(AdShowResult result);
  void OnCloseAds();
  // The ad-unit network's answers, run at the end of the frame they came in.
  void AtEndOfFrame(std::function<void()> action);
  // A load of the ad-unit network asked again on the next frame.
  void NextFrame(std::function<void()> action);
  void HandleOnNewDay();

 private:
  void EndShow();
  struct Run;
  std::unique_ptr<Run> run_;
};

// The world map's reward-video button: a plain button.
class AdsButtonUI final : public engine::ComponentT<AdsButtonUI, BaseButtonUI> {
 public:
  void SetData() {}
};

// The placement network's name of a placement.
const char* PlacementString(AdsPlacementType type);
