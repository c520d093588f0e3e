// Purchases through the store stand-in, checked by the loopback server over
// real HTTP: each answer, what each product gives, and what grants nothing.
#include <gtest/gtest.h>

#include "StoreWorld.h"
#include "engine/net/UrlEncode.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/shop/shop/ShopCells.h"
#include "game/shop/shop/ShopScene.h"

namespace {

// Drives the booted shop through purchases and checks balances, notices, acknowledgements and
// server requests after each. Most tests go through Buy; those for bad or repeated transactions
// hand them straight to StoreService::OnTransaction, because the store would not produce them on
// request. The restart test at the end uses no game at all and calls the server's receipt check
// directly. Gem checks compare with a balance read beforehand, so they don't depend on what the
// profile starts with.
class StoreTest : public StoreWorld {
 protected:
  StoreTest() { Boot(); }
};

// The store answers the price question a moment after the first cell asks: the gem packs already
// on screen then show the table's price, and must change to the store's own once it answers.
TEST_F(StoreTest, CellsShownBeforeTheStoreAnsweredTakeItsPrices) {
  Open("ButtonShop", ShopScene::kName);
  ShopScene* shop = Controller<ShopScene>(ShopScene::kName);
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->listContent.empty());
  ContentShopTab* gems = shop->listContent[0].Get();
  ASSERT_NE(gems, nullptr);
  ASSERT_GE(gems->listItemUI.size(), 5u);
  // Gives a readable placeholder for a cell of another type or without a price label, so the
  // comparison fails instead of crashing.
  auto price = [&](size_t cell) {
    auto* ui = dynamic_cast<GemItemUI*>(gems->listItemUI[cell].Get());
    return ui && ui->parts.price ? ui->parts.price->text() : std::string("<none>");
  };
  // The store answers after 0.2 s, so the label is polled for up to 2 s; the checks below then
  // need no wait of their own.
  ASSERT_TRUE(RunUntil([&] { return price(0) == "$1.99"; }, 2)) << "pack 0 still shows " << price(0);
  EXPECT_EQ(price(4), "$1.99");
  EXPECT_EQ(price(1), "$4.99") << "a product the store does not price keeps the table's";
}

TEST_F(StoreTest, EachProductGivesItsGoodsPointsAndCountOnce) {
  const float gems = Money().Gem();
  ASSERT_TRUE(Buy("gems_pack_0"));
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 60);  // no VIP yet: the pack as it stands
  EXPECT_FLOAT_EQ(Money().VipPoint(), 99);
  EXPECT_TRUE(User().ShopData().CheckItemPurchased("gems_pack_0"));
  // Buy has already run 0.3 s past its answer, which leaves time for the acknowledgement.
  EXPECT_EQ(local_->Open().size(), 0u);  // acknowledged
  ASSERT_EQ(local_->acknowledged.size(), 1u);
  EXPECT_TRUE(StoreService::Instance().IsGranted(local_->acknowledged[0]));
  CloseNotices();

  // 4999 more points reach a VIP level; its gem bonus counts on the next pack.
  ASSERT_TRUE(Buy("gems_pack_4"));
  EXPECT_GE(Money().VipCurrent(), 3);
  CloseNotices();

  // Read again here because the gem pack just bought, with its VIP bonus, has moved the balances.
  const float crystals = Money().Crystal();
  const float gemsBefore = Money().Gem();
  ASSERT_TRUE(Buy("bundle_beginner"));
  EXPECT_FLOAT_EQ(Money().Crystal(), crystals + 3000);
  EXPECT_FLOAT_EQ(Money().Gem(), gemsBefore + 300);
  EXPECT_TRUE(User().InfoData().GetHeroItem(2)->IsUnlocked());
  CloseNotices();

  ASSERT_TRUE(Buy("invest_plan_30"));
  EXPECT_EQ(User().ShopData().NumberInvestRemain(), 30);
  EXPECT_TRUE(User().ShopData().CheckCanReceiveInvest());
  // One server record for each of the four purchases; a receipt recorded twice or skipped would
  // change the count.
  EXPECT_EQ(server_.Store().Transactions().size(), 4u);

  // Stored with the profile.
  const float after = Money().Gem();
  // Nothing in the test saves the profile, so the values read back must have been stored by the
  // purchases themselves.
  Load();
  EXPECT_FLOAT_EQ(Money().Gem(), after);
  EXPECT_EQ(User().ShopData().NumberInvestRemain(), 30);
}

TEST_F(StoreTest, CancelledGivesNothingFailedSaysSoAndPendingGrantsWhenTheStoreEndsIt) {
  const float gems = Money().Gem();
  local_->answer = engine::PurchaseState::Cancelled;
  EXPECT_FALSE(Buy("gems_pack_0"));
  // The player's own cancel must stay silent, while the failure below has to show a notice.
  EXPECT_FALSE(Stack().IsSceneActive("NotifyPopupScene"));
  local_->answer = engine::PurchaseState::Failed;
  EXPECT_FALSE(Buy("gems_pack_0"));
  EXPECT_TRUE(NoticeSays(LocalizeUtils::GetText("store/purchase_failed")));
  CloseNotices();
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
  // Checked before the pending case, whose receipt does go to the server: neither a cancelled nor
  // a failed purchase may cause a request.
  EXPECT_EQ(Checks(), 0u);

  local_->answer = engine::PurchaseState::Pending;
  EXPECT_FALSE(Buy("gems_pack_0"));
  EXPECT_TRUE(NoticeSays(LocalizeUtils::GetText("store/purchase_pending")));
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
  // Buy has already returned false, so the later grant shows only in the balance.
  ASSERT_TRUE(Await([&] { return Money().Gem() == gems + 60; }));
  // Await returns with no further frame once the gems are right, so the acknowledgement must be
  // done by the end of the frame that grants.
  EXPECT_EQ(local_->Open().size(), 0u);
}

TEST_F(StoreTest, ForgedOthersAndMismatchedAnswersGrantNothing) {
  const float gems = Money().Gem();
  const auto row = StoreService::RowOf("gems_pack_0");
  struct Case {
    const char* name;
    engine::StoreTransaction transaction;
    std::optional<std::string> serverBody;  // a reply put in the server's place
  };
  const std::string key = server_.settings().storeSigningKey;
  auto signedFor = [&](const char* id, const char* product, const char* player) {
    engine::StoreTransaction t{id, product, player, {}, kNow};
    // Signed last, since the signature is made from the filled-in transaction.
    t.receipt = engine::SignStoreReceipt(t, key);
    return t;
  };
  engine::StoreTransaction forged = signedFor("forged-1", "gems_pack_0", kPlayer);
  // Same fields as a good transaction, so only the signature can be the reason for refusal.
  forged.receipt = engine::SignStoreReceipt(forged, "not-the-key");
  const Case cases[] = {
      {"signed with another key", forged, std::nullopt},
      {"another player's receipt", signedFor("other-1", "gems_pack_0", "someone-else"), std::nullopt},
      {"a product not sold", signedFor("nosale-1", "gems_pack_99", kPlayer), std::nullopt},
      {"an answer for another transaction", signedFor("mine-1", "gems_pack_0", kPlayer),
       R"({"transaction":"other","product":"gems_pack_0","used":false})"},
      {"an answer for another product", signedFor("mine-2", "gems_pack_0", kPlayer),
       R"({"transaction":"mine-2","product":"bundle_expert","used":false})"},
      {"an answer cut short", signedFor("mine-3", "gems_pack_0", kPlayer), R"({"transaction":"mine-3","pro)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a body the real server answers. The replaced replies carry status 200, so the
    // refusal has to come from reading the body: for mine-1 it names the transaction "other", for
    // mine-2 the product bundle_expert, and for mine-3 the JSON breaks off.
    if (c.serverBody)
      server_.FailNext("game/store/verify-receipt", test_support::Failure::Status, {.status = 200, .body = *c.serverBody});
    int answers = 0;
    // Starts as true so that only the callback can turn it false.
    bool granted = true;
    StoreService::Instance().OnTransaction(c.transaction, [&](bool g) {
      ++answers;
      granted = g;
    });
    ASSERT_TRUE(Await([&] { return answers > 0; }));
    EXPECT_FALSE(granted);
    EXPECT_FLOAT_EQ(Money().Gem(), gems);
    // A refused id must not be recorded as granted, because a recorded one is acknowledged without
    // another check.
    EXPECT_FALSE(StoreService::Instance().IsGranted(c.transaction.transactionId));
    CloseNotices();
  }
  // An upper bound, so it holds whether or not the server records a receipt whose reply was
  // replaced.
  EXPECT_TRUE(server_.Store().Transactions().size() <= 3u);  // only the three well-formed own ones
}

TEST_F(StoreTest, ARepeatedDeliveryIsOnlyAcknowledged) {
  const float gems = Money().Gem();
  ASSERT_TRUE(Buy("gems_pack_0"));
  const std::string id = local_->acknowledged.at(0);
  CloseNotices();
  // The store delivers the same transaction again (a lost acknowledgement).
  engine::StoreTransaction again{id, "gems_pack_0", kPlayer, {}, 0};
  int answers = 0;
  StoreService::Instance().OnTransaction(again, [&](bool) { ++answers; });
  ASSERT_TRUE(Await([&] { return answers > 0; }));
  EXPECT_FLOAT_EQ(Money().Gem(), gems + 60);
  // The list keeps repeats, so the same id now stands in it twice; without the second
  // acknowledgement the store would still hold the transaction open.
  EXPECT_EQ(local_->acknowledged.size(), 2u);
  EXPECT_EQ(Checks(), 1u);  // recorded: not even checked again
}

TEST(StoreServerRestart, ARestartedServerStillKnowsAUsedReceipt) {
  engine::TempFolder folder;
  test_support::GameServerSettings settings = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  // A database on disk is what the two servers share; everything else the first one knew goes with
  // it.
  settings.databaseFile = (folder.path() / "server.sqlite").string();
  test_support::RecordedRequest request;
  request.method = "POST";
  request.headers = {{"auth_token", "p-1"}};
  {
    // The inner scope ends the first server before the second opens the same database.
    test_support::GameServer server(settings);
    // Percent-encoded because the receipt travels as a form field, where characters such as + or &
    // would change its meaning.
    request.body = "receipt=" + engine::PercentEncode(server.Store().Sign("t-1", "gems_pack_0", "p-1", 5));
    EXPECT_EQ(server.Store().Verify(request).body, R"({"product":"gems_pack_0","transaction":"t-1","used":false})");
  }
  test_support::GameServer server(settings);
  // The very same request now reports used as true but still names the product instead of failing,
  // which lets a game killed between check and claim finish its purchase at the next start.
  EXPECT_EQ(server.Store().Verify(request).body, R"({"product":"gems_pack_0","transaction":"t-1","used":true})");
  // Only the player changes: a receipt signed for p-1 gets an error code when p-2 presents it,
  // with no product named.
  request.headers = {{"auth_token", "p-2"}};
  EXPECT_EQ(server.Store().Verify(request).body, R"({"code":1108})");
}

}  // namespace
