// The social rewards popup in a booted game, opened by a tap as the world
// map's social button opens it, over the local social-network stand-in:
// likes paid on coming back to the game, shares and invites paid at their
// answer, limits, counts past the reward list, a restore re-read, and a
// sweep killed at each store write paying once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "SocialScreenWorld.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/config/meta/QuestData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/SocialData.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/rewards/FacebookScene.h"
#include "support/StoreWrites.h"

namespace {

class FacebookSceneTest : public SocialScreenWorld {
 protected:
  const std::string kScene{SceneNameConstants::FACEBOOK};

  FacebookSceneTest() { RewardEntries::RegisterKind<Data::BaseItem>(); }

  // Rows "id;quantity;type;gift" of the social table.
  static void Table(const std::string& rows) {
    std::vector<std::shared_ptr<LocalData::FBItemData>> parsed;
    // The id picks the action: 0 like, 1 invite, 2 share, 3 join. The quantity is the limit, and
    // the gift lists one amount per count, so "0;2;0;5@10" pays 5 gems for the first like and 10
    // for the second. Type 0 is gems and type 9 crystals.
    for (const TableRow& row : Rows("id;quantity;type;gift\n" + rows)) {
      auto item = std::make_shared<LocalData::FBItemData>();
      item->ParseData(row);
      parsed.push_back(item);
    }
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(parsed), LocalDataType::Facebook);
  }
  void Open() {
    TapOnMap("ButtonFacebook");
    // Half a second covers the opening and also the 0.2 s wait of the sweep, so a reward that was
    // ready has been paid when this returns.
    Run(0.5);
    ASSERT_TRUE(Stack().IsSceneActive(kScene));
  }
  // Valid only while the popup is open. It is looked up anew at each call, so nothing holds on to
  // a scene that was closed and opened again.
  FacebookScene& Scene() { return *dynamic_cast<FacebookScene*>(Stack().GetController(kScene)); }
  // The row's place in Items must match the number of its FBType.
  FBItemUI& Row(FBType type) { return *Scene().Items[static_cast<size_t>(type)]; }
  void TapAction(FBType type) { Tap(Row(type).gameObject().Find("Button")); }
  bool GiftShown() const { return SSSceneManager::Instance()->IsSceneActive("RewardGiftPopupScene"); }
  void CloseGift() {
    // CloseTop closes whatever is on top, so without a gift showing it would take the social popup
    // away instead.
    ASSERT_TRUE(GiftShown());
    CloseTop();
  }
  // The player leaves for the social network's page and comes back.
  void ComeBack() {
    engine_.SetApplicationPaused(true);
    engine_.SetApplicationPaused(false);
  }
  float Gems() { return User().MoneyData().Gem(); }
  float Crystals() { return User().MoneyData().Crystal(); }
};

TEST_F(FacebookSceneTest, CloseSitsInThePanelsHeaderClearOfLogIn) {
  Table("0;2;0;5@10\n");
  Boot();
  Open();
  ExpectCloseInsideThePanelAndClearOfButtons(kScene);
}

TEST_F(FacebookSceneTest, LikesPayOnComingBackUpToTheLimitThenCountWithTheDoneSign) {
  Table("0;2;0;5@10\n");
  Boot();
  Open();
  // Later checks are against this balance, so the gems a new player starts with do not matter.
  const float base = Gems();
  TapAction(FBType::LIKE);
  EXPECT_EQ(Row(FBType::LIKE).lbCount->text(), "1 / 2");
  EXPECT_EQ(Gems(), base) << "paid only on coming back";
  ComeBack();
  Run(0.1);
  EXPECT_EQ(Gems(), base) << "the sweep waits 0.2 s";
  Run(0.2);
  EXPECT_EQ(Gems(), base + 5);
  CloseGift();
  TapAction(FBType::LIKE);
  ComeBack();
  Run(0.4);
  // 5 for the first like and 10 for the second.
  EXPECT_EQ(Gems(), base + 15);
  CloseGift();
  TapAction(FBType::LIKE);
  ComeBack();
  Run(0.4);
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(Gems(), base + 15) << "the third pays nothing";
  // The count goes on past the limit even though the pay stops.
  EXPECT_EQ(Row(FBType::LIKE).lbCount->text(), "3 / 2");
  EXPECT_TRUE(Row(FBType::LIKE).receiveGo->activeSelf());
  EXPECT_TRUE(User().SocialData().Facebook().received_like);
  EXPECT_NE(store_.GetString("social_data").find("\"l\":3"), std::string::npos) << "saved";
}

TEST_F(FacebookSceneTest, SharesPayTwoFourFourThenNothingWithOnlyTheFirstCellGrey) {
  Table("0;1;0;50\n1;10;0;1@2\n2;3;0;2@4\n");
  Boot();
  Open();
  const float base = Gems();
  // Running totals: 2, then 4, then 4 again because the list of two has run out and its last entry
  // repeats, then nothing as the fourth share is past the limit of 3.
  const float paid[] = {2, 6, 10, 10};
  for (float want : paid) {
    TapAction(FBType::SHARE);
    Run(0.3);
    EXPECT_EQ(Gems(), base + want);
    if (GiftShown()) CloseGift();
  }
  EXPECT_EQ(Row(FBType::SHARE).lbCount->text(), "4 / 3");
  EXPECT_TRUE(Row(FBType::SHARE).receiveGo->activeSelf());
  const auto& cells = Row(FBType::SHARE).Gifts;
  ASSERT_GE(cells.size(), 2u);
  EXPECT_NE(cells[0]->lbQuantity->color().r, ShopWidgets::kGold.r) << "the first cell is grey";
  EXPECT_EQ(cells[1]->lbQuantity->color().r, ShopWidgets::kGold.r) << "the last never";
  EXPECT_FALSE(cells[2]->gameObject().activeSelf()) << "no third entry";
  // A cancelled share changes nothing and shows nothing.
  platform_->socialNetwork.shareAnswer = engine::LocalSocialNetwork::Share::Cancel;
  TapAction(FBType::SHARE);
  Run(0.3);
  // Shares and invites are counted in the daily section, likes and joins in the social data.
  EXPECT_EQ(User().Daily().Facebook().share, 4);
  EXPECT_EQ(Notice(), "");
}

TEST_F(FacebookSceneTest, AnAnswerAfterThePopupClosedIsDropped) {
  Table("0;1;0;50\n1;10;0;1@2\n2;3;0;2@4\n");
  Boot();
  Open();
  const float base = Gems();
  // The answer takes 5 s and the popup closes at once, so it arrives within the 6 s run below with
  // no popup left; it is neither counted nor paid.
  platform_->socialNetwork.answerDelay = 5;
  TapAction(FBType::SHARE);
  CloseTop();
  Run(6);
  EXPECT_EQ(User().Daily().Facebook().share, 0);
  EXPECT_EQ(Gems(), base);
  EXPECT_FALSE(GiftShown());
}

TEST_F(FacebookSceneTest, InvitesPayPerFriendAtTheEntryOfTheCountBeforeAndNothingPastTheLimit) {
  Table("0;1;0;50\n1;10;0;1@2\n");
  Boot();
  Open();
  const float base = Gems();
  struct Step {
    int friends;
    float paid;
    int count;
  };
  // The rate comes from the count before the invite. Three friends at count 0 pay 1 each, 3 in
  // all; two more at count 3 are past the list, so the last entry pays 2 each, 7 in all. Six more
  // would make 11, over the limit of 10: they are counted but pay nothing.
  for (const Step& s : {Step{3, 3, 3}, Step{2, 7, 5}, Step{6, 7, 11}}) {
    SCOPED_TRACE(s.friends);
    platform_->socialNetwork.inviteRecipients = s.friends;
    TapAction(FBType::INVITE);
    Run(0.3);
    EXPECT_EQ(Gems(), base + s.paid);
    EXPECT_EQ(User().Daily().Facebook().invite, s.count);
    if (GiftShown()) CloseGift();
  }
  EXPECT_TRUE(Row(FBType::INVITE).receiveGo->activeSelf());
}

TEST_F(FacebookSceneTest, ACountPastTheRewardListPaysNothingAndMissingRowsNeverPay) {
  Table("0;3;0;5\n");  // like: limit 3, one reward; join has no row
  Boot();
  Open();
  const float base = Gems();
  TapAction(FBType::LIKE);
  ComeBack();
  Run(0.4);
  CloseGift();
  TapAction(FBType::LIKE);
  ComeBack();
  Run(0.4);
  // The second like is within the limit of 3 but has no entry of its own. Unlike a share, a like
  // does not repeat the last one.
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(Gems(), base + 5);
  EXPECT_FALSE(User().SocialData().Facebook().received_like) << "left unclaimed";
  TapAction(FBType::JOIN);
  ComeBack();
  Run(0.4);
  EXPECT_EQ(Gems(), base + 5);
  // A row missing from the table shows a limit of 0, yet the tap is still counted.
  EXPECT_EQ(Row(FBType::JOIN).lbCount->text(), "1 / 0");
}

TEST_F(FacebookSceneTest, ARestoreIsReadAgainTheNextTimeThePopupShows) {
  Table("0;2;0;5@10\n");
  Boot();
  Open();
  EXPECT_EQ(Row(FBType::LIKE).lbCount->text(), "0 / 2");
  CloseTop();
  // A cloud restore: the stored profile is replaced and read back.
  store_.SetString("social_data", R"({"f":{"l":2,"lr":true}})");
  Data::BaseUser::ResetInstance();
  Load();
  EventManager::OnRestoreData.Invoke();
  Open();
  EXPECT_EQ(Row(FBType::LIKE).lbCount->text(), "2 / 2");
  EXPECT_FALSE(GiftShown()) << "already received";
}

// The sweep of two ready rewards (gems and crystals) in a child over a real
// SQLite file, killed (SIGKILL) just before each store write in turn; read
// back and swept again where it was cut off, each is held exactly once.
TEST_F(FacebookSceneTest, ASweepKilledAtEachWritePaysOnce) {
  Table("0;1;0;5\n1;0;0;0\n2;0;0;0\n3;1;9;7\n");
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.sqlite";
  Boot();
  int kills = 0;
  // Each round kills one write later. The round whose child lives to the end has passed the last
  // write and ends the loop; 10 is only a ceiling.
  for (int at = 1; at < 10; ++at) {
    SCOPED_TRACE("killed before write " + std::to_string(at));
    std::error_code ignored;
    // SQLite keeps recent writes in side files, and one left from the last round could bring old
    // data into the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ignored);
    float gems = 0, crystals = 0;
    {
      // The block closes this connection before the fork, since an SQLite connection must not be
      // carried into a child process.
      engine::SqliteKeyValueStore store(file, engine_.log());
      PlayerPrefs::Bind(&store);
      Data::BaseUser::ResetInstance();
      Load();
      Data::FacebookData& counts = User().SocialData().Facebook();
      // Counts at their limit with the received flags still down: two rewards ready for the next
      // sweep.
      counts.like = 1;
      counts.join = 1;
      gems = Gems();
      crystals = Crystals();
      User().SaveData();
      PlayerPrefs::Bind(&store_);
    }
    // Output still in the buffer would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      engine::SqliteKeyValueStore store(file, engine_.log());
      test_support::StoreWrites writes(store);
      writes.killAt = at;
      PlayerPrefs::Bind(&writes);
      // The child inherits the parent's profile in memory; dropping it makes the child read the
      // file through the counting store.
      Data::BaseUser::ResetInstance();
      Load();
      Open();  // showing sweeps
      PlayerPrefs::Bind(&store_);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    engine::SqliteKeyValueStore store(file, engine_.log());
    PlayerPrefs::Bind(&store);
    Data::BaseUser::ResetInstance();
    Load();
    // The flag is stored together with the rewards, so if it is down neither currency may have
    // moved, and the sweep has to pay now.
    if (!User().SocialData().Facebook().received_like) {  // cut off before: nothing paid, sweep again
      EXPECT_EQ(Gems(), gems);
      EXPECT_EQ(Crystals(), crystals);
      Open();
      CloseGift();
      CloseTop();
    }
    // Holds on both paths, whether the child stored the rewards or the sweep above did.
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(Crystals(), crystals + 7) << "rewards of every kind are stored with the flags";
    EXPECT_TRUE(User().SocialData().Facebook().received_join);
    PlayerPrefs::Bind(&store_);
    if (!killed) break;
    ++kills;
  }
  // With no kill at all the loop would have tested only an undisturbed sweep.
  EXPECT_GE(kills, 1);
}

}  // namespace
