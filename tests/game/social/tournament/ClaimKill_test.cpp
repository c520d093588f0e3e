// A season reward claim in a child process killed (SIGKILL) just before each
// store write in turn, against the loopback server over real HTTP; the parent
// reads the file back, claims again what was cut off, and finds the reward
// held exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/tournament/service/TournamentService.h"
#include "support/StoreWrites.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/TournamentRoutes.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using Tournament::TournamentService;
constexpr const char* kToken = "player-token-0001";

struct Login final : INetLogin {
  std::string GetUserID() const override { return kToken; }
  int GetLoginProvider() const override { return 1; }
};

class TournamentClaimKillTest : public ProfileTest {
 protected:
  TournamentClaimKillTest() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    server_.SetClock(kNow * 1000);
    auto settings = test_support::TournamentServerSettings::ForTests();
    settings.start = kNow - 1000;  // season 2 now; season 1 has ended
    test_support::TournamentRoutes::Of(server_)->Configure(settings);
    NetHooks::login = &login_;
    engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  ~TournamentClaimKillTest() override {
    PlayerPrefs::Bind(&store_);
    NetHooks::Clear();
    TournamentService::Reset();
  }
  std::filesystem::path File() const { return folder_.path() / "prefs.sqlite"; }

  // The file holds a signed-in player with 50 gems; the server, a silver season 1 to claim.
  void Prepare() {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(File().string() + suffix, ignored);
    engine::SqliteKeyValueStore file(File(), engine_.log());
    PlayerPrefs::Bind(&file);
    Data::BaseUser::ResetInstance();
    Load();
    User().UserInfoData().token_id = kToken;
    User().UserInfoData().auth_provider = 1;
    User().MoneyData().SetGem(50);
    User().SaveData();
    PlayerPrefs::Bind(&store_);
    test_support::TournamentRoutes::Of(server_)->SetPlayer(
        kToken, {.name = "Mai Tran", .tier = 1, .seasons = {{1, {400, 9, {0}}}}});
  }
  // Frames on the wall clock until `done`.
  bool Pump(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Asks for the unclaimed ids, sends any stored claim again, then claims; true once answered.
  bool Claim() {
    GameClient client(Settings());
    TournamentService::Reset();
    bool done = false;
    TournamentService& service = TournamentService::Instance();
    if (service.ResendPendingClaim([&](const auto&) { done = true; })) return Pump([&] { return done; });
    std::optional<std::vector<int>> ids;
    bool asked = false;
    service.GetUnclaimedRankingReward([&](const auto& got) {
      ids = got;
      asked = true;
    });
    if (!Pump([&] { return asked; })) return false;
    if (!ids || ids->empty()) return true;
    service.ClaimRankingReward(*ids, [&](const auto&) { done = true; });
    return Pump([&] { return done; });
  }
  GameClientSettings Settings() {
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    return settings;
  }
  // The claim in a child killed just before store write `at`; true when it died there.
  bool KilledAt(int at) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      engine::SqliteKeyValueStore file(File(), engine_.log());
      test_support::StoreWrites writes(file);
      writes.killAt = at;
      PlayerPrefs::Bind(&writes);
      Data::BaseUser::ResetInstance();
      Load();
      const bool answered = Claim();
      PlayerPrefs::Bind(&store_);
      ::_exit(answered ? 0 : 3);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed at write " << at;
    return false;
  }

  engine::TempFolder folder_;
  test_support::GameServer server_;
  Login login_;
};

TEST_F(TournamentClaimKillTest, TheSeasonRewardIsHeldOnceWhereverTheGameDies) {
  int points = 0;
  for (int at = 1; at < 10; ++at) {
    SCOPED_TRACE("killed before write " + std::to_string(at));
    Prepare();
    const bool killed = KilledAt(at);
    engine::SqliteKeyValueStore file(File(), engine_.log());
    PlayerPrefs::Bind(&file);
    Data::BaseUser::ResetInstance();
    Load();
    ASSERT_TRUE(Claim());  // the player comes back and collects
    ASSERT_TRUE(Claim());  // and again: nothing more
    Data::BaseUser::ResetInstance();
    Load();
    EXPECT_EQ(User().MoneyData().Gem(), 70) << "20 gems once";
    EXPECT_EQ(test_support::TournamentRoutes::Of(server_)->GetPlayer(kToken)->claimed, (std::set<int>{1}));
    PlayerPrefs::Bind(&store_);
    if (!killed) break;
    ++points;
  }
  EXPECT_EQ(points, 2) << "the stored claim, then the rewards with its removal";
}

}  // namespace
