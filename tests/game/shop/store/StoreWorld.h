// The shop's screens with the store stand-in over a data-folder file and the
// loopback game server checking its receipts over real HTTP.
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "ShopWorld.h"
#include "engine/platform/Store.h"
#include "game/config/loading/Loaders.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/sections/UserInfo.h"
#include "game/shop/store/StoreService.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/StoreRoutes.h"
#include "tests/engine/storage/TempFolder.h"

// Runs purchases end to end: a LocalStore signs receipts, StoreService handles the transactions,
// and a loopback GameServer checks the receipts. The constructor sets up the tables, the client
// and the signed-in player before MakeStore starts the service. Tests then set the store's next
// answer, call Buy and compare balances, open transactions and the requests the server saw. The
// service reaches the store through the raw pointer StoreService::Platform, so it is stopped
// before that store is replaced or destroyed.
class StoreWorld : public ShopWorld {
 protected:
  static constexpr const char* kPlayer = "player-store-1";

  StoreWorld() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    server_.SetClock(kNow * 1000);
    storage_.ReloadData<InvestBundleDataLoader>();
    storage_.ReloadData<ServerMessageLoader>();
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(settings));
    User().UserInfoData().auth_provider = 1;
    // Receipts are bound to a player, so this must be the id the tests sign for.
    User().UserInfoData().token_id = kPlayer;
    MakeStore();
  }
  ~StoreWorld() override {
    StoreService::Instance().Stop();
    StoreService::Platform = nullptr;
    CloseNotices();
    client_.reset();
  }

  // A store over the folder's file, as a new start of the game makes it.
  engine::LocalStore& MakeStore() {
    // Must come first: the assignment to local_ below destroys the store the running service still
    // uses.
    StoreService::Instance().Stop();
    engine::StoreSettings settings;
    settings.answerDelay = 0.2;
    // Longer than the 0.3 s Buy runs on after its answer, so a test can still see unchanged gems
    // before a pending purchase settles.
    settings.pendingDelay = 1;
    // Other products stay unpriced on purpose; a test relies on pack 1 keeping the table's price.
    for (const char* id : {"gems_pack_0", "gems_pack_4", "bundle_beginner", "invest_plan_30"}) settings.prices[id] = 1.99;
    local_ = std::make_unique<engine::LocalStore>(engine_.log(), answers_, folder_.path() / "store.json", settings,
                                                  server_.settings().storeSigningKey);
    StoreService::Platform = local_.get();
    StoreService::Instance().Start();
    return *local_;
  }

  // Frames with real waits, so the server's replies arrive.
  bool Await(const std::function<bool()>& done, double seconds = 5) {
    // The limit is counted in frames, seconds / kFrame of them, not in wall-clock time.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Catches a condition that the last frame made true.
    return done();
  }
  // Buys the product and waits for the end of it (granted or not).
  bool Buy(const std::string& productId) {
    // False also covers a pending purchase, which may still be granted later.
    const auto row = StoreService::RowOf(productId);
    EXPECT_NE(row, nullptr) << productId;
    if (!row) return false;
    int answers = 0;
    bool granted = false;
    StoreService::Instance().Buy(*row, [&](bool g) {
      ++answers;
      granted = g;
    });
    EXPECT_TRUE(Await([&] { return answers > 0; })) << productId;
    Run(0.3);
    return granted;
  }
  std::size_t Checks() const {
    std::size_t n = 0;
    for (const auto& r : server_.Requests()) n += r.path.ends_with("store/verify-receipt");
    return n;
  }
  bool NoticeSays(const std::string& text) {
    return Stack().IsSceneActive("NotifyPopupScene") &&
           TextOf("NotifyPopupScene", "Panel/Text").find(text) != std::string::npos;
  }

  // Members are destroyed in reverse order, so the folder outlives the store whose file lies in
  // it.
  engine::TempFolder folder_;
  test_support::GameServer server_;
  std::unique_ptr<GameClient> client_;
  std::unique_ptr<engine::LocalStore> local_;
};
