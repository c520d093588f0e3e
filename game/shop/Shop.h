// The shop's parts wired into the game, once for the application and its
// tests. Install, after the store is bound and before the boot scene (and the
// profile) loads:
// - registers the VIP rules as the profile's (ProfileHooks::vip);
// - makes the kept ad manager over the clients in AdsManager::Platform, and
//   makes it the battle's video source (ScreenHooks::ads) and the start-up
//   chain's ad loading (StartupHooks, wrapping the services registered before);
// - makes the shop service the hero room's purchase confirmation (HeroRoomHooks::shop);
// - registers the screens "VipScene", "CrystalMinePopUp", "RollupScene",
//   "RewardVideoScene", "ShopScene", "GiftCodeScene", "InvestScene" and
//   "RequireBuyInvestScene" and the offers "ShopSalebundleScene",
//   "ShopSalebundleNotHeroScene", "ShopSalebundleMultiHeroScene", which the
//   world map and the settings open by name;
// - starts the store (StoreService) with the start-up's ad step.
// Uninstall undoes it.
#pragma once

namespace engine {
class Engine;
}

namespace Shop {

void Install(engine::Engine& engine);
void Uninstall();

}  // namespace Shop
