// The shop's screens reached from the real world map: the calendar opening
// by itself and its badge, the VIP badge a visit clears, the mine from the
// side panel and the video button's badge counting a waiting gift.
#include "game/foundation/widgets/HudWidgets.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/shop/Shop.h"
#include "game/shop/ads/AdsData.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/mine/CrystalMineScene.h"
#include "game/shop/shop/PowerItemUI.h"
#include "game/shop/shop/ShopScene.h"
#include "game/shop/vip/VipScene.h"
#include "game/worldmap/WorldMapWorld.h"
#include "game/worldmap/widgets/SideItems.h"

namespace {

class WorldMapShopTest : public WorldMapWorld {
 protected:
  WorldMapShopTest() {
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    Shop::Install(engine_);
  }
  ~WorldMapShopTest() override { Shop::Uninstall(); }

  // Boots online on a synced clock with the first map won, then opens the world map.
  void OpenMap(const std::function<void(Data::BaseUser&)>& edit = {}) {
    SetOnline(true);
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, 1);
      if (edit) edit(user);
    });
    // A notice the edit raised: it opens once the boot's own popups and loads are done.
    Run(0.5);
    Stack().CloseAllPopUp();
    Run(0.5);
    SyncClock(true);
    PressPlay();
    ASSERT_TRUE(Stack().IsSceneInAnyStack(WorldMapController::kName));
  }
  bool BadgeShown(const char* button) {
    engine::GameObject* object = Find(WorldMapController::kName, button);
    BadgeUI* badge = object ? object->GetComponentInChildren<BadgeUI>(true) : nullptr;
    return badge && badge->Go && badge->Go->activeSelf();
  }
  void CloseTop() {
    Stack().CloseAllPopUp();
    Run(0.3);
    Stack().Close();
    Run(1);
  }
};

TEST_F(WorldMapShopTest, TheCalendarOpensByItselfWithTodaysGiftAndItsBadgeGoesWithTheClaim) {
  OpenMap();
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(RollupScene::kName); }, 2));
  EXPECT_TRUE(BadgeShown("Top/ButtonRollup"));
  Run(0.6);
  const float crystals = User().MoneyData().Crystal();
  Tap(RollupScene::kName, "Panel/Content/Gift0");
  EXPECT_EQ(User().MoneyData().Crystal(), crystals + 500);
  CloseTop();
  ASSERT_TRUE(WorldMapShown());
  Map().UpdateBadge();
  Run(0.2);
  EXPECT_FALSE(BadgeShown("Top/ButtonRollup"));
  // The map's own button opens it again, now with nothing to claim today.
  Tap(WorldMapController::kName, "Top/ButtonRollup");
  Run(0.8);
  ASSERT_TRUE(Stack().IsSceneActive(RollupScene::kName));
  auto* content = Find(RollupScene::kName, "Panel/Content")->GetComponent<DailyGiftContentUI>();
  EXPECT_FALSE(content->GiftsUI[1]->canReceive);
}

TEST_F(WorldMapShopTest, TheShopButtonOpensTheShopAndAPowerItemIsBoughtByTaps) {
  OpenMap([](Data::BaseUser& user) {
    user.Daily().Rollup().received = true;  // no calendar over the map
    user.MoneyData().SetGem(100);
    user.MoneyData().SaveData();
  });
  Tap(WorldMapController::kName, "Right/ButtonShop");
  Run(0.8);
  ASSERT_TRUE(Stack().IsSceneActive(ShopScene::kName));
  engine::GameObject* gems0 = Find(ShopScene::kName, "Content0/Viewport/Content/GemCell0");
  ASSERT_NE(gems0, nullptr);
  EXPECT_TRUE(gems0->activeInHierarchy());
  Tap(ShopScene::kName, "Tabbar/Tab3");
  const float gems = User().MoneyData().Gem();
  Tap(ShopScene::kName, "Content3/Viewport/Content/PowerCell1/Body/ButtonBuy");
  const int price = PowerItemUI::PriceWithVip(40);
  EXPECT_EQ(User().MoneyData().Gem(), gems - static_cast<float>(price));
  CloseTop();
  EXPECT_TRUE(WorldMapShown());
}

TEST_F(WorldMapShopTest, AVisitToTheVipScreenClearsTheMapsBadge) {
  OpenMap([](Data::BaseUser& user) {
    user.Daily().Rollup().received = true;  // no calendar over the map
    user.MoneyData().SetVipPoint(600);
    user.MoneyData().SaveData();
  });
  Stack().CloseAllPopUp();  // the new level's notice
  Run(0.5);
  Map().UpdateBadge();
  Run(0.2);
  EXPECT_TRUE(BadgeShown("Top/ButtonVip"));
  Tap(WorldMapController::kName, "Top/ButtonVip");
  Run(0.8);
  ASSERT_TRUE(Stack().IsSceneActive(VipScene::kName));
  CloseTop();
  Map().UpdateBadge();
  Run(0.2);
  EXPECT_FALSE(BadgeShown("Top/ButtonVip"));
}

TEST_F(WorldMapShopTest, TheMineAndTheVideoGiftsFromTheirButtons) {
  OpenMap([](Data::BaseUser& user) { user.Daily().Rollup().received = true; });
  if (!Map().otherItems->isShow) Tap(WorldMapController::kName, "Bottom/More/ButtonMore");
  Tap(WorldMapController::kName, "Bottom/More/OtherPanel/ButtonMine");
  Run(0.8);
  EXPECT_TRUE(Stack().IsSceneActive(CrystalMineScene::kName));
  CloseTop();
  // A waiting gift counts on the video button's badge with the videos left.
  AdsManager::Instance->Data().RewardVideo().SetCanReceive(true, 2);
  Map().UpdateBadgeRewardVideo();
  Run(0.2);
  EXPECT_TRUE(BadgeShown("Bottom/ButtonRewardVideo"));
  Tap(WorldMapController::kName, "Bottom/ButtonRewardVideo");
  Run(0.8);
  ASSERT_TRUE(Stack().IsSceneActive("RewardVideoScene"));
  const float gems = User().MoneyData().Gem();
  Tap("RewardVideoScene", "Panel/Tier0/ButtonClaim");
  EXPECT_EQ(User().MoneyData().Gem(), gems + 10);
  EXPECT_FALSE(AdsManager::Instance->Data().RewardVideo().IsCanReceive());
}

}  // namespace
