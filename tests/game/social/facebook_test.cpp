/*
 * Runs the Facebook service against a local social network whose answers each test scripts. The
 * fixture initialises the service once; a test then sets the next answer, makes a request with a
 * recording callback and, where the network answers later, pumps before it looks at the results.
 * Answers are kept as pairs of request type and result in the order they arrive, so the tests
 * check sequence as well as outcome. The service and the network keep their state through a test,
 * which is why the tables clear the answers on each row but count links and requests across all of
 * them.
 */
#include "SocialFixture.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialUtils.h"

namespace {

using Answer = std::pair<FBType, FacebookResultCode>;

class FacebookTest : public SocialFixture {
 protected:
  FacebookTest() : facebook(&platform->socialNetwork) {
    facebook.InitFB();
    Pump();
  }
  // The callback appends to the fixture's answers, so several requests can share one sequence.
  FacebookCallback Record() {
    return [this](FBType t, FacebookResultCode r) { answers.emplace_back(t, r); };
  }

  FacebookService facebook;
  std::vector<Answer> answers;
};

// The fixture has already called InitFB once. The second call here brings activations to 2 but
// leaves initCalls at 1: initialising happens once, activating on each call.
TEST_F(FacebookTest, InitActivatesAndSelectsTheNativeShareDialog) {
  EXPECT_TRUE(platform->socialNetwork.IsInitialized());
  facebook.InitFB();
  EXPECT_EQ(platform->socialNetwork.initCalls, 1);
  EXPECT_EQ(platform->socialNetwork.activations, 2);
  EXPECT_TRUE(platform->socialNetwork.nativeShareDialog);
}

// A share made while logged out is kept until the login succeeds and then sent by the service
// itself. The one callback therefore hears twice, first for the login and then for the share.
TEST_F(FacebookTest, ShareWhileLoggedOutLogsInThenSharesWithTwoAnswers) {
  facebook.ShareFB(Record());
  Pump();
  EXPECT_EQ(answers, (std::vector<Answer>{{FBType::LOGIN, FacebookResultCode::Success},
                                          {FBType::SHARE, FacebookResultCode::Success}}));
  EXPECT_EQ(platform->socialNetwork.askedPermissions, std::vector<std::string>{"public_profile"});
  EXPECT_EQ(platform->socialNetwork.sharedLinks, std::vector<std::string>{SocialUtils::SHARE_LINK()});
  EXPECT_EQ(facebook.userId, "100000000000001");
  EXPECT_EQ(CountLines("100000000000001"), 0) << "the user id never reaches the log";
  // The log shows only the first two digits of the id, followed by stars.
  EXPECT_EQ(CountLines("[FACEBOOK] Logged In successfully: 10***"), 1);
}

TEST_F(FacebookTest, ShareAnswersMapToResults) {
  struct Case { engine::LocalSocialNetwork::Share script; FacebookResultCode expected; };
  // An empty reply, neither success, cancel nor error, is reported as an error.
  const Case cases[] = {{engine::LocalSocialNetwork::Share::Success, FacebookResultCode::Success},
                        {engine::LocalSocialNetwork::Share::Cancel, FacebookResultCode::Cancelled},
                        {engine::LocalSocialNetwork::Share::Error, FacebookResultCode::Error},
                        {engine::LocalSocialNetwork::Share::Empty, FacebookResultCode::Error}};
  // Logging in first, without a callback, leaves SHARE as the only answer in each row.
  facebook.Login(nullptr);
  Pump();
  for (const Case& c : cases) {
    answers.clear();
    platform->socialNetwork.shareAnswer = c.script;
    facebook.ShareFB(Record());
    Pump();
    EXPECT_EQ(answers, (std::vector<Answer>{{FBType::SHARE, c.expected}}));
    EXPECT_FALSE(facebook.callback) << "cleared once reported";
  }
}

TEST_F(FacebookTest, InviteCountsRecipientsOnceAndCancelLeavesZero) {
  struct Case { engine::LocalSocialNetwork::Invite script; FacebookResultCode result; int count; };
  // Success does not imply recipients: the None row succeeds with a count of 0. Only the first row
  // counts the three recipients set below.
  const Case cases[] = {
      {engine::LocalSocialNetwork::Invite::Recipients, FacebookResultCode::Success, 3},
      {engine::LocalSocialNetwork::Invite::None, FacebookResultCode::Success, 0},
      {engine::LocalSocialNetwork::Invite::Cancel, FacebookResultCode::Cancelled, 0},
      {engine::LocalSocialNetwork::Invite::Error, FacebookResultCode::Error, 0},
      {engine::LocalSocialNetwork::Invite::Empty, FacebookResultCode::Error, 0},
  };
  facebook.Login(nullptr);
  Pump();
  platform->socialNetwork.inviteRecipients = 3;
  for (const Case& c : cases) {
    answers.clear();
    platform->socialNetwork.inviteAnswer = c.script;
    facebook.InviteFB(Record());
    Pump();
    EXPECT_EQ(answers, (std::vector<Answer>{{FBType::INVITE, c.result}}));
    // Reading the count also resets it, so the second read gives 0 even after three invitations. A
    // caller has to keep the value it reads.
    EXPECT_EQ(facebook.GetNumberInvite(), c.count);
    EXPECT_EQ(facebook.GetNumberInvite(), 0);
  }
  // One request per row: cancelled and failed invitations were still sent to the network.
  EXPECT_EQ(platform->socialNetwork.appRequests.size(), 5u);
}

// A cancelled login is reported as Error, not Cancelled, and no share answer follows. The share
// stays pending, and the next successful login sends it: ShareFB is called once, yet one link is
// shared at the end.
TEST_F(FacebookTest, CancelledLoginReportsErrorAndKeepsTheWaitingShare) {
  platform->socialNetwork.loginAnswer = engine::LocalSocialNetwork::Login::Cancel;
  facebook.ShareFB(Record());
  Pump();
  EXPECT_EQ(answers, (std::vector<Answer>{{FBType::LOGIN, FacebookResultCode::Error}}));
  EXPECT_EQ(CountLines("[FACEBOOK] User cancelled login"), 1);
  EXPECT_TRUE(facebook.finishLogin);
  platform->socialNetwork.loginAnswer = engine::LocalSocialNetwork::Login::Success;
  facebook.Login(Record());
  Pump();
  EXPECT_EQ(platform->socialNetwork.sharedLinks.size(), 1u);
}

// Both calls report success without waiting for the page, and do so inside the call, so nothing is
// pumped here. The callback notes how many addresses were open when it ran; for the like that must
// equal the number before the call.
TEST_F(FacebookTest, LikeAndJoinAnswerBeforeTheirPageOpens) {
  struct Case { bool appInstalled; };
  for (Case c : {Case{false}, Case{true}}) {
    NativeHelper helper;
    helper.androidHelper = std::make_unique<AndroidHelper>(engine().app());
    if (c.appInstalled) helper.androidHelper->installedPackages = {"com.facebook.katana"};
    NativeHelper::Instance = &helper;
    // The list of opened addresses grows over both passes, so each pass compares against its own
    // starting size.
    size_t openedBefore = engine().app().openedUrls().size();
    std::vector<size_t> openedWhenAnswered;
    auto record = [&](FBType t, FacebookResultCode r) {
      answers.emplace_back(t, r);
      openedWhenAnswered.push_back(engine().app().openedUrls().size());
    };
    answers.clear();
    facebook.LikeFB(record);
    facebook.JoinGroupFB(record);
    EXPECT_EQ(answers, (std::vector<Answer>{{FBType::LIKE, FacebookResultCode::Success},
                                            {FBType::JOIN, FacebookResultCode::Success}}));
    EXPECT_EQ(openedWhenAnswered[0], openedBefore);
    // The web addresses open here; the app links are logged as not openable.
    EXPECT_EQ(engine().app().openedUrls().size(), openedBefore + (c.appInstalled ? 0 : 2));
    // The helper is local to this pass, so the global pointer must be cleared before it goes out
    // of scope.
    NativeHelper::Instance = nullptr;
  }
}

TEST_F(FacebookTest, GraphQueriesAndLogoutWhenLoggedIn) {
  // Before the login the query is dropped, not queued: after logging in, only the two later
  // requests appear among the paths.
  facebook.GetUserName();
  EXPECT_TRUE(platform->socialNetwork.graphPaths.empty());
  facebook.Login(nullptr);
  Pump();
  facebook.GetUserName();
  facebook.GetUserAvatar();
  Pump();
  EXPECT_EQ(platform->socialNetwork.graphPaths,
            (std::vector<std::string>{"/me", "/me/picture?type=square&height=60&width=60"}));
  EXPECT_EQ(CountLines("GetUserInfo success"), 1);
  EXPECT_EQ(CountLines("GetUserAvatar success"), 1);
  facebook.Logout(Record());
  // Logout answers at once, with no pump in between.
  EXPECT_EQ(answers, (std::vector<Answer>{{FBType::LOGOUT, FacebookResultCode::Success}}));
  EXPECT_FALSE(facebook.IsLoggedIn());
}

}  // namespace
