/*
 * Runs rewarded videos over two differently behaving ad clients and reports each show through one
 * callback. ShowAds stores the callback, takes the loading overlay and starts the first ready
 * service; the client's answer returns through AdCallBackHandle or OnCloseAds, which both end the
 * show with EndShow. The services are built in Awake and dropped in OnDestroy, while the clients
 * live longer, so their handlers reach the manager through handles that may have become empty.
 * Work for a later moment runs as a coroutine on the manager.
 */
#include "game/shop/ads/AdsManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/platform/AdClients.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/shop/ads/AdsData.h"

namespace {

int64_t NowMs() { return TimeManager::ToMiliseconds(TimeManager::Instance().Now()); }

AdShowResult ToResult(engine::PlacementResult result) {
  switch (result) {
    case engine::PlacementResult::Finished:
      return AdShowResult::Finished;
    case engine::PlacementResult::Skipped:
      return AdShowResult::Skipped;
    // Failed shares the final return, so a value outside the enum also counts as a failure.
    case engine::PlacementResult::Failed:
      break;
  }
  return AdShowResult::Failed;
}

// The network that shows videos by placement string; it loads by itself.
class PlacementVideoAdsService final : public IAdsService {
 public:
  PlacementVideoAdsService(AdsManager& manager, engine::PlacementAdClient* client)
      : manager_(&manager), client_(client) {}

  void Initialize() override {
    // The client may have been initialised for an earlier manager, so it is asked first and set up
    // only once.
    if (!client_ || !client_->IsSupported() || client_->IsInitialized()) return;
    const LockScene* lock = LockScene::Instance;
    client_->Initialize(manager_->placementAdsAndroidGameId, lock && lock->IsTest);
  }
  void RequestAds() override {}
  AdsType GetAdsType() const override { return AdsType::PLACEMENT_VIDEO_ADS; }
  // A client that is already showing counts as not ready, so a second show moves on to the next
  // service.
  bool CanShowAds() const override { return client_ && !client_->IsShowing() && client_->IsReady(); }
  void ShowAds(AdsPlacementType type) override {
    if (!CanShowAds()) return;
    // The answer can arrive after the manager is destroyed; the handle then yields null and the
    // result is dropped, where a raw pointer would dangle.
    engine::Handle<AdsManager> manager(manager_);
    client_->Show(PlacementString(type), [manager](engine::PlacementResult result) {
      if (AdsManager* m = manager.Get()) m->AdCallBackHandle(ToResult(result));
    });
  }

 private:
  AdsManager* manager_;
  engine::PlacementAdClient* client_;
};

// The network that loads one rewarded video per ad unit and reports events.
class AdUnitVideoAdsService final : public IAdsService {
 public:
  static constexpr int AD_UNIT_LOAD_FAIL_LIMIT = 100;

  AdUnitVideoAdsService(AdsManager& manager, engine::AdUnitAdClient* client) : manager_(&manager), client_(client) {}
  // The client outlives the service: its handlers go with it.
  ~AdUnitVideoAdsService() override {
    // The loaded, failedToLoad and closed handlers capture this service, so leaving them in the
    // client would let it call into freed memory.
    if (client_) client_->events() = {};
  }
  AdUnitVideoAdsService(const AdUnitVideoAdsService&) = delete;
  AdUnitVideoAdsService& operator=(const AdUnitVideoAdsService&) = delete;

  void Initialize() override {
    if (!client_) return;
    client_->SetPauseInBackground(true);
    client_->Initialize(manager_->adUnitAndroidAppId);
    engine::Handle<AdsManager> manager(manager_);
    engine::AdUnitEvents& events = client_->events();
    events.loaded = [this] {
      Log::Info("[Ads] Rewarded video loaded");
      numberFailedToLoadAdUnit = 0;
    };
    events.failedToLoad = [this, manager](const std::string& message) {
      Log::Info("[Ads] Rewarded video failed to load: " + message);
      // Counts failures in a row, since a successful load sets it back to 0. Failures 1 to 100
      // each ask again; the 101st does not, and loading then waits for another RequestAds.
      ++numberFailedToLoadAdUnit;
      // Asked again on the next frame: a client that answers at once would nest a hundred loads.
      if (numberFailedToLoadAdUnit <= AD_UNIT_LOAD_FAIL_LIMIT) {
        if (AdsManager* m = manager.Get()) m->NextFrame([this] { RequestAds(); });
      }
    };
    events.opened = [] { Log::Info("[Ads] Rewarded video opened"); };
    events.started = [] { Log::Info("[Ads] Rewarded video started"); };
    events.leftApplication = [] { Log::Info("[Ads] Rewarded video left the application"); };
    events.rewarded = [manager](const std::string& type, double amount) {
      Log::Info("[Ads] Rewarded video rewarded " + std::to_string(amount) + " " + type);
      // The result waits for the end of the frame, and the handle is looked up again there because
      // the manager may be gone by then. When the reward comes before the close, Finished uses up
      // the callback and the close only tidies up.
      if (AdsManager* m = manager.Get()) m->AtEndOfFrame([manager] {
          if (AdsManager* live = manager.Get()) live->AdCallBackHandle(AdShowResult::Finished);
        });
    };
    events.closed = [this, manager] {
      Log::Info("[Ads] Rewarded video closed");
      // A shown video is used up, so the next one is requested as soon as it closes.
      RequestAds();
      if (AdsManager* m = manager.Get()) m->AtEndOfFrame([manager] {
          if (AdsManager* live = manager.Get()) live->OnCloseAds();
        });
    };
  }
  void RequestAds() override {
    if (client_) client_->Load(manager_->adUnitAndroidUnitId);
  }
  AdsType GetAdsType() const override { return AdsType::AD_UNIT_VIDEO_ADS; }
  bool CanShowAds() const override { return client_ && client_->IsLoaded(); }
  void ShowAds(AdsPlacementType) override {
    if (CanShowAds()) client_->Show();
  }

  int numberFailedToLoadAdUnit = 0;

 private:
  AdsManager* manager_;
  engine::AdUnitAdClient* client_;
};

// The action is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once the caller returned at the first wait.
engine::Routine RunAfter(bool endOfFrame, std::function<void()> action) {
  if (endOfFrame) {
    co_await engine::WaitEndOfFrame();
  } else {
    co_await engine::NextFrame();
  }
  Log::Guarded(action);
}

}  // namespace

// Several placements share a name: the end-of-game reward uses the tournament energy one.
// DAILY_GIFT and unlisted values get "rewardedVideo".
const char* PlacementString(AdsPlacementType type) {
  switch (type) {
    case AdsPlacementType::REWARD_END_GAME:
    case AdsPlacementType::BUY_TOURNAMENT_ENERGY:
      return "tournamentEnergy";
    case AdsPlacementType::SPEED_UP_UPGRADE_MINE:
      return "mineUpgrade";
    case AdsPlacementType::DOUBLE_REWARD_MINE:
      return "mineBonus";
    case AdsPlacementType::DAILY_GIFT:
      break;
  }
  return "rewardedVideo";
}

// The manager's run-time state, kept apart from the settings so that a copy of the component
// starts with a new one.
struct AdsManager::Run {
  std::unique_ptr<AdsData> data;
  std::function<void(AdShowResult)> callback;
  int64_t lastViewVideoMs = 0;
  AdsConfig adsConfig;
  std::vector<std::unique_ptr<IAdsService>> adsService;
  // A show holds one use of the loading overlay until its result or close.
  bool holdsOverlay = false;
};

AdsManager::AdsManager() : run_(std::make_unique<Run>()) {}

// Copies only the ids. The services, the pending callback, the overlay hold and the saved data
// stay with the original, so a copy never reports or ends a show it did not start.
AdsManager::AdsManager(const AdsManager& other)
    : ComponentT(other),
      placementAdsAndroidGameId(other.placementAdsAndroidGameId),
      placementAdsIOSGameId(other.placementAdsIOSGameId),
      adUnitAndroidAppId(other.adUnitAndroidAppId),
      adUnitIOSAppId(other.adUnitIOSAppId),
      adUnitAndroidUnitId(other.adUnitAndroidUnitId),
      adUnitIOSUnitId(other.adUnitIOSUnitId),
      run_(std::make_unique<Run>()) {}

// Defined here because unique_ptr needs the complete Run to delete it.
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  Instance = this;
  Log::Guarded([this] {
    // One second back makes the elapsed time 1.0 at once, equal to VIEW_ADS_INTERVAL, so the first
    // show need not wait.
    run_->lastViewVideoMs = NowMs() - 1000;
    // Old services must go before new ones are made: the ad-unit service's destructor empties its
    // client's handlers and would otherwise wipe those just set.
    run_->adsService.clear();
    for (int type : run_->adsConfig.config) {
      std::unique_ptr<IAdsService> service;
      // Any other number in the config gets the placement network.
      if (type == static_cast<int>(AdsType::AD_UNIT_VIDEO_ADS)) {
        service = std::make_unique<AdUnitVideoAdsService>(*this, Platform.adUnit);
      } else {
        service = std::make_unique<PlacementVideoAdsService>(*this, Platform.placement);
      }
      service->Initialize();
      run_->adsService.push_back(std::move(service));
    }
    Data().LoadAndInsertData();
    // Removing first keeps a single subscription even if Awake runs again; with two, each new day
    // would be handled twice.
    EventManager::OnNewDay.Remove(this, &AdsManager::HandleOnNewDay);
    EventManager::OnNewDay.Add(this, &AdsManager::HandleOnNewDay);
  });
}

void AdsManager::OnDestroy() {
  EventManager::OnNewDay.Remove(this, &AdsManager::HandleOnNewDay);
  // The clients outlive the manager: the services let go of them now.
  run_->adsService.clear();
  run_->callback = nullptr;
  // A newer manager that has taken over Instance is left in place.
  if (Instance == this) Instance = nullptr;
}

void AdsManager::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("placementAdsAndroidGameId", placementAdsAndroidGameId);
  visitor.Field("placementAdsIOSGameId", placementAdsIOSGameId);
  visitor.Field("adUnitAndroidAppId", adUnitAndroidAppId);
  visitor.Field("adUnitIOSAppId", adUnitIOSAppId);
  visitor.Field("adUnitAndroidUnitId", adUnitAndroidUnitId);
  visitor.Field("adUnitIOSUnitId", adUnitIOSUnitId);
}

AdsData& AdsManager::Data() {
  // Made on first use, so the section can be asked for before Awake has loaded it.
  if (!run_->data) run_->data = std::make_unique<AdsData>();
  return *run_->data;
}

const std::vector<std::unique_ptr<IAdsService>>& AdsManager::Services() const { return run_->adsService; }

void AdsManager::RequestAds() {
  Log::Guarded([this] {
    for (auto& service : run_->adsService) service->RequestAds();
  });
}

bool AdsManager::IsCanShowAds() const {
  bool ready = false;
  Log::Guarded([&] {
    for (const auto& service : run_->adsService) {
      if (service->CanShowAds()) {
        ready = true;
        // Leaves only the lambda, which is why the answer travels through the captured flag.
        return;
      }
    }
  });
  return ready;
}

double AdsManager::GetRemainingTimeToViewAds() const {
  // Despite the name this is the time elapsed: 2500 ms after the last view gives 2.5, and just
  // after a show starts it is about -15.
  return static_cast<double>(NowMs() - run_->lastViewVideoMs) / 1000.0;
}

void AdsManager::ShowAds(AdsPlacementType type, std::function<void(AdShowResult)> callback) {
  Log::Guarded([&] {
    // Stored before any service is started, since a client may answer from inside its own show
    // call. For the same reason the view time and the overlay are set before service->ShowAds.
    run_->callback = std::move(callback);
    for (auto& service : run_->adsService) {
      if (!service->CanShowAds()) continue;
      // With the time 15 s ahead, the elapsed time reaches the 1 s gap only 16 s after the start,
      // unless EndShow sets the real time earlier.
      run_->lastViewVideoMs = NowMs() + static_cast<int64_t>(kShowSeconds * 1000);
      // The flag keeps a show started over an unfinished one from taking the overlay twice, as
      // EndShow gives it back only once.
      if (SSSceneManager* stack = SSSceneManager::Instance(); stack && !run_->holdsOverlay) {
        stack->ShowLoading(0.9f, 0, true);
        run_->holdsOverlay = true;
      }
      service->ShowAds(type);
      return;
    }
    Log::Warning("[Ads] Ads not found");
    // Takes the usual way out, so a failed attempt also restarts the gap between shows.
    AdCallBackHandle(AdShowResult::Failed);
  });
}

// May run twice for one video, at the reward and again at the close: the flag gives the overlay
// back once, and the second call just moves the last view time to the close.
void AdsManager::EndShow() {
  run_->lastViewVideoMs = NowMs();
  if (run_->holdsOverlay) {
    run_->holdsOverlay = false;
    if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading(false);
  }
  // The time scale becomes 1 whatever it was before the show, so a caller that wants the game
  // paused must pause it again in its callback, which runs after this.
  engine().time().SetTimeScale(1);
}

void AdsManager::AdCallBackHandle(AdShowResult result) {
  Log::Guarded([&] {
    EndShow();
    // Forgotten before the call: each show reports at most once, also when the callback shows again.
    auto callback = std::exchange(run_->callback, nullptr);
    if (callback) callback(result);
  });
}

void AdsManager::OnCloseAds() {
  // Closed before its reward: the caller hears Skipped rather than nothing.
  if (run_->callback) {
    AdCallBackHandle(AdShowResult::Skipped);
    return;
  }
  // The callback is already used up here, so nobody is told a second time.
  Log::Guarded([this] { EndShow(); });
}

void AdsManager::AtEndOfFrame(std::function<void()> action) { StartCoroutine(RunAfter(true, std::move(action))); }

void AdsManager::NextFrame(std::function<void()> action) { StartCoroutine(RunAfter(false, std::move(action))); }

void AdsManager::HandleOnNewDay() {
  Log::Guarded([this] {
    // RefreshData leaves a waiting gift untouched, so this save writes it back unchanged.
    Data().RefreshData();
    Data().SaveData();
  });
}
