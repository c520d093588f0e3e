/*
 * Connects the shop to the rest of the game through hook pointers and scene registrations. Small
 * adapters turn the calls made through those hooks into calls on AdsManager, ShopService,
 * StoreService and the world map's widgets. Each adapter is a function-local static, so its
 * address stays the same between Install, which publishes it, and Uninstall, which compares
 * against it before clearing a hook. The ad manager is reached through AdsManager::Instance at the
 * time of each call, so the adapters keep working when it is gone.
 */
#include "game/shop/Shop.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/shop/ads/AdsData.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/ads/RewardVideoScene.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/giftcode/GiftCodeScene.h"
#include "game/shop/invest/InvestScene.h"
#include "game/shop/offers/SalebundleScene.h"
#include "game/shop/mine/CrystalMineScene.h"
#include "game/shop/shop/ShopScene.h"
#include "game/shop/shop/ShopService.h"
#include "game/shop/store/StoreService.h"
#include "game/shop/vip/VipScene.h"
#include "game/shop/vip/VipService.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace {

// The result popup's video through the ad manager.
class BattleAds final : public Gameplay::IBattleAds {
 public:
  // Without a manager the answer is simply no, so the hook can be asked at any time.
  bool IsCanShowAds() const override { return AdsManager::Instance && AdsManager::Instance->IsCanShowAds(); }
  void ShowAds(int placement, std::function<void(int)> done) override {
    // The caller is answered at once when there is no manager; otherwise it would wait for a
    // result that nobody reports.
    if (!AdsManager::Instance) {
      if (done) done(static_cast<int>(AdShowResult::Failed));
      return;
    }
    // The hook speaks in plain ints, so both enums' numbering is part of its contract: placement 0
    // is REWARD_END_GAME, and the result comes back as 0 Failed, 1 Skipped or 2 Finished.
    AdsManager::Instance->ShowAds(static_cast<AdsPlacementType>(placement), [done = std::move(done)](AdShowResult r) {
      if (done) done(static_cast<int>(r));
    });
  }
};

// The start-up services registered before, with the videos loaded by the ad
// manager and the store started (its prices, and the purchases left open).
class AdsStartup final : public ForwardingStartupServices {
 public:
  void RequestAds() override {
    if (AdsManager::Instance) AdsManager::Instance->RequestAds();
    // Outside the test on purpose: the store starts even when no ad manager exists.
    StoreService::Instance().Start();
  }
};

// The world map's video badge, the invest button's label and the champion offer's countdown.
class WorldMapWidgets final : public WorldMap::IShopWidgets {
 public:
  void RefreshInvest(engine::GameObject& button) override { WorldmapInvestItemUI::On(button).SetData(); }
  void UpdateChampionTimeRemain(engine::GameObject& button, std::int64_t endSeconds) override {
    WorldMapChampionPackageButtonUI::On(button).SetEnd(endSeconds);
  }
  bool IsRewardVideoGiftWaiting() const override {
    return AdsManager::Instance && AdsManager::Instance->Data().RewardVideo().IsCanReceive();
  }
};

WorldMapWidgets& Widgets() {
  static WorldMapWidgets widgets;
  return widgets;
}

// The hero room's gem purchases confirmed by the shop service.
class HeroRoomShop final : public HeroRoom::IShopService {
 public:
  void UpLevelHero(int heroId, int price, std::function<void(bool)> callback) override {
    // The int price becomes a float here, which is exact up to 16,777,216.
    ShopService::Instance().UpLevelHero(heroId, static_cast<float>(price), callback);
  }
  void UnlockHero(int heroId, float price, std::function<void(bool)> callback) override {
    ShopService::Instance().UnlockHero(heroId, price, callback);
  }
  void ResetSkill(int heroId, float price, std::function<void(bool)> callback) override {
    ShopService::Instance().ResetSkill(heroId, price, callback);
  }
};

HeroRoomShop& HeroShop() {
  static HeroRoomShop shop;
  return shop;
}

BattleAds& Ads() {
  static BattleAds ads;
  return ads;
}

AdsStartup& Startup() {
  static AdsStartup startup;
  return startup;
}

engine::Handle<engine::GameObject>& ManagerObject() {
  static engine::Handle<engine::GameObject> object;
  return object;
}

}  // namespace

namespace Shop {

void Install(engine::Engine& engine) {
  ProfileHooks::vip = &VipService::Instance();
  // A manager that already lives is kept and its object is not recorded here, so Uninstall
  // destroys only an object made by this function.
  if (!AdsManager::Instance) {
    engine::GameObject& holder = engine.CreateObject("AdsManager");
    engine.scenes().DontDestroyOnLoad(holder);
    // Awake builds the services from AdsManager::Platform, so the clients must be in place before
    // the component is added.
    holder.AddComponent<AdsManager>();
    ManagerObject() = &holder;
  }
  Gameplay::ScreenHooks::ads = &Ads();
  WorldMap::WorldMapHooks::shop = &Widgets();
  HeroRoom::HeroRoomHooks::shop = &HeroShop();
  Startup().Install();
  VipScene::RegisterScene(engine);
  CrystalMineScene::RegisterScene(engine);
  RollupScene::RegisterScene(engine);
  RewardVideoScene::RegisterScene(engine);
  ShopScene::RegisterScene(engine);
  GiftCodeScene::RegisterScene(engine);
  InvestScene::RegisterScene(engine);
  RequireBuyInvestScene::RegisterScene(engine);
  ShopSalebundleScene::RegisterScene(engine);
}

void Uninstall() {
  // Each hook is cleared only while it still points at this module's object; a replacement set by
  // someone else after Install stays.
  if (ProfileHooks::vip == &VipService::Instance()) ProfileHooks::vip = nullptr;
  if (Gameplay::ScreenHooks::ads == &Ads()) Gameplay::ScreenHooks::ads = nullptr;
  if (HeroRoom::HeroRoomHooks::shop == &HeroShop()) HeroRoom::HeroRoomHooks::shop = nullptr;
  if (WorldMap::WorldMapHooks::shop == &Widgets()) WorldMap::WorldMapHooks::shop = nullptr;
  Startup().Uninstall();
  StoreService::Instance().Stop();
  // The handle yields null if the object is already destroyed. Immediate destruction makes the
  // manager detach from the ad clients and clear Instance before Uninstall returns, so a following
  // Install makes a new one.
  if (engine::GameObject* holder = ManagerObject().Get()) holder->engine().DestroyImmediate(*holder);
  ManagerObject() = {};
}

}  // namespace Shop
