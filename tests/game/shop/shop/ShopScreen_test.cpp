// The shop screen by taps from the world map's button: the tab GoToShop asks
// for, a second showing that refreshes without rebuilding, tab 0 after a
// restore, the sale-bundle list and its hidden tab, the free chest's badge;
// power items priced, tested and charged in their own currency, the land
// mine's unlock, crystal packs for gems, and the service's analytics.
#include "ShopWorld.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/shop/PowerItemUI.h"
#include "game/shop/shop/ShopCells.h"
#include "game/shop/shop/ShopScene.h"
#include "game/shop/shop/ShopService.h"
#include "game/shop/vip/VipService.h"

namespace {

// A VIP rule that turns every power-item price into a set value.
class FixedPrice final : public IVipRules {
 public:
  // Tests change this while the rule is installed, to see which cells read their price again.
  float price = 0;
  float GetVip(float) const override { return 0; }
  float GetVipPoint(float) const override { return 0; }
  // For power items the base is ignored and `price` comes back as it is, fractions included; other
  // bonus types return their base unchanged.
  float GetValueBonus(float base, VipBuffType type) const override {
    return type == VipBuffType::RedurePriceBuyPowerItem ? price : base;
  }
  float GetRespawnTimeBonusFromVip() const override { return 0; }
};

// Reaches into the open shop by tab and cell index. The tabs are 0 gems, 1 crystals, 2 runes, 3
// power items and 4 sale bundles. The accessors dereference without a check, so the screen has to
// be open and the tab filled before they are used.
class ShopScreenTest : public ShopWorld {
 protected:
  ShopScene& Screen() { return *Controller<ShopScene>(ShopScene::kName); }
  ContentShopTab& Panel(int tab) { return *Screen().listContent[static_cast<size_t>(tab)]; }
  template <class Cell>
  Cell& CellOf(int tab, int index) {
    // Cell must be the type this tab is filled with; for another type the cast gives null, which
    // is dereferenced here.
    return *dynamic_cast<Cell*>(Panel(tab).listItemUI[static_cast<size_t>(index)].Get());
  }
  void OpenShop() { Open("ButtonShop", ShopScene::kName); }
  // Taps the middle of the component through the input system, as a player would, so the button's
  // own handler runs. The ASSERT leaves only this helper: the failure is recorded and the calling
  // test goes on.
  void TapObject(engine::Component& target) {
    ASSERT_TRUE(target.gameObject().activeInHierarchy()) << target.gameObject().name() << " is hidden";
    engine_.Service<engine::InputSystem>().Tap(target.GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  void TapTab(int tab) { Tap(ShopScene::kName, "Tabbar/Tab" + std::to_string(tab)); }
  int ActiveTab() { return Screen().ShopTabbar()->activeIndex; }
  Data::Info& Info() { return User().InfoData(); }
  int Owned(int item) {
    // An item without a record counts as none owned.
    const Data::PowerItem* owned = Info().GetItem(item);
    return owned ? owned->Quantity : 0;
  }
  // Hands out the table's own row, so a change made through the pointer is seen by the shop and
  // has to be undone by the test.
  std::shared_ptr<LocalData::ShopItemData> PowerRow(int index) {
    return Data::BaseData::Instance().GetLocalData<LocalData::ShopItemData>(LocalDataType::ShopItem, index);
  }
};

TEST_F(ShopScreenTest, GoToShopOpensTheTabAskedForOrKeepsTheCurrentOne) {
  Boot();
  SceneUtils::GoToShop(3);
  Run(0.5);
  ASSERT_TRUE(Stack().IsSceneActive(ShopScene::kName));
  EXPECT_EQ(ActiveTab(), 3);
  EXPECT_TRUE(Panel(3).gameObject().activeInHierarchy());
  EXPECT_FALSE(Panel(0).gameObject().activeInHierarchy());
  EXPECT_EQ(Panel(3).listItemUI.size(), 5u);  // the five power items

  SceneUtils::GoToShop(-1);  // already open: the first tab
  Run(0.3);
  EXPECT_EQ(ActiveTab(), 0);
  EXPECT_TRUE(Panel(0).gameObject().activeInHierarchy());
  EXPECT_EQ(Panel(0).listItemUI.size(), 6u);

  // Moves off tab 0 first; otherwise the last GoToShop(-1) could not tell keeping the current tab
  // from going to the first one.
  TapTab(1);
  EXPECT_EQ(ActiveTab(), 1);
  Stack().Close();
  Run(0.5);
  SceneUtils::GoToShop(-1);  // closed: the tab bar's current tab
  Run(0.5);
  EXPECT_EQ(ActiveTab(), 1);
  EXPECT_TRUE(Panel(1).gameObject().activeInHierarchy());
}

TEST_F(ShopScreenTest, ASecondShowingReloadsARestoreRefillsFromTabZero) {
  FixedPrice rules;
  rules.price = 30;
  const IVipRules* kept = ProfileHooks::vip;
  // The hook keeps a plain pointer to a local object, so the earlier rule is put back before the
  // test returns.
  ProfileHooks::vip = &rules;
  Boot();
  OpenShop();
  TapTab(3);
  ASSERT_EQ(ActiveTab(), 3);
  // The address is kept to show later that the second showing uses the same cell and not a new
  // one.
  PowerItemUI* first = &CellOf<PowerItemUI>(3, 0);
  EXPECT_EQ(first->lbPrice->text(), "30");
  // Changes the owned count behind the closed-over cell's back; together with the new price below
  // it separates a refresh, which updates the count, from a full setup, which would also update
  // the price.
  ShopCells::Apply(Data::BaseItem(0, 7, static_cast<int>(ItemType::Power)));
  rules.price = 20;

  // Closed and opened again: the same cells, their counts refreshed, their prices kept.
  Stack().Close();
  Run(0.5);
  SceneUtils::GoToShop(3);
  Run(0.5);
  ASSERT_TRUE(Stack().IsSceneActive(ShopScene::kName));
  EXPECT_EQ(&CellOf<PowerItemUI>(3, 0), first);
  EXPECT_EQ(first->lbQuantityCurrent->text(), std::to_string(Owned(0)));
  EXPECT_EQ(first->lbPrice->text(), "30");

  // A restore: the screen coming back to the top starts on tab 0, and every filling sets the cells again.
  EventManager::RestoreData();
  // Called directly to stand for the screen coming back to the top after the restore.
  Screen().OnShow();
  Run(0.2);
  EXPECT_EQ(ActiveTab(), 0);
  TapTab(3);
  // The price moves from 30 to 20 only now, which shows that the cell was set up again.
  EXPECT_EQ(CellOf<PowerItemUI>(3, 0).lbPrice->text(), "20");
  EXPECT_TRUE(Panel(3).IsReload);
  ProfileHooks::vip = kept;
}

TEST_F(ShopScreenTest, SaleBundlesLeaveOutPositionsTwoToFiveAndTheTabHidesForGood) {
  const auto all = Data::BaseData::Instance().GetAllLocalData<LocalData::BaseItemData>(LocalDataType::ShopSaleBundle);
  ASSERT_TRUE(all && all->size() > 6);
  const auto list = ShopScene::PrepareSaleBundleList();
  // Positions count from zero, so 2, 3, 4 and 5 drop out and the row at 6 follows directly after
  // the one at 1.
  ASSERT_EQ(list.size(), all->size() - 4);
  EXPECT_EQ(list[0], (*all)[0]);
  EXPECT_EQ(list[1], (*all)[1]);
  EXPECT_EQ(list[2], (*all)[6]);

  // Three rows list two.
  Data::BaseData::Instance().SetLocalData(
      MakeLocalTable(std::vector<LocalData::BaseItemDataRef>{(*all)[0], (*all)[1], (*all)[2]}),
      LocalDataType::ShopSaleBundle);
  // Of positions 0, 1 and 2 only the last falls in the left-out range. Shorter tables must work
  // too.
  EXPECT_EQ(ShopScene::PrepareSaleBundleList().size(), 2u);

  // Both listed bundles bought: no bundle is open and the fifth tab goes.
  auto& shop = User().ShopData();
  for (size_t i = 0; i < 2; ++i) {
    const auto* bundle = dynamic_cast<const LocalData::SaleBundleItemData*>((*all)[i].get());
    // Buys the bundle until its limit closes it. The bound of ten keeps the loop finite, and the
    // ASSERT below makes sure that it was enough.
    for (int n = 0; n < 10 && shop.CheckOpenSalebundle(bundle); ++n) shop.AddItemPurchase(bundle->productID);
    ASSERT_FALSE(shop.CheckOpenSalebundle(bundle));
  }
  // Boots only after the purchases, so the shop's first showing already finds both bundles closed.
  Boot();
  OpenShop();
  EXPECT_FALSE(Shown(ShopScene::kName, "Tabbar/Tab4"));
  // Changing tabs must not bring the hidden one back.
  TapTab(2);
  TapTab(0);
  EXPECT_FALSE(Shown(ShopScene::kName, "Tabbar/Tab4"));
  shop.Items().clear();  // open again: the tab stays hidden while the screen lives
  TapTab(1);
  EXPECT_FALSE(Shown(ShopScene::kName, "Tabbar/Tab4"));
  EXPECT_FALSE(Panel(4).gameObject().activeSelf());
}

TEST_F(ShopScreenTest, TheRuneTabCarriesTheFreeChestsBadge) {
  User().ShopData().ResetTimeFreeOpenRune();
  Boot();
  OpenShop();
  // Compared with the profile's own answer instead of a fixed value, so the badge has to agree
  // with it whether the chest is free or not.
  EXPECT_EQ(Shown(ShopScene::kName, "Tabbar/Tab2/Badge/Dot"), User().ShopData().CheckCanFreeOpenRune());
}

TEST_F(ShopScreenTest, PowerItemPricesAreCutThenReducedHalvesToEven) {
  FixedPrice rules;
  const IVipRules* kept = ProfileHooks::vip;
  // 50.9 is cut to 50, where rounding would give 51.
  EXPECT_EQ(PowerItemUI::PriceWithVip(50.9f), 50);  // no reduction at VIP 0
  ProfileHooks::vip = &rules;
  // The reduced price is rounded with halves going to the even number: 42.5 gives 42, 43.5 gives
  // 44 and 0.5 gives 0. The base of 50 passed below plays no part, as the rule replaces it.
  const std::pair<float, int> cases[] = {{42.5f, 42}, {43.5f, 44}, {42.4f, 42}, {0.5f, 0}};
  for (const auto& [reduced, price] : cases) {
    rules.price = reduced;
    EXPECT_EQ(PowerItemUI::PriceWithVip(50), price) << reduced;
  }
  ProfileHooks::vip = kept;
}

TEST_F(ShopScreenTest, ExactGemsBuyAPackOneLessAsksForTheGemTab) {
  Boot();
  // Takes the price through the same function as the cell, so the gems set next match the charge
  // exactly.
  const int price = PowerItemUI::PriceWithVip(PowerRow(0)->price);
  Money().SetGem(static_cast<float>(price));
  OpenShop();
  TapTab(3);
  PowerItemUI& meteor = CellOf<PowerItemUI>(3, 0);
  const int before = Owned(0);
  // Forgets earlier events, so the counts below belong to this one purchase.
  hooks_.events.clear();
  TapObject(*meteor.btnBuy);
  // One purchase gives a pack of three.
  EXPECT_EQ(Owned(0), before + 3);
  EXPECT_EQ(Money().Gem(), 0);
  EXPECT_EQ(meteor.lbQuantityCurrent->text(), std::to_string(before + 3));
  EXPECT_EQ(hooks_.Count("buy_item_PowerItem 0"), 1);
  EXPECT_EQ(hooks_.Count("gems " + std::to_string(price)), 1);
  Load();  // stored together
  EXPECT_EQ(Owned(0), before + 3);
  EXPECT_EQ(Money().Gem(), 0);

  // One gem under the price is the nearest case that must be refused.
  Money().SetGem(static_cast<float>(price - 1));
  TapObject(*Controller<ShopScene>(ShopScene::kName)->listContent[3]->listItemUI[0]->GetComponent<PowerItemUI>()->btnBuy);
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
  EXPECT_EQ(TextOf("RequirePopupScene", "Panel/Content"), LocalizeUtils::GetText("popup/require_buy_gem"));
  // Agreeing only leads to the gem tab; the checks below show that it neither charges nor gives
  // the item.
  Answer(true);
  EXPECT_EQ(ActiveTab(), 0);  // the gem tab
  EXPECT_EQ(Money().Gem(), static_cast<float>(price - 1));
  EXPECT_EQ(Owned(0), before + 3);
}

TEST_F(ShopScreenTest, ACrystalPricedRowIsTestedAndChargedInCrystals) {
  auto row = PowerRow(1);
  // Alters the shared table row before the shop fills its cells; the last line of the test sets it
  // back to gems for the tests that follow.
  row->itemBuyType = static_cast<int>(ItemType::Crystal);
  Boot();
  const int price = PowerItemUI::PriceWithVip(row->price);
  // Gems far above the price make the refusal meaningful: a test against the wrong currency would
  // let the purchase through.
  Money().SetGem(1000);
  Money().SetCrystal(static_cast<float>(price - 1));
  OpenShop();
  TapTab(3);
  PowerItemUI& frost = CellOf<PowerItemUI>(3, 1);
  const int before = Owned(1);
  TapObject(*frost.btnBuy);
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
  EXPECT_EQ(TextOf("RequirePopupScene", "Panel/Content"), LocalizeUtils::GetText("popup/require_buy_crystal"));
  Answer(false);
  EXPECT_EQ(Owned(1), before);
  EXPECT_EQ(Money().Crystal(), static_cast<float>(price - 1));

  Money().SetCrystal(static_cast<float>(price));
  TapObject(*CellOf<PowerItemUI>(3, 1).btnBuy);
  EXPECT_EQ(Owned(1), before + 3);
  EXPECT_EQ(Money().Crystal(), 0);
  // The gems are untouched, so the charge went to crystals alone.
  EXPECT_EQ(Money().Gem(), 1000);
  row->itemBuyType = static_cast<int>(ItemType::Gem);
}

TEST_F(ShopScreenTest, ARefusedConfirmationGivesAndChargesNothing) {
  Boot();
  Money().SetGem(1000);
  OpenShop();
  TapTab(3);
  PowerItemUI& meteor = CellOf<PowerItemUI>(3, 0);
  const int before = Owned(0);
  // Gives the answer straight to the cell, without a popup, to test the refusal by itself.
  meteor.UpdateData(false);
  EXPECT_EQ(Owned(0), before);
  EXPECT_EQ(Money().Gem(), 1000);
  // A late second confirmation after the gems went: nothing either.
  Money().SetGem(static_cast<float>(meteor.priceGem - 1));
  // Even a yes must look at the balance again, because the gems may have been spent since the
  // question was asked.
  meteor.UpdateData(true);
  EXPECT_EQ(Owned(0), before);
  EXPECT_EQ(Money().Gem(), static_cast<float>(meteor.priceGem - 1));
}

TEST_F(ShopScreenTest, TheLandMineIsUnlockedWithCrystalsThenBought) {
  Info().isUnlockLandMine = false;
  // Saved before Boot, so that the locked state is also what the store holds.
  Info().SaveData();
  Boot();
  Money().SetCrystal(4999);
  Money().SetGem(1000);
  OpenShop();
  TapTab(3);
  PowerItemUI& mine = CellOf<PowerItemUI>(3, PowerItemUI::kLandMineId);
  EXPECT_TRUE(mine.btnUnlock->gameObject().activeSelf());
  EXPECT_FALSE(mine.btnBuy->gameObject().activeSelf());
  EXPECT_EQ(mine.unlockPrice->text(), "5000");
  // The four other power items have no unlock step.
  for (int other = 0; other < 4; ++other)
    EXPECT_FALSE(CellOf<PowerItemUI>(3, other).btnUnlock->gameObject().activeSelf()) << other;

  TapObject(*mine.btnUnlock);  // one crystal short
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }));
  // The missing currency decides the tab: crystals lead to tab 1, where missing gems lead to tab
  // 0.
  Answer(true);
  EXPECT_EQ(ActiveTab(), 1);  // the crystal tab
  EXPECT_FALSE(Info().isUnlockLandMine);

  Money().SetCrystal(5000);
  TapTab(3);
  // Looked up again after the tab changes instead of relying on the earlier reference.
  PowerItemUI& again = CellOf<PowerItemUI>(3, PowerItemUI::kLandMineId);
  TapObject(*again.btnUnlock);
  EXPECT_TRUE(Info().isUnlockLandMine);
  EXPECT_EQ(Money().Crystal(), 0);
  EXPECT_TRUE(again.btnBuy->gameObject().activeSelf());
  EXPECT_FALSE(again.btnUnlock->gameObject().activeSelf());
  // Called directly, because the button is hidden once the mine is unlocked.
  again.UnlockLandMine();  // a second unlock charges nothing
  EXPECT_EQ(Money().Crystal(), 0);
  // Reads the profile back, which shows that the unlock and the charge were both stored.
  Load();
  EXPECT_TRUE(Info().isUnlockLandMine);
  EXPECT_EQ(Money().Crystal(), 0);
}

TEST_F(ShopScreenTest, ACrystalPackCostsGemsOnceItsQuestionIsAnswered) {
  Boot();
  auto pack = Data::BaseData::Instance().GetLocalData<LocalData::ShopItemData>(LocalDataType::ShopCrystal, 0);
  const int price = static_cast<int>(pack->price);
  Money().SetGem(static_cast<float>(price));
  // Starting from zero makes the later balance equal to the pack's quantity.
  Money().SetCrystal(0);
  OpenShop();
  TapTab(1);
  CrystalItemUI& cell = CellOf<CrystalItemUI>(1, 0);
  TapObject(*cell.parts.buy);
  // A no changes nothing, and the same cell can ask again.
  Answer(false);
  EXPECT_EQ(Money().Crystal(), 0);
  TapObject(*cell.parts.buy);
  Answer(true);
  EXPECT_EQ(Money().Crystal(), static_cast<float>(pack->Quantity()));
  EXPECT_EQ(Money().Gem(), 0);
  // The exact price was spent by the first purchase, so Buy() finds 0 gems and returns false.
  EXPECT_FALSE(cell.Buy());  // a second answer: the gems are gone
  EXPECT_EQ(Money().Crystal(), static_cast<float>(pack->Quantity()));
}

TEST_F(ShopScreenTest, TheServiceLogsAndAnswersWithOrWithoutACallback) {
  int answers = 0;
  // Counts only callbacks that report success, so `answers` rises by one for each purchase that
  // went well.
  const auto count = [&answers](bool ok) { answers += ok ? 1 : 0; };
  ShopService& service = ShopService::Instance();
  service.BuyPower(3, 25, count);
  service.BuyRune("RuneMultiKey", nullptr, count);
  // Passes no callback: the purchase must still be logged, while `answers` stays at 2.
  service.UnlockHero(1, 10, nullptr);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(hooks_.Count("buy_item_PowerItem 3"), 1);
  EXPECT_EQ(hooks_.Count("gems 25"), 1);
  EXPECT_EQ(hooks_.Count("buy_item_RuneMultiKey"), 1);
  EXPECT_EQ(hooks_.Count("gems 10"), 1);
  HeroRoom::HeroRoomHooks::ResetSkill(1, 7, count);  // the hero room's purchases go through the service
  EXPECT_EQ(hooks_.Count("gems 7"), 1);
  EXPECT_EQ(answers, 3);

  // The first gem level-up alone logs its event; a hero without a record logs none but sets the flag.
  auto& analytics = User().AnalyticData();
  analytics.firstUseGemUpLevelHero = false;
  // Hero 999 has no record, so nothing is logged, yet the first use is spent: the flag is set
  // afterwards.
  service.UpLevelHero(999, 5, count);
  EXPECT_TRUE(analytics.CheckseGemUplevelHeroFirstOpen());
  // The flag is already set, so this level-up answers but logs no first-use event, even for a hero
  // that exists.
  service.UpLevelHero(0, 5, count);
  EXPECT_EQ(answers, 5);
  for (const auto& e : hooks_.events) EXPECT_EQ(e.find("hero_first_up_level"), std::string::npos) << e;
  // Clears the flag again, so that the next level-up counts as the first one.
  analytics.firstUseGemUpLevelHero = false;
  service.UpLevelHero(0, 5, count);
  // Whether the profile has hero 0 decides the expected number of events, 1 or 0.
  const bool hasHero = User().InfoData().GetHeroItem(0) != nullptr;
  int logged = 0;
  // rfind with position 0 matches only at the start of the text, so this counts the events that
  // begin with the prefix.
  for (const auto& e : hooks_.events) logged += e.rfind("hero_first_up_level level", 0) == 0;
  EXPECT_EQ(logged, hasHero ? 1 : 0);
}

}  // namespace
