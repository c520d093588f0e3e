// The start-up chain against the loopback game server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ServerWorld.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/UserInfo.h"
#include "support/gameserver/GameServer.h"

namespace {

// Follows a full online start: the country code comes from the server's setting, while the user
// id, provider and name come from the fake login and must end up in the profile that is read back.
TEST_F(MainMenuServerTest, OnlineStartSyncsTheClockStoresTheLoginAndChecksTheVersion) {
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return LineIndex("[MainMenu] Read game local data") >= 0; }, 9));
  EXPECT_TRUE(TimeManager::Instance().IsSyncedTimeWithServer);
  EXPECT_EQ(startup.Count("country de"), 1);
  EXPECT_EQ(startup.Count("ranking"), 1);
  EXPECT_EQ(startup.Count("analytics"), 1);
  EXPECT_TRUE(Requested("version"));
  const Data::UserInfo& info = User().UserInfoData();
  EXPECT_EQ(info.token_id, "player-7") << "stored before the profile was read again";
  EXPECT_EQ(info.auth_provider, 1);
  EXPECT_EQ(info.google_name, "Mai G");
  ASSERT_TRUE(PumpUntil([&] { return PlayShown(); }, 3));
  EXPECT_TRUE(Stack().StackPopUp().empty()) << "no update asked";
  Tap("MainMenu", "ReadyGo");
  Run(2);
  EXPECT_EQ(WorldMapStandIn::shows, 1);
}

struct UpdateCase {
  bool forced;
  bool yes;
  const char* link;
};

// Each case pairs the kind of update with the answer given to the first question, and names the
// link that answer must open.
class ClientUpdateTest : public MainMenuServerTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(ClientUpdateTest, AnUpdateIsAskedAtCompletionAndAForcedOneAgainAtPlay) {
  const UpdateCase& c = GetParam();
  const int version = GameClientSettings::Load(engine_.resources()).VersionForCheck;
  // One above the client's own version puts the client just below the minimum. The second argument
  // decides whether the update is forced: version + 1 leads to the stored code 2, and 0 leaves it
  // at 1.
  server.SetMinimumVersions(version + 1, c.forced ? version + 1 : 0);
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return PlayShown(); }, 12));
  Run(1);
  EXPECT_EQ(PlayerPrefs::GetInt("verify_client_code"), c.forced ? 2 : 1);
  ASSERT_EQ(Stack().StackPopUp(), SSSceneManager::Stack{"RequirePopupScene"});
  Tap("RequirePopupScene", c.yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
  Run(1);
  EXPECT_EQ(startup.Count(c.link), 1);
  EXPECT_FALSE(engine_.app().quitRequested()) << "the completion's question never quits";
  Tap("MainMenu", "ReadyGo");
  Run(2);
  // An optional update has been dealt with by its one question, so play goes on to the world map.
  // A forced one must stop play with a second question, where Yes quits.
  if (!c.forced) {
    EXPECT_EQ(WorldMapStandIn::shows, 1);
    return;
  }
  ASSERT_EQ(Stack().StackPopUp(), SSSceneManager::Stack{"RequirePopupScene"});
  Tap("RequirePopupScene", "Panel/ButtonYes");
  Run(1);
  EXPECT_TRUE(engine_.app().quitRequested());
  EXPECT_EQ(WorldMapStandIn::shows, 0);
}

TEST_F(MainMenuServerTest, AReplyAfterItsOverlayGaveUpTakesNoUseFromAnotherOverlay) {
  Boot();
  ASSERT_TRUE(PumpUntil([&] { return PlayShown(); }, 12));
  Run(1);
  ASSERT_EQ(Stack().LoadingCount(), 0);
  // The delay is 600 ms of real time, while the overlay's limit is counted in game time. One long
  // frame can therefore pass that limit before the reply arrives.
  server.FailNext("game/event/get", test_support::Failure::Delay, {.delay = std::chrono::milliseconds(600)});
  bool answered = false;
  client->eventClient().GetAllEvent([&](const std::string&, int) { answered = true; }, true);
  EXPECT_EQ(Stack().LoadingCount(), 1);
  engine_.RunFrames(1, client->TimeOut() + 0.5);  // the request's overlay gives up first
  engine_.RunFrames(1, kFrame);
  EXPECT_EQ(Stack().LoadingCount(), 0);
  Stack().ShowLoading();  // another overlay, shown for someone else
  ASSERT_TRUE(PumpUntil([&] { return answered; }, 5));
  // The count must stay at 1. If the late reply gave back a use that its own expired overlay had
  // already returned, the count would drop to 0 and close the overlay just shown.
  EXPECT_EQ(Stack().LoadingCount(), 1);
  EXPECT_TRUE(Stack().IsShowLoading());
  Stack().HideLoading();
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientUpdateTest,
                         testing::Values(UpdateCase{false, true, "store"}, UpdateCase{true, false, "fanpage"}));

}  // namespace
