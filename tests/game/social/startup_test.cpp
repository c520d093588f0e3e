// The main menu's start-up chain through the social hub and every local
// stand-in, against the loopback game server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/LocalPlatform.h"
#include "game/profile/startup/ServerWorld.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/DravAnalytics.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialStartup.h"

namespace {

// What the game client sends as the player: the hub's login, as the game has it.
struct HubLogin : INetLogin {
  std::string GetUserID() const override { return StartupHooks::Get().Login().userId; }
  int GetLoginProvider() const override { return StartupHooks::Get().Login().provider; }
};

class SocialStartupTest : public MainMenuServerTest {
 protected:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-social-startup-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
  }

  SocialStartupTest() : folder(MakeFolder()) {
    engine::StandInSettings settings;
    settings.gamesService.playerName = "Mai G";
    settings.gamesService.mail = "mai@example.com";
    platform = std::make_unique<engine::LocalPlatform>(engine_.log(), folder, settings, "Pixel Tester");
    SocialManager::Platform = {&platform->gamesService, &platform->socialNetwork, &platform->analytics};
    services.Install();
    NetHooks::login = &hubLogin;
  }
  ~SocialStartupTest() override {
    services.Uninstall();
    SocialManager::Platform = {};
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  // The boot scene with the hub on the root's kept object, as the game runs it.
  void BootWithHub() {
    Boot();
    Stack().gameObject().AddComponent<SocialManager>();
  }
  // Frames with the stand-ins' answers delivered on the way.
  bool RunWithPlatform(const std::function<bool()>& done, double gameSeconds) {
    return PumpUntil([&] {
      platform->Update(1.0 / 600);
      return done();
    }, gameSeconds);
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::LocalPlatform> platform;
  SocialStartup services;
  HubLogin hubLogin;
};

TEST_F(SocialStartupTest, TheStandInSignInFillsTheUserInfoThenAnalyticsStartsAndPlayShows) {
  BootWithHub();
  ASSERT_NE(SocialManager::Instance, nullptr);
  ASSERT_TRUE(RunWithPlatform([&] { return PlayShown(); }, 12));
  const Data::UserInfo& info = User().UserInfoData();
  EXPECT_FALSE(info.token_id.empty());
  EXPECT_EQ(info.token_id, platform->gamesService.LocalPlayer().id);
  EXPECT_EQ(info.auth_provider, 1) << "the games-service provider";
  EXPECT_EQ(info.google_name, "Mai G");
  EXPECT_EQ(info.Gmail, "mai@example.com");
  const int signedIn = LineIndex("User signed in successfully");
  ASSERT_GE(signedIn, 0);
  EXPECT_LT(signedIn, LineIndex("[MainMenu] Read game local data"));
  EXPECT_TRUE(SocialManager::Instance->Analytics().isInit) << "analytics starts once signed in";
  EXPECT_EQ(SocialManager::Instance->countryCode, "de") << "the region reply's country";
  EXPECT_TRUE(Requested("version"));
}

}  // namespace
