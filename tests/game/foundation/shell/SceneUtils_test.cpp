/*
 * Drives the static SceneUtils helpers against a small scene world and checks the scene stack,
 * widgets and notifications they touch. RegisterShop gives the engine a "ShopScene" factory, and
 * the fixture passes it to StackWorld so the scene exists before a test opens it. A test then
 * calls a helper, lets the world settle, and reads the result from the stack or from
 * ShopScreen::opened. That vector is static and so shared between tests.
 */
#include "game/foundation/shell/SceneUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "StackWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/widgets/ScrollWidgets.h"

namespace {

// A shop screen: its data is the tab to show; it keeps its tab bar.
class ShopScreen : public engine::ComponentT<ShopScreen, SSController>, public IShopScreen {
 public:
  // Static because the scene factory builds the screen, so a test holds no instance to ask; the
  // fixture constructor empties it before each test.
  static inline std::vector<int> opened;
  engine::Handle<ShopTabbarWidget> tabbar;
  // The pointer form of any_cast gives null for empty data or another type, so such an opening is
  // not recorded instead of throwing.
  void OnSet(const std::any& data) override {
    if (const int* tab = std::any_cast<int>(&data)) opened.push_back(*tab);
  }
  ShopTabbarWidget* ShopTabbar() override { return tabbar.Get(); }
};

void RegisterShop(engine::Engine& engine) {
  engine.scenes().Register("ShopScene", [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = engine::CreateCanvas(e, "ShopScene").gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& bar = engine::CreateUiObject(e, "Tabbar", &root);
    // Each tab's index equals its creation order, 0 to 3, so GoToShop(3) picks the last one.
    for (int i = 0; i < 4; ++i) engine::CreateUiObject(e, "Tab", &bar).AddComponent<ShopTabbarTabWidget>().index = i;
    auto& shop = root.AddComponent<ShopScreen>();
    shop.tabbar = &bar.AddComponent<ShopTabbarWidget>();
  });
}

class SceneUtilsTest : public ::testing::Test {
 protected:
  SceneUtilsTest() : w([](engine::Engine& e) { RegisterShop(e); }) { ShopScreen::opened.clear(); }
  StackWorld w;
};

TEST_F(SceneUtilsTest, GoToShopFromAPopupClosesItThenAddsTheShopWithTheTab) {
  // Starting from an open popup makes the first GoToShop close it before the shop is added over
  // MainMenu.
  w.stack().PopUp("Popup1");
  w.Settle();
  int closed = 0;
  SceneUtils::GoToShop(-1, [&] { ++closed; });
  w.Settle();
  EXPECT_TRUE(w.stack().StackPopUp().empty());
  EXPECT_EQ(w.stack().CurrentStack(), (SSSceneManager::Stack{"MainMenu", "ShopScene"}));
  EXPECT_EQ(ShopScreen::opened, std::vector<int>{-1});
  EXPECT_TRUE(SceneUtils::IsSceneActive("ShopScene"));

  // The shop is already on top, so no second opening is recorded: opened still holds just -1 while
  // activeIndex becomes 3.
  SceneUtils::GoToShop(3);
  w.Settle();
  EXPECT_EQ(ShopScreen::opened, std::vector<int>{-1}) << "an open shop only switches its tab";
  auto* shop = dynamic_cast<ShopScreen*>(w.stack().GetController("ShopScene"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->tabbar->activeIndex, 3);

  w.stack().Close();
  w.Settle();
  EXPECT_EQ(closed, 1) << "the given action runs when the shop closes";
}

TEST_F(SceneUtilsTest, DisabledButtonTakesItsDisabledColourAndDropsTextShadows) {
  engine::GameObject& object = engine::CreateUiObject(w.engine(), "Button");
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<engine::Button>();
  engine::ColorBlock colors;
  // An alpha of 0.5 differs from the opaque default, so finding it on both image and label shows
  // the colour was passed down to the child text.
  colors.disabledColor = {1, 1, 1, 0.5f};
  button.SetColors(colors);
  engine::GameObject& label = engine::CreateUiObject(w.engine(), "Label", &object);
  auto& text = label.AddComponent<engine::Text>();
  auto& shadow = label.AddComponent<engine::Shadow>();
  SceneUtils::SetStateButton(button, false);
  EXPECT_FALSE(button.interactable());
  EXPECT_FLOAT_EQ(text.color().a, 0.5f);
  EXPECT_FLOAT_EQ(object.GetComponent<engine::Image>()->color().a, 0.5f);
  EXPECT_FALSE(shadow.enabled());
  SceneUtils::SetStateButton(button, true);
  EXPECT_EQ(text.color(), engine::Color::White());
  EXPECT_TRUE(shadow.enabled());
}

class UpdateListener : public engine::ComponentT<UpdateListener>, public INotificationReceiver {
 public:
  int received = 0;
  // The comparison adds 1 for a match and 0 for other names.
  void ReceiveNotification(const NotificationCenter::Notification& n) override { received += n.name == "UpdateData"; }
};

TEST_F(SceneUtilsTest, UpdateDataReachesTheCurrencyBar) {
  auto& listener = w.engine().CreateObject("Bar").AddComponent<UpdateListener>();
  // This post happens before the observer is added. The final count of 1 shows that it is not kept
  // for later observers, and the assertion after it that a default center exists by then.
  SceneUtils::PostNotificationUpdateData();
  ASSERT_NE(NotificationCenter::DefaultCenter(), nullptr);
  NotificationCenter::DefaultCenter()->AddObserver(&listener, "UpdateData");
  SceneUtils::PostNotificationUpdateData();
  EXPECT_EQ(listener.received, 1);
}

}  // namespace
