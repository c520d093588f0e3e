// The map comments against the loopback game server over real HTTP: a fresh
// profile on an in-memory store, a game client pointed at the server, a
// signed-in login whose name the server knows, and pumps that give the
// server real time while the engine steps.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/ServiceHooks.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/comments/CommentLikeService.h"
#include "support/gameserver/CommentRoutes.h"
#include "support/gameserver/GameServer.h"

// The token doubles as the user id and is read on every call, so changing it switches the player
// without a new login object. Provider 1 matches the auth_provider the fixture puts in the
// profile.
struct CommentLogin final : INetLogin {
  std::string token = "player-token-0001";
  std::string GetUserID() const override { return token; }
  int GetLoginProvider() const override { return 1; }
};

// Page, Create and Like turn the callback service into plain calls: each sends its request, pumps
// until the callback has run and returns what it received. The server is declared before the
// client, so it is built first and destroyed last.
class CommentWorld : public ProfileTest {
 protected:
  CommentWorld() : server(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    // kNow is in seconds while the server's clock takes milliseconds. The server is given a name
    // only for the first token; any other player is nameless until a test says otherwise.
    server.SetClock(kNow * 1000);
    server.SetPlayerName(login.token, "Tester");
    NetHooks::login = &login;
    Connect();
    engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // The service is a shared instance, so it is reset here and again in the destructor to keep
    // one test's state out of the next.
    Comment::CommentLikeService::Reset();
    Load();
    Data::UserInfo& user = User().UserInfoData();
    user.auth_provider = 1;
    user.token_id = login.token;
    user.language = "en";
  }
  // The requests go out as this player.
  void SignInAs(const std::string& token) {
    // The token is held both in the login and in the profile, and the two must change together.
    login.token = token;
    User().UserInfoData().token_id = token;
  }
  ~CommentWorld() override {
    // The client goes while the login and the server still exist. The hooks are cleared before the
    // login they point to is destroyed with the fixture.
    client.reset();
    Comment::CommentLikeService::Reset();
    NetHooks::Clear();
  }
  void Connect() {
    client.reset();
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server.AddressesJson(), "loopback"));
    client = std::make_unique<GameClient>(std::move(settings));
  }

  // Steps the engine with real waits until done (at most 10 s).
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      engine_.Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so an answer that arrived in the last step before the deadline still counts.
    return done();
  }
  // Both clocks move on.
  void Later(std::int64_t seconds) {
    // Advance comes first because the server is then set from the fixture's clock.
    Advance(seconds);
    server.SetClock(clock_.ms);
  }

  std::optional<std::vector<Comment::CommentItemRef>> Page(int mode, int map, const std::string& language, int offset) {
    // The outer optional says whether the callback has run, the inner one is its answer, where
    // nullopt means the request failed. A timeout also returns nullopt, but fails the expectation
    // below.
    std::optional<std::optional<std::vector<Comment::CommentItemRef>>> got;
    Comment::CommentLikeService::Instance().GetComment(mode, map, language, offset,
                                                       [&](auto list) { got = std::move(list); });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    return got.value_or(std::nullopt);
  }
  std::pair<Comment::CommentItemRef, int> Create(const std::string& text, int map = 0) {
    std::optional<std::pair<Comment::CommentItemRef, int>> got;
    Comment::CommentLikeService::Instance().CreateComment(0, map, "en", text, [&](Comment::CommentItemRef r, int code) {
      got = std::make_pair(std::move(r), code);
    });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    // On a timeout the result is a null record with code -1, which cannot be mistaken for an HTTP
    // status.
    return got.value_or(std::make_pair(nullptr, -1));
  }
  int Like(const std::string& id) {
    std::optional<int> got;
    Comment::CommentLikeService::Instance().LikeComment(id, false, [&](int code) { got = code; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    return got.value_or(-1);
  }

  test_support::GameServer server;
  CommentLogin login;
  std::unique_ptr<GameClient> client;
};
