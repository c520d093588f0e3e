/*
 * Maps the loader names a manifest may use to functions that create the loaders. A loader missing
 * from the table cannot be configured: the lookup returns null, and the manifest reader then
 * refuses the whole manifest.
 */
#include <functional>
#include <utility>

#include "game/config/loading/DataLoader.h"
#include "game/config/loading/Loaders.h"
#include "game/config/loading/UnitLoaders.h"

namespace {

template <class T>
std::pair<std::string_view, std::unique_ptr<DataLoader> (*)()> Entry(std::string_view name) {
  // The lambda captures nothing, so it converts to a plain function pointer, and no loader is
  // built until its name is asked for.
  return {name, [] { return std::unique_ptr<DataLoader>(std::make_unique<T>()); }};
}

}  // namespace

// The loaders the manifest may name.
std::unique_ptr<DataLoader> MakeDataLoader(std::string_view name) {
  // Built once, on the first call. The names are views of string literals, which live as long as
  // the program.
  static const std::pair<std::string_view, std::unique_ptr<DataLoader> (*)()> kLoaders[] = {
      Entry<EnemyDataLoader>("EnemyDataLoader"),
      Entry<TowerDataLoader>("TowerDataLoader"),
      Entry<PowerUpDataLoader>("PowerUpDataLoader"),
      Entry<HeroDataLoader>("HeroDataLoader"),
      Entry<UpgradeDataLoader>("UpgradeDataLoader"),
      Entry<RuneDataLoader>("RuneDataLoader"),
      Entry<ShopDataLoader>("ShopDataLoader"),
      Entry<SocialDataLoader>("SocialDataLoader"),
      Entry<LanguageDataLoader>("LanguageDataLoader"),
      Entry<DailyGiftDataLoader>("DailyGiftDataLoader"),
      Entry<MapDataLoader>("MapDataLoader"),
      Entry<QuestDataLoader>("QuestDataLoader"),
      Entry<InvestBundleDataLoader>("InvestBundleDataLoader"),
      Entry<VipDataLoader>("VipDataLoader"),
      Entry<CrystalMineDataLoader>("CrystalMineDataLoader"),
      Entry<TrialHeroDataLoader>("TrialHeroDataLoader"),
      Entry<ChallengeDataLoader>("ChallengeDataLoader"),
      Entry<GiftCodeEventDataLoader>("GiftCodeEventDataLoader"),
      Entry<EventDataLoader>("EventDataLoader"),
      Entry<ServerMessageLoader>("ServerMessageLoader"),
      Entry<EnvironmentDataLoader>("EnvironmentDataLoader"),
  };
  // The match is exact, including case, and every call makes a new loader owned by the caller.
  for (const auto& [loaderName, make] : kLoaders) {
    if (loaderName == name) return make();
  }
  return nullptr;
}
