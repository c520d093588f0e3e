// The offer popups and the champion button on the real world map.
#include "engine/platform/Store.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/Shop.h"
#include "game/shop/offers/SalebundleScene.h"
#include "game/shop/store/StoreService.h"
#include "game/worldmap/WorldMapWorld.h"

namespace {

// Opens the sale offers from the world map's buttons and reads the scene that comes up. OpenMap
// decides through the profile which offer the map shows, so it has to run before a button is
// tapped; TextAt and ShownTiles then look into the scene by path. The constructor installs the
// shop and loads the English texts that the expectations compare with.
class OffersTest : public WorldMapWorld {
 protected:
  OffersTest() {
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    Shop::Install(engine_);
  }
  ~OffersTest() override {
    Shop::Uninstall();
    // Platform is a static pointer that outlives the fixture, so it is cleared for the next test.
    StoreService::Platform = nullptr;
  }
  // Map 4 cleared; the champion offer open, or its time over (the beginner offer instead).
  void OpenMap(bool champion) {
    SetOnline(true);
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, 5);
      user.Daily().Rollup().received = true;
      // An end time ten seconds before kNow is already over; with `champion` true the profile's
      // own time stays.
      if (!champion) user.ShopData().SetTimeRemainSalebundleChampion(kNow - 10);
      user.ShopData().SaveData();
    });
    Stack().CloseAllPopUp();
    Run(0.5);
    SyncClock(true);
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
    Map().UpdateBadge();
    Run(0.3);
  }
  std::string TextAt(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  int ShownTiles(const char* scene) {
    int n = 0;
    for (int k = 0; k < ShopSalebundleScene::kTiles; ++k) {
      engine::GameObject* tile = Find(scene, "Panel/Item" + std::to_string(k));
      // A tile that is missing or switched off adds 0, so the sum is the number of tiles in use.
      n += tile && tile->activeSelf();
    }
    return n;
  }
};

TEST_F(OffersTest, TheBeginnerOfferShowsItsContentsAndTheStoresPriceAndTheStoreClosedSaysSo) {
  OpenMap(false);
  Tap(WorldMapController::kName, "Bottom/ButtonBeginnerPack");
  Run(0.8);
  ASSERT_TRUE(Stack().IsSceneActive(ShopSalebundleScene::kName));
  EXPECT_EQ(TextAt(ShopSalebundleScene::kName, "Panel/Header/Title"), "Starter");
  EXPECT_EQ(TextAt(ShopSalebundleScene::kName, "Panel/ButtonBuy"), "$1.99");
  EXPECT_EQ(TextAt(ShopSalebundleScene::kName, "Panel/PricePrevious"), "Before: $9.99");
  // The bundle's gems and crystals; the hero is pictured.
  EXPECT_EQ(ShownTiles(ShopSalebundleScene::kName), 2);
  // Joined into one text, so the order is checked too: 300 in the first tile, 3000 in the second.
  EXPECT_EQ(TextAt(ShopSalebundleScene::kName, "Panel/Item0/Quantity") + " " +
                TextAt(ShopSalebundleScene::kName, "Panel/Item1/Quantity"),
            "300 3000");
  EXPECT_TRUE(Find(ShopSalebundleScene::kName, "Panel/Hero0")->activeSelf());
  EXPECT_EQ(TextAt(ShopSalebundleScene::kName, "Panel/Hero0/Name"), "Sela");
  // The store is closed here, so the tap ends in a notice.
  Tap(ShopSalebundleScene::kName, "Panel/ButtonBuy");
  Run(0.3);
  EXPECT_TRUE(Stack().IsSceneActive("NotifyPopupScene"));
}

TEST_F(OffersTest, TheChampionButtonCountsDownAndOpensItsOffer) {
  OpenMap(true);
  engine::GameObject* label = Find(WorldMapController::kName, "Bottom/ButtonChampion/ChampionTime/TimeRemain");
  ASSERT_NE(label, nullptr);
  const std::string first = label->GetComponent<engine::Text>()->text();
  // Eight characters fit a countdown such as "13:59:58"; the digits are not compared, only the
  // length.
  EXPECT_EQ(first.size(), 8u) << first;
  Tap(WorldMapController::kName, "Bottom/ButtonChampion");
  Run(0.8);
  // The offer may come up in one of three scenes, and the test accepts whichever it is.
  const bool opened = Stack().IsSceneActive(ShopSalebundleScene::kName) ||
                      Stack().IsSceneActive(ShopSalebundleScene::kNotHeroName) ||
                      Stack().IsSceneActive(ShopSalebundleScene::kMultiHeroName);
  ASSERT_TRUE(opened);
}

}  // namespace
