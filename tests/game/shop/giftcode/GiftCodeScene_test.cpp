// The gift-code popup against the loopback gift-code server: typed codes,
// the local checks, replies checked whole and given in one claim, and taps
// ignored while a claim runs.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ShopWorld.h"
#include "engine/ui/InputField.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/giftcode/GiftCodeScene.h"
#include "game/worldmap/settings/WorldMapSettingScene.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/GiftCodeRoutes.h"

namespace {

using test_support::GiftCodeRule;

// A fixed login for the claims. LANEWINS01 is issued to another user of the same provider 1, so
// its refusal rests on the user id alone.
struct GiftLogin : INetLogin {
  std::string GetUserID() const override { return "player-7"; }
  int GetLoginProvider() const override { return 1; }
};

class GiftCodeSceneTest : public ShopWorld {
 protected:
  // The order matters: the login hook, the server addresses and the codes are in place before Boot
  // and the popup, so the first claim already finds them.
  GiftCodeSceneTest() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    DataService::Reset();
    // The server counts in milliseconds and kNow is in seconds. Setting it gives both sides the
    // same time.
    server_.SetClock(kNow * 1000);
    NetHooks::login = &login_;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    // Points the settings loaded from the game's resources at the loopback server, whose addresses
    // are known only once it exists.
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(settings));
    server_.GiftCodes().AddCode(
        {"LANE100", R"([{"id":0,"number":100,"type":0,"star":0,"level":0}])", GiftCodeRule::OncePerPlayer, {}, {}});
    server_.GiftCodes().AddCode({"NOTHING1", "[]", GiftCodeRule::OncePerPlayer, {}, {}});
    server_.GiftCodes().AddCode({"LANEWINS01", R"([{"id":0,"number":50,"type":0}])", GiftCodeRule::IssuedOnly, {},
                                 {{1, "someone-else"}}});
    // The refusal tests look for message texts such as "already claimed", so the server messages
    // are loaded before any claim is made.
    storage_.ReloadData<ServerMessageLoader>();
    WorldMapSettingScene::RegisterScene(engine_);
    Boot();
    OpenPopup();
  }
  // The client goes first, while the login it uses and the server it talks to still exist. The
  // hook is cleared next because it points at login_, a member that dies with this fixture.
  ~GiftCodeSceneTest() override {
    CloseNotices();
    client_.reset();
    NetHooks::Clear();
    DataService::Reset();
  }

  // The world map's settings panel, then its gift-code button.
  void OpenPopup() {
    Stack().PopUp(WorldMapSettingScene::kName);
    Run(0.6);
    Tap(WorldMapSettingScene::kName, "Panel/ButtonGiftCode");
    Run(0.6);
    ASSERT_TRUE(Stack().IsSceneActive(GiftCodeScene::kName));
  }
  // Closes the notice on top, the gift-code popup stays.
  void CloseNotice() {
    if (Stack().IsSceneActive("NotifyPopupScene")) Stack().ClosePopUpScene("NotifyPopupScene", true);
    Run(0.3);
  }
  engine::InputField& Field() { return *Find(GiftCodeScene::kName, "Panel/Field")->GetComponent<engine::InputField>(); }

  // Types the code into the field by taps and keys, then taps Claim.
  void Enter(const std::string& code) {
    Tap(GiftCodeScene::kName, "Panel/Field");
    engine_.Service<engine::InputSystem>().TypeText(code);
    Run(0.1);
    // Shows that the field took every character, even the 33 of the overlong code, so the length
    // check is the claim's work and not a cut made while typing.
    ASSERT_EQ(Field().text(), code);
    Tap(GiftCodeScene::kName, "Panel/ButtonClaim");
  }
  // Frames with real waits, so the server's replies arrive.
  bool Await(const std::function<bool()>& done, double seconds = 5) {
    // The seconds are turned into a number of frames. The real wait is that many frames with at
    // least 2 ms each, so it can be much shorter than the seconds given.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, since the final frame may have brought the reply.
    return done();
  }
  std::size_t Claims() const {
    std::size_t n = 0;
    // Each match adds one. Only the end of the path is compared, so the prefix in front of it does
    // not matter.
    for (const auto& r : server_.Requests()) n += r.path.ends_with("giftcode/claim");
    return n;
  }
  bool NoticeSays(const std::string& text) {
    // The text is read only when the notice is open, so this can be polled before it appears.
    return Stack().IsSceneActive("NotifyPopupScene") &&
           TextOf("NotifyPopupScene", "Panel/Text").find(text) != std::string::npos;
  }
  // Waits until the claim's reply was handled.
  void AwaitReply() {
    // The request must have reached the server and the popup must be idle again. Requests add up
    // until ClearRequests, so for a second claim in the same test the busy flag alone holds the
    // wait. A code refused locally sends no request and must not be awaited here.
    ASSERT_TRUE(Await([this] { return Claims() > 0 && !Controller<GiftCodeScene>(GiftCodeScene::kName)->IsBusy(); }));
    Run(0.5);
  }

  test_support::GameServer server_;
  GiftLogin login_;
  std::unique_ptr<GameClient> client_;
};

TEST_F(GiftCodeSceneTest, LengthsAreCountedInCharactersAsTypedAndSentTrimmed) {
  struct Case {
    std::string typed;
    bool sent;
  };
  // The bounds are 4 and 32 characters, tried on both sides. The three umlauts take six bytes in
  // UTF-8, so a check that counted bytes would wrongly let them through.
  const Case cases[] = {{"ABC", false},
                        {"ABCD", true},
                        {std::string(32, 'Z'), true},
                        {std::string(33, 'Z'), false},
                        {" ABC", true},  // four with the space, sent as three
                        {"ÄÖÜ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Makes the claim count below belong to this case alone.
    server_.ClearRequests();
    Enter(c.typed);
    if (c.sent) {
      AwaitReply();
      ASSERT_EQ(Claims(), 1u);
      for (const auto& r : server_.Requests()) {
        if (!r.path.ends_with("giftcode/claim")) continue;
        for (const auto& [name, value] : r.Form()) {
          if (name == "code") {
            EXPECT_EQ(value, c.typed == " ABC" ? "ABC" : c.typed);
          }
        }
      }
    } else {
      ASSERT_TRUE(Await([this] { return NoticeSays(GiftCodeScene::kLengthInvalid); }));
      EXPECT_EQ(Claims(), 0u);
    }
    // A code that was sent leaves the field empty whatever the reply, while one refused locally
    // stays as it was typed.
    EXPECT_EQ(Field().text(), c.sent ? "" : c.typed);
    CloseNotice();
    // Enter expects the field to hold just its own code, so a leftover from a refused case would
    // fail the next one.
    Field().SetText("");
  }
}

TEST_F(GiftCodeSceneTest, TheHundredGemCodeGivesOnceReloadsTheMapAndShowsTheGift) {
  const float gems = Money().Gem();
  Enter("LANE100");
  AwaitReply();
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 100);
  EXPECT_EQ(WorldMapSettingScene::CallbackType(), Gameplay::PopupCallbackType::ReloadWorldMap);
  ASSERT_TRUE(Await([this] { return Stack().IsSceneActive("RewardGiftPopupScene"); }));
  EXPECT_FALSE(Stack().IsSceneActive(GiftCodeScene::kName));
  // Stored: a reload of the profile still has them.
  Load();
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 100);

  // The same code again: the server's refusal, nothing more.
  CloseNotices();
  // The successful claim closed the popup, so it has to be opened again for the second try.
  OpenPopup();
  Enter("LANE100");
  AwaitReply();
  EXPECT_TRUE(NoticeSays("already claimed"));
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 100);
  EXPECT_EQ(Field().text(), "");
}

TEST_F(GiftCodeSceneTest, AnEmptyListShowsAnEmptyGiftWithoutTheReload) {
  Enter("NOTHING1");
  AwaitReply();
  ASSERT_TRUE(Await([this] { return Stack().IsSceneActive("RewardGiftPopupScene"); }));
  // An empty list is still a success and shows the gift popup, but nothing was given and the map
  // is not told to reload.
  EXPECT_EQ(WorldMapSettingScene::CallbackType(), Gameplay::PopupCallbackType::None);
}

TEST_F(GiftCodeSceneTest, AForgedOrMixedReplyGivesNothingAtAll) {
  // The third reply is the telling one: its first item is a valid gift of 100 gems, so giving
  // items one by one would pay it before the second is turned down. The last three are a wrong
  // key, a bare array and JSON cut short.
  const char* replies[] = {
      R"({"item":[{"id":0,"number":-500,"type":0}]})",
      R"({"item":[{"id":0,"number":30,"type":21}]})",                                  // Invest
      R"({"item":[{"id":0,"number":100,"type":0},{"id":0,"number":9000,"type":23}]})",  // gems, then VipPoint
      R"({"item":[{"id":0,"number":1,"type":28}]})",                                   // ClearData
      R"({"item":[{"id":0,"number":1,"type":29}]})",                                   // UnlockCheat
      R"({"item":[{"id":0,"number":1,"type":20}]})",                                   // RuneClearAll
      R"({"item":[{"id":2,"number":1,"type":12,"star":99,"level":0}]})",
      R"({"item":[{"id":0,"number":100.5,"type":0}]})",
      R"({"items":[]})",
      R"([1,2,3])",
      R"({"item":[{"id":0,"num)",
  };
  const float gems = Money().Gem();
  const std::string shop = User().ShopData().ToJsonText();
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    server_.ClearRequests();
    // Answers with status 200, so the refusal has to come from reading the body and not from the
    // status. It covers one request and is therefore set again for each reply.
    server_.FailNext("giftcode/giftcode/claim", test_support::Failure::Status, {.status = 200, .body = reply});
    Enter("LANE100");
    AwaitReply();
    EXPECT_TRUE(NoticeSays(LocalizeUtils::GetText("social/error")));
    EXPECT_FLOAT_EQ(Money().Gem(), gems);
    EXPECT_FLOAT_EQ(Money().VipPoint(), 0);
    EXPECT_EQ(User().ShopData().ToJsonText(), shop);
    EXPECT_FALSE(build_.ShowFPS);
    // The popup stays open after a bad reply, and the next pass types straight into it.
    EXPECT_TRUE(Stack().IsSceneActive(GiftCodeScene::kName));
    CloseNotice();
  }
}

TEST_F(GiftCodeSceneTest, AnEventCodeNotIssuedToThePlayerGivesNothing) {
  const float gems = Money().Gem();
  Enter("LANEWINS01");
  AwaitReply();
  EXPECT_TRUE(NoticeSays("not for this account"));
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
}

TEST_F(GiftCodeSceneTest, ASecondTapWhileTheClaimRunsSendsNothing) {
  // Holds the reply back for 400 ms, so the two extra taps fall while the first claim is still
  // running.
  server_.FailNext("giftcode/giftcode/claim", test_support::Failure::Delay, {.delay = std::chrono::milliseconds(400)});
  const float gems = Money().Gem();
  Enter("LANE100");
  // Puts a valid code back, so the extra taps cannot be turned away because of their text.
  Field().SetText("LANE100");
  Tap(GiftCodeScene::kName, "Panel/ButtonClaim");
  Tap(GiftCodeScene::kName, "Panel/ButtonClaim");
  AwaitReply();
  // Gives a stray second request time to reach the server before the claims are counted.
  Run(1);
  EXPECT_EQ(Claims(), 1u);
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 100);
}

}  // namespace
