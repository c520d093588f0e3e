// The world map's buttons by taps, its badges and its offers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "WorldMapWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/ShopData.h"
#include "game/worldmap/widgets/SideItems.h"
#include "support/gameserver/GameServer.h"

namespace {

using WorldMap::TimedEventKind;
using WorldMap::WorldMapHooks;

// A stand-in for a later part's screen: counts its showings and keeps its data.
class ScreenStandIn : public engine::ComponentT<ScreenStandIn, SSController> {
 public:
  // One class plays every screen, so both maps are keyed by the object's name, which StandIn sets
  // to the scene's name. They are static and outlive a test, so the fixture clears them. Reading
  // with [] adds a zero entry; checks that use count must come before such a read.
  static inline std::map<std::string, int> shows;
  static inline std::map<std::string, std::any> data;
  // The value is kept by copy, so a test can look at it after the screen has closed.
  void OnSet(const std::any& value) override { data[gameObject().name()] = value; }
  void OnShow() override { ++shows[gameObject().name()]; }
};

// Records every badge post by kind (the last count).
class BadgeRecorder final : public engine::ComponentT<BadgeRecorder>, public INotificationReceiver {
 public:
  std::map<BadgeType, int> counts;
  // A later post replaces the earlier one, so a test reads the state the player would see. A post
  // that lacks a key or carries another type throws here and fails the test.
  void ReceiveNotification(const NotificationCenter::Notification& n) override {
    const auto& table = *n.data;
    counts[std::any_cast<BadgeType>(table.at("type"))] = std::any_cast<int>(table.at("count"));
  }
};

// Keeps each champion end it is handed, in order, so a test can tell that the map passed the time
// on and which one came last.
struct FakeShop final : WorldMap::IShopWidgets {
  bool giftWaiting = false;
  std::vector<std::int64_t> championEnds;
  int investRefreshes = 0;
  void RefreshInvest(engine::GameObject&) override { ++investRefreshes; }
  void UpdateChampionTimeRemain(engine::GameObject&, std::int64_t end) override { championEnds.push_back(end); }
  bool IsRewardVideoGiftWaiting() const override { return giftWaiting; }
};

// The map's quest answers as plain fields. Open events and receivable counts are set apart, so a
// test can give a closed event something to receive and see that it isn't counted.
struct FakeQuests final : WorldMap::IQuestBadges {
  std::set<TimedEventKind> open;
  std::map<TimedEventKind, int> receivable;
  bool notify = true, fetched = false, questDone = false;
  int fetches = 0;
  bool HasQuestToReceive() const override { return questDone; }
  bool IsOpenEvent(TimedEventKind kind) const override { return open.count(kind) > 0; }
  int CountEventCanReceive(TimedEventKind kind) const override {
    // A kind with no entry has nothing to receive; find is used because the method is const and []
    // would insert.
    auto it = receivable.find(kind);
    return it == receivable.end() ? 0 : it->second;
  }
  bool IsNotifyOpenEventScene() const override { return notify; }
  bool IsUpdateEvent() const override { return fetched; }
  void SetUpdateEvent(bool value) override { fetched = value; }
  // Answers at once, inside the call, and sets the fetched flag first so that the callback already
  // sees the events as loaded.
  void GetAllEvent(std::function<void(bool)> callback, bool) override {
    ++fetches;
    fetched = true;
    callback(true);
  }
};

struct FakeTournament final : WorldMap::ITournamentGate {
  bool open = false, reward = false;
  bool CheckOpenTournament() const override { return open; }
  bool CanReceiveReward() const override { return reward; }
};

class ButtonsTest : public WorldMapWorld {
 protected:
  ButtonsTest() {
    ScreenStandIn::shows.clear();
    ScreenStandIn::data.clear();
    // TrialHeroScene is missing from this list because the fixture runs the real one.
    for (const char* name : {"HeroScene", "UpgradeScene", "RuneScene", "ShopScene", "QuestScene", "RollupScene",
                             "VipScene", "WorldMapSettingScene", "BackupRestorePopupScene", "EncyclopediaScene",
                             "FacebookScene", "CrystalMinePopUp", "RewardVideoScene", "TournamentScene", "EventScene",
                             "ShopSalebundleScene", "ShopSalebundleMultiHeroScene", "ShopSalebundleNotHeroScene",
                             "InvestScene", "RequireBuyInvestScene"})
      StandIn(name);
    // Every test here has a shop. Quests and the tournament are hooked in by the tests that need
    // them, before Open when the first showing matters.
    WorldMapHooks::shop = &shop;
  }
  void StandIn(const char* name) {
    // The lambda keeps the bare pointer and runs at each load of the scene, so the name must be a
    // literal or live as long as the fixture.
    engine_.scenes().Register(name, [name](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<ScreenStandIn>();
    });
  }
  void Open(int starred, const std::function<void(Data::BaseUser&)>& edit = {}) {
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, starred);
      if (edit) edit(user);
    });
    PressPlay();
    // Asks for the map anywhere in the stacks and not on top, since a screen that opens by itself,
    // such as the daily gift, may already cover it.
    ASSERT_TRUE(Stack().IsSceneInAnyStack(WorldMapController::kName));
    // Added once the map is up, so the posts made while it opened are not recorded. Tests call the
    // map's update methods again before they read a badge.
    recorder = &Map().gameObject().AddComponent<BadgeRecorder>();
    // Relies on None being the last value of the enum: each type before it is observed under its
    // own notification name.
    for (int type = 0; type < static_cast<int>(BadgeType::None); ++type)
      NotificationCenter::DefaultCenter()->AddObserver(recorder, "UpdateBadge" + BadgeTypeName(static_cast<BadgeType>(type)));
  }
  // A result of -1 means that no post came, which a plain lookup would confuse with a posted 0.
  int Badge(BadgeType type) { return recorder->counts.count(type) ? recorder->counts[type] : -1; }
  // The popup's controller can remain after it has closed with its old text, so the text counts
  // just while the scene is active.
  std::string Notice() {
    auto* notice = dynamic_cast<NotifyPopupScene*>(Stack().GetController("NotifyPopupScene"));
    return notice && Stack().IsSceneActive("NotifyPopupScene") ? notice->lbText->text() : std::string();
  }
  void CloseTop() {
    Stack().Close();
    Run(1);
  }

  FakeShop shop;
  BadgeRecorder* recorder = nullptr;
};

// Each row taps one button and closes its screen again, so the next tap finds a bare map. The
// invest button leads to the offer here because this profile has no plan.
TEST_F(ButtonsTest, EachButtonOpensItsScreen) {
  Open(6);
  const struct {
    const char* button;
    const char* screen;
  } buttons[] = {
      {"Left/ButtonHero", "HeroScene"},
      {"Left/ButtonUpgrade", "UpgradeScene"},
      {"Left/ButtonRune", "RuneScene"},
      {"Left/ButtonTrialHero", "TrialHeroScene"},
      {"Right/ButtonShop", "ShopScene"},
      {"Right/ButtonQuest", "QuestScene"},
      {"Right/ButtonTournament", "TournamentScene"},
      {"Top/ButtonRollup", "RollupScene"},
      {"Top/ButtonVip", "VipScene"},
      {"Top/ButtonSetting", "WorldMapSettingScene"},
      {"Top/UserInfo/ButtonBackup", "BackupRestorePopupScene"},
      {"Bottom/ButtonRewardVideo", "RewardVideoScene"},
      {"Bottom/ButtonInvest", "RequireBuyInvestScene"},
  };
  // With the version already accepted, the tournament button opens its screen at once and asks no
  // server.
  DataService::Instance().clientVerifyResponseCode = VerifyResponseCode::Normal;  // checked before
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    Tap(WorldMapController::kName, b.button);
    Run(0.8);
    EXPECT_TRUE(Stack().IsSceneActive(b.screen));
    CloseTop();
    ASSERT_TRUE(WorldMapShown());
  }
  for (const char* more : {"ButtonEncyclopedia", "ButtonFacebook", "ButtonMine"}) {
    SCOPED_TRACE(more);
    // A popup leaves the panel open; a screen over the map closes it.
    if (!Map().otherItems->isShow) Tap(WorldMapController::kName, "Bottom/More/ButtonMore");
    Tap(WorldMapController::kName, std::string("Bottom/More/OtherPanel/") + more);
    Run(0.8);
    CloseTop();
  }
  // Checked by the number of showings after the loop, as these three are a mix of popups and
  // screens. Exactly 1 also rules out a double opening.
  EXPECT_EQ(ScreenStandIn::shows["EncyclopediaScene"], 1);
  EXPECT_EQ(ScreenStandIn::shows["FacebookScene"], 1);
  EXPECT_EQ(ScreenStandIn::shows["CrystalMinePopUp"], 1);
}

TEST_F(ButtonsTest, CountedScreensRecordTheVisitAndTheSettingsResultReachesTheMap) {
  Open(3);
  Tap(WorldMapController::kName, "Left/ButtonHero");
  Run(1);
  // Moves the clock while the hero room is open. The frames run before and after add a little
  // more, so the recorded time is tested as at least 7.
  Advance(7);
  CloseTop();
  const Data::AnalyticsSessionData* visits = User().AnalyticData().GetSession(Data::SessionType::HeroScene);
  ASSERT_NE(visits, nullptr);
  EXPECT_EQ(visits->number(), 1);
  EXPECT_GE(visits->time(), 7);

  Tap(WorldMapController::kName, "Top/ButtonSetting");
  Run(1);
  // The pointer form of any_cast gives null when nothing or another type was passed, so the assert
  // below can report it instead of an exception.
  auto* settings = std::any_cast<WorldMapSettingData>(&ScreenStandIn::data["WorldMapSettingScene"]);
  ASSERT_TRUE(settings && settings->Callback);
  const auto callback = settings->Callback;  // the settings popup reports as it closes
  CloseTop();
  // Maps 0 to 2 are won, so map 3 is the next one and has no stars until this line. The nodes on
  // screen don't change until the reload callback arrives.
  User().InfoData().GetMap(3)->Star = 2;  // as a gift code's map unlock would
  callback(Gameplay::PopupCallbackType::ReloadWorldMap);
  Run(0.5);
  EXPECT_TRUE(Node(3).infoGo->activeSelf()) << "the reload redraws the nodes from the profile";
  callback(Gameplay::PopupCallbackType::None);
  Run(0.5);
  EXPECT_TRUE(WorldMapShown());
}

TEST_F(ButtonsTest, AClosedTournamentExplainsWhatOpensIt) {
  Open(2);  // map index 2 not won
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  // The text names the map by its number, one above its index: index 2 gives 3.
  EXPECT_EQ(Notice(), LocalizeUtils::GetFormattedText("social/require_pass_map", {3}));
  // Uses count so the check doesn't create the entry it looks for.
  EXPECT_EQ(ScreenStandIn::shows.count("TournamentScene"), 0u);
  // A registered tournament answers for itself.
  FakeTournament tournament;
  tournament.open = true;
  WorldMapHooks::tournament = &tournament;
  DataService::Instance().clientVerifyResponseCode = VerifyResponseCode::Normal;
  // Lets the notice go away by itself; while it is up it would stand between the tap and the
  // button.
  Run(2.5);
  Tap(WorldMapController::kName, "Right/ButtonTournament");
  Run(0.8);
  EXPECT_EQ(ScreenStandIn::shows["TournamentScene"], 1);
}

// The version check asked at the tap, against the loopback game server.
class TournamentVersionTest : public ButtonsTest {
 protected:
  // The server is built before the client, whose settings need its address. The service is reset
  // so that no earlier version answer is carried over.
  TournamentVersionTest() : server(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    DataService::Reset();
    // The server takes milliseconds, the fixture's time is in seconds.
    server.SetClock(kNow * 1000);
    NetHooks::login = &login;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    EXPECT_TRUE(settings.Read(server.AddressesJson(), "loopback"));
    client = std::make_unique<GameClient>(std::move(settings));
  }
  ~TournamentVersionTest() override {
    // The client goes first, while the login hook and the server it uses still exist.
    client.reset();
    NetHooks::Clear();
    DataService::Reset();
  }
  // RunUntil would spend its game time in an instant of real time, before the server could reply
  // over the socket. The pause after each frame lets it work: a limit of 20 game seconds is 2400
  // steps of at least 0.5 ms, so at least 1.2 real seconds.
  bool PumpUntil(const std::function<bool()>& done, double gameSeconds) {
    constexpr double kStep = 1.0 / 120;
    for (double t = 0; t < gameSeconds; t += kStep) {
      if (done()) return true;
      engine_.RunFrames(1, kStep);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }
  struct Login : INetLogin {
    std::string GetUserID() const override { return "player-7"; }
    int GetLoginProvider() const override { return 1; }
  } login;
  test_support::GameServer server;
  std::unique_ptr<GameClient> client;
};

TEST_F(TournamentVersionTest, TheCheckOpensTheTournamentOnlyForAPlayableVersion) {
  // The number the game sends for itself. Forcing an update below version + 1 just catches it,
  // while a limit of 0 lets it play.
  const int version = GameClientSettings::Load(engine_.resources()).VersionForCheck;
  const struct {
    const char* name;
    int forceBelow;  // the server's answer: 0 plays, 2 must update
    bool silent;
    bool opens;
  } cases[] = {{"code 0", 0, false, true}, {"code 2", version + 1, false, false}, {"no answer", 0, true, false}};
  Open(3);  // offline at start: the chain never checked the version
  SetOnline(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the answer of the case before; with a known answer the tap would not ask the server
    // and the new case would test nothing.
    DataService::Instance().clientVerifyResponseCode = VerifyResponseCode::None;
    ScreenStandIn::shows.clear();
    server.SetMinimumVersions(0, c.forceBelow);
    // Drops the next version request, so the player's tap gets no reply at all.
    if (c.silent) server.FailNext("version", test_support::Failure::Drop);
    Tap(WorldMapController::kName, "Right/ButtonTournament");
    // Stops at whichever comes first, the screen or a notice. That way a wrong outcome is seen at
    // once and not after the full wait.
    PumpUntil([&] { return ScreenStandIn::shows.count("TournamentScene") > 0 || !Notice().empty(); }, 20);
    EXPECT_EQ(ScreenStandIn::shows.count("TournamentScene") > 0, c.opens);
    if (!c.opens) {
      EXPECT_FALSE(Notice().empty()) << "no word why the tournament stays shut";
    }
    if (c.opens) CloseTop();
    // The notice has to be gone before the next case, or its text would end that case's wait
    // straight away.
    PumpUntil([this] { return Notice().empty(); }, 4);
  }
}

TEST_F(ButtonsTest, TheRewardVideoBadgeCountsTheGiftAndTheVideosLeft) {
  // The videos count as one however many are left: a gift and 3 videos make 2, not 4. At 0 the
  // whole button disappears.
  const struct {
    bool gift;
    int videosLeft;
    int count;
  } cases[] = {{true, 3, 2}, {true, 0, 1}, {false, 3, 1}, {false, 0, 0}};
  Open(1);
  for (const auto& c : cases) {
    shop.giftWaiting = c.gift;
    User().Daily().Ads().numberRewardVideo = c.videosLeft;
    Map().UpdateBadgeRewardVideo();
    EXPECT_EQ(Badge(BadgeType::AdsRewardVideo), c.count) << c.gift << " " << c.videosLeft;
    EXPECT_EQ(Map().adsItem->activeSelf(), c.count != 0);
  }
}

TEST_F(ButtonsTest, BadgesCountWhatWaitsForThePlayer) {
  FakeQuests quests;
  quests.questDone = true;
  WorldMapHooks::quests = &quests;
  FakeTournament tournament;
  tournament.reward = true;
  WorldMapHooks::tournament = &tournament;
  Open(3, [](Data::BaseUser& user) {
    // Two heroes, so the hero room's badge has to be a sum and not the points of one.
    for (int hero : {0, 2}) {
      Data::HeroItem* item = user.InfoData().GetHeroItem(hero);
      item->Unlock = 1;
      item->Level = 5;  // five points, none spent beyond the first active level
    }
  });
  Map().UpdateBadge();
  EXPECT_EQ(Badge(BadgeType::Quest), 1);
  EXPECT_EQ(Badge(BadgeType::TournamentReward), 2) << "a reward and a first opening";
  // Marks the tournament as opened before, which takes away one of the two reasons and leaves the
  // reward.
  PlayerPrefs::SetInt(PlayerPrefsConstants::TOURNAMENT_FIRST_OPEN_DATA, 1);
  Map().UpdateBadgeTournament();
  EXPECT_EQ(Badge(BadgeType::TournamentReward), 1);
  int points = 0;
  for (int hero : {0, 2}) points += User().InfoData().GetHeroItem(hero)->UpdatePointSkill();
  EXPECT_EQ(Badge(BadgeType::HeroRoom), points);
  // Without this the equality above would also hold if both sides were 0.
  EXPECT_GT(points, 0);
  EXPECT_EQ(Badge(BadgeType::TrialHero), 1);
  // The hero room's badge dot follows the post.
  EXPECT_TRUE(Find(WorldMapController::kName, "Left/ButtonHero/Badge")->GetComponent<BadgeUI>()->IsActive());
}

TEST_F(ButtonsTest, TheEventButtonShowsOnlyFetchedOpenEvents) {
  FakeQuests quests;
  WorldMapHooks::quests = &quests;
  Open(1);
  EXPECT_EQ(quests.fetches, 1) << "fetched once at the screen's first frame";
  // The fetch has succeeded but no event is open, and that keeps the button hidden.
  EXPECT_FALSE(Map().eventBtnGo->activeSelf());
  Map().UpdateBadgeEvent();
  EXPECT_EQ(Badge(BadgeType::Event), 0);
  // Two open events plus the 2 rewards of Online make 4. Activity has 5 waiting but is closed, so
  // they are left out.
  quests.open = {TimedEventKind::Online, TimedEventKind::Triple};
  quests.receivable = {{TimedEventKind::Online, 2}, {TimedEventKind::Activity, 5}};
  Map().UpdateBadgeEvent();
  EXPECT_TRUE(Map().eventBtnGo->activeSelf());
  EXPECT_EQ(Badge(BadgeType::Event), 4) << "two open events and the open one's two quests";
  // Drops the part for the open events themselves, so 4 becomes 2.
  quests.notify = false;
  Map().UpdateBadgeEvent();
  EXPECT_EQ(Badge(BadgeType::Event), 2);
  // A restore makes the events fetch again.
  EventManager::RestoreData();
  EXPECT_FALSE(quests.fetched);
  // Without a quest part: never fetched, the button stays hidden.
  WorldMapHooks::quests = nullptr;
  Map().UpdateBadgeEvent();
  EXPECT_EQ(Badge(BadgeType::Event), 0);
}

TEST_F(ButtonsTest, InvestPaysTheRowOfThePayoutsLeftOnce) {
  auto rowGems = [](int row) {
    auto invest = Data::BaseData::Instance().GetLocalData<LocalData::InvestItemData>(LocalDataType::GiftInvest, row);
    int gems = 0;
    for (const auto& gift : invest->GetGifts())
      if (gift->Type() == static_cast<int>(ItemType::Gem)) gems += gift->Quantity();
    return gems;
  };
  const struct {
    int left, row;
  } cases[] = {{30, 0}, {1, 29}, {31, 0}, {12, 18}};
  Open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    User().ShopData().SetNumberInvestRemain(c.left);
    User().Daily().SetCanReceiveInvest(true);
    // Taken anew in each case because the purse keeps what earlier cases paid.
    const float gems = User().MoneyData().Gem();
    Tap(WorldMapController::kName, "Bottom/ButtonInvest");
    Run(0.8);
    EXPECT_EQ(static_cast<int>(User().MoneyData().Gem() - gems), rowGems(c.row));
    EXPECT_EQ(User().ShopData().NumberInvestRemain(), c.left - 1);
    EXPECT_FALSE(User().Daily().IsCanReceiveInvest());
    EXPECT_TRUE(Stack().IsSceneActive("RewardGiftPopupScene"));
    CloseTop();
    // Paid today: the next tap opens the plan's screen, or the offer of a new plan after the last payout.
    Tap(WorldMapController::kName, "Bottom/ButtonInvest");
    Run(0.8);
    // The payout has already lowered the number by one, so a case that began with 1 now has none
    // and gets the offer of a new plan.
    EXPECT_TRUE(Stack().IsSceneActive(c.left > 1 ? "InvestScene" : "RequireBuyInvestScene"));
    CloseTop();
  }
}

TEST_F(ButtonsTest, TheChampionOfferOpensForItsFirstOpenRowAndANewOneStartsANewWindow) {
  Open(6);
  // This name hides the fixture's fake shop, which is why that one is written as this->shop below.
  Data::ShopData& shop = User().ShopData();
  ASSERT_TRUE(shop.CheckOpenSalebundleChampion());
  Map().UpdateBadgeSalebundle();
  EXPECT_TRUE(Map().championBundle->activeSelf());
  EXPECT_EQ(shop.SalebundleChampionType(), 5);
  const std::int64_t end = shop.TimeRemainSalebundleChampion();
  // The window lasts 86400 seconds, one day from the moment the offer is chosen.
  EXPECT_EQ(end, TimeManager::Instance().NowInSeconds() + 86400);
  ASSERT_FALSE(this->shop.championEnds.empty());
  EXPECT_EQ(this->shop.championEnds.back(), end);
  Tap(WorldMapController::kName, "Bottom/ButtonChampion");
  Run(0.8);
  EXPECT_EQ(ScreenStandIn::shows["ShopSalebundleMultiHeroScene"], 1);
  CloseTop();
  // Row 5's hero owned: row 3 follows with a window of its own.
  Advance(60);
  User().InfoData().GetHeroItem(6)->Unlock = 1;
  Map().UpdateBadgeSalebundle();
  EXPECT_EQ(shop.SalebundleChampionType(), 3);
  EXPECT_EQ(shop.TimeRemainSalebundleChampion(), TimeManager::Instance().NowInSeconds() + 86400);
  // Any id from 2 up is the champion offer; negative ids do nothing.
  Map().OnClickBtnSalebundle(7);
  Run(0.8);
  EXPECT_EQ(ScreenStandIn::shows["ShopSalebundleScene"], 1);
  CloseTop();
  Map().OnClickBtnSalebundle(-1);
  Run(0.8);
  // The count is still the 1 from the call before, so the negative id opened nothing.
  EXPECT_EQ(ScreenStandIn::shows["ShopSalebundleScene"], 1);
}

TEST_F(ButtonsTest, TheBackKeyAsksBeforeQuittingAndEveryShowingTellsTheQuests) {
  int active = 0;
  // Open is not used because the listener must be in place after the boot and before the map's
  // first showing, which has to be counted.
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 1); });
  ASSERT_NE(EventDispatcher::Instance, nullptr);
  EventDispatcher::Instance->RegisterListener(
      EventID::ONWORLDMAP_ACTIVE,
      EventDispatcher::Listener(&active, MethodId::Named("counted"), [&active](engine::Component*, const std::any&) { ++active; }));
  PressPlay();
  EXPECT_EQ(active, 1);
  Tap(WorldMapController::kName, "Left/ButtonUpgrade");
  Run(0.8);
  CloseTop();
  EXPECT_EQ(active, 2);
  Key(engine::kBackKey);
  Run(0.5);
  ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  Tap("RequirePopupScene", "Panel/ButtonNo");
  Run(1);  // the answer goes out once the question has closed
  // The No answer is given its second to arrive first; checked sooner, this would pass even if No
  // led to quitting.
  EXPECT_FALSE(engine_.app().quitRequested());
  Key(engine::kBackKey);
  Run(0.5);
  Tap("RequirePopupScene", "Panel/ButtonYes");
  Run(1);
  EXPECT_TRUE(engine_.app().quitRequested());
}

TEST_F(ButtonsTest, TheDailyGiftOpensByItselfOnceAndNeverAfterABattle) {
  // Set before Open so that the map is already online when it shows for the first time.
  SetOnline(true);
  Open(3);
  Run(1);
  EXPECT_EQ(ScreenStandIn::shows["RollupScene"], 1);
  CloseTop();
  EXPECT_TRUE(Find(WorldMapController::kName, "Top/ButtonRollup/Badge")->GetComponent<BadgeUI>()->IsActive());
  // Calls the showing directly to repeat it on the same map object, where the gift must not open
  // again.
  Map().OnShow();
  Run(1);
  EXPECT_EQ(ScreenStandIn::shows["RollupScene"], 1) << "once per screen";
  // Goes through a whole battle so that the map is shown again by the way back from a result. The
  // count must stay at 1 there too.
  TapNode(3);
  PlayAndSetUp();
  EndBattle(true);
  LeaveResult("ButtonContinue");
  EXPECT_EQ(ScreenStandIn::shows["RollupScene"], 1) << "opened after a battle's result";
}

}  // namespace

// Screens other parts of the game build may not be registered yet: their buttons log
// the missing name once a tap and leave the map as it was, still taking taps.
class UnbuiltScreensTest : public WorldMapWorld {};

TEST_F(UnbuiltScreensTest, AButtonWhoseScreenIsNotRegisteredLogsOnceAndLeavesTheMapWorking) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 6); });
  PressPlay();
  ASSERT_TRUE(WorldMapShown());
  const struct {
    const char* button;
    const char* scene;
  } buttons[] = {
      {"Left/ButtonHero", "HeroScene"},   {"Left/ButtonUpgrade", "UpgradeScene"}, {"Left/ButtonRune", "RuneScene"},
      {"Right/ButtonShop", "ShopScene"},  {"Right/ButtonQuest", "QuestScene"},    {"Top/ButtonVip", "VipScene"},
      {"Top/ButtonRollup", "RollupScene"}, {"Bottom/ButtonRewardVideo", "RewardVideoScene"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button);
    // The log keeps the lines of the whole test, so each tap is measured as a difference of
    // exactly one.
    const int before = LinesWith(std::string("No scene named ") + b.scene);
    Tap(WorldMapController::kName, b.button);
    Run(0.8);
    EXPECT_EQ(LinesWith(std::string("No scene named ") + b.scene), before + 1);
    EXPECT_TRUE(WorldMapShown());
    // A failed load must leave nothing behind: a popup entry, a loading cover or a busy flag would
    // each hold back later taps.
    EXPECT_TRUE(Stack().StackPopUp().empty());
    EXPECT_FALSE(Stack().IsShowLoading());
    EXPECT_FALSE(Stack().IsBusy());
  }
  // Map 3 is playable with six maps won, so opening its selection shows that taps still reach the
  // nodes after all the failed ones.
  TapNode(3);
  EXPECT_TRUE(SelectionShown()) << "the map stopped taking taps";
}
