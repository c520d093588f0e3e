// The hero trial through its screen and a real trial battle's end: the
// day's gifts once per day, doubled with the bonus, a special reward as a
// rune, the cycle of seven days and the countdown to the server's midnight.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/PathUtils.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/runes/RuneData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/profile/runes/Accessory.h"
#include "game/worldmap/modes/TrialHeroScene.h"
#include "game/worldmap/widgets/TimeRemainUI.h"

namespace {

using Gameplay::GameMode;
using Gameplay::StartGameData;

// Boots a profile onto a chosen trial day, opens the trial screen by taps and plays real battles
// on the engine's clock, then compares the gems, the day index and the gifts held by the watcher
// service with the day's table row. OpenTrial has to come before Start, and Start before Build or
// WinAt, since WinAt measures from the moment the battle-start event stored. Two tests leave the
// battles out: one writes the watcher's counters directly, the other damages the table and the
// profile to see what the screen hides.
class TrialTest : public WorldMapWorld {
 protected:
  TrialTest() {
    ProfileServices::Install();  // the rune records of special rewards
    // Kinds 0 to 3 get a template each, because Build uses the same number to pick the menu
    // button.
    for (int kind = 0; kind < 4; ++kind) towers.AddTemplate(kind, 0, 0, 10);
    // The battle's clock from the start the watcher hears too.
    EventManager::StartGame.Add(
        Delegate<>(this, MethodId::Named("battleStart"), [this] { battleStart = engine_.time().time(); }));
  }
  ~TrialTest() override {
    // The empty lambda is never the one that was added, so the match rests on the owner and the
    // method name. The handler captures this and must not stay registered after the fixture is
    // gone.
    EventManager::StartGame.Remove(Delegate<>(this, MethodId::Named("battleStart"), [] {}));
  }

  // The world map, then the trial screen of day `day`.
  void OpenTrial(int day) {
    BootToMenu([day](Data::BaseUser& user) {
      StarMaps(user, 3);
      user.Daily().TrialHero().day = day;
      // Cleared so that the day starts unclaimed; a day already received would pay nothing.
      user.Daily().TrialHero().received = 0;
      user.Daily().SaveData();
    });
    PressPlay();
    Tap(WorldMapController::kName, "Left/ButtonTrialHero");
    // A failed ASSERT in a helper returns from the helper alone, so the calling test runs on after
    // it.
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(TrialHeroScene::kName); }, 3));
    Run(0.5);
  }
  TrialHeroScene& Screen() { return *dynamic_cast<TrialHeroScene*>(Stack().GetController(TrialHeroScene::kName)); }
  void Start() {
    Tap(TrialHeroScene::kName, "Today/ButtonStart");
    WaitForBattle();
    ASSERT_EQ(Gameplay::GameController::Instance->refusedReason, "");
  }
  // A tower of the kind on the first empty build point, by two taps on the menu.
  void Build(int kind) {
    for (Gameplay::TowerPointController* point : Map::MapController::Instance->BuildPoints()) {
      if (point->myTower) continue;
      // The build point lies in the world while a tap needs screen coordinates, so the battle
      // camera converts it.
      const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(point->transform().position());
      engine_.Service<engine::InputSystem>().Tap({s.x, s.y});
      Run(0.2);
      Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[static_cast<size_t>(kind)];
      for (int tap = 0; tap < 2; ++tap) {
        // The centre is read again for each tap, so a menu that moves after the first tap is still
        // hit.
        engine_.Service<engine::InputSystem>().Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
        Run(0.2);
      }
      ASSERT_NE(point->myTower, nullptr) << "no tower built of kind " << kind;
      return;
    }
    // Reached only when no build point is free, since the loop returns after the first one it
    // uses.
    FAIL() << "no empty build point";
  }
  // Runs the battle on until `seconds` of battle time have passed, then wins it.
  void WinAt(double seconds) {
    while (engine_.time().time() - battleStart < seconds - 0.3) engine_.RunFrames(1, 0.25);
    while (engine_.time().time() - battleStart < seconds) engine_.RunFrames(1, kFrame);
    // The coarse steps stop 0.3 s short and the fine ones cover the rest, which keeps the
    // overshoot small. For 299 at normal speed, quarter-second steps end between 298.7 and 298.95.
    // A target already passed skips both loops and wins at once.
    EndBattle(true);
  }
  int Gems() { return static_cast<int>(User().MoneyData().Gem()); }
  // The gems among a day's rewards.
  int RowGems(int day) {
    // A day may list several gem rewards, so they are summed; other item types are left out, and a
    // day without gems gives 0.
    int gems = 0;
    for (const auto& reward : Row(day)->listRewards)
      if (reward->Type() == static_cast<int>(ItemType::Gem)) gems += reward->Quantity();
    return gems;
  }
  // Day 5 (win within the minutes) set to five minutes, won after `seconds`.
  void WinWithinMinutes(double seconds, bool doubled) {
    OpenTrial(5);
    // The row is reached through a shared pointer, so the edit changes the table entry itself. It
    // is made before Start, so the whole battle is judged by five minutes.
    Row(5)->conditionValue = 5;  // the shipped day allows twelve
    const int gems = Gems();
    Start();
    WinAt(seconds);
    // The watcher's own clock is checked before the pay, so a failure tells a wrong time from a
    // wrong doubling. The limit is 5 * 60 = 300 s: 299 doubles the gems, 300.2 pays them once.
    EXPECT_EQ(Watcher().timePlayGame < 300, doubled) << Watcher().timePlayGame;
    EXPECT_EQ(Gems() - gems, RowGems(5) * (doubled ? 2 : 1));
  }
  Data::DailyTrialHero& Day() { return User().Daily().TrialHero(); }
  std::shared_ptr<LocalData::TrialHeroData> Row(int day) {
    return Data::BaseData::Instance().GetLocalData<LocalData::TrialHeroData>(LocalDataType::TrialHero, day);
  }
  TrialHeroConditionService& Watcher() { return TrialHeroConditionService::Instance(); }

  double battleStart = 0;
};

TEST_F(TrialTest, AWinPaysTheDayOnceDoubledWithTheBonusAndShowsTheCountdown) {
  OpenTrial(0);  // day 0: no barracks for the bonus
  EXPECT_EQ(Screen().currentItemUI->heroImg->spritePath(), PathUtils::HeroLargeIcon(Row(0)->heroId));
  // Today's day is drawn by the large current item, so its small cell in the row of days is
  // hidden.
  EXPECT_FALSE(Screen().listUI[0]->gameObject().activeSelf()) << "today's small cell shows";
  EXPECT_EQ(Screen().conditionUI->conditionLb->text(),
            LocalizeUtils::GetText("quest/trialhero_bonus_without_build_barrack"));
  const int gems = Gems();
  Start();
  EXPECT_EQ(StartGameData::selectedMode(), GameMode::HERO_TRIAL);
  EXPECT_EQ(StartGameData::selectedMapId(), Row(0)->mapId);
  EXPECT_EQ(StartGameData::selectedMapDataId(), Row(0)->mapDataId);
  // No hero is picked by the player here; the row's hero is the whole team.
  EXPECT_EQ(StartGameData::selectedHeroes(), (std::vector<int>{Row(0)->heroId}));
  Build(0);  // an archer keeps the bonus
  WinAt(20);
  EXPECT_EQ(Gems() - gems, 2 * RowGems(0));
  EXPECT_EQ(Day().DayIndex(), 1);
  // The index has moved to day 1 but the claim is closed: winning advances the day at once, and
  // the new day can't be collected yet.
  EXPECT_FALSE(Day().CheckCanReceive());
  ASSERT_EQ(Watcher().GetGiftsReceived().size(), Row(0)->listRewards.size());
  // Compared with row 0, the day that was played, although the profile already points at day 1.
  for (size_t i = 0; i < Row(0)->listRewards.size(); ++i)
    EXPECT_EQ(Watcher().GetGiftsReceived()[i]->Quantity, 2 * Row(0)->listRewards[i]->Quantity());

  // The result popup's trial answer shows the gifts, then home.
  Tap("RewardPopupScene", "ButtonQuit");
  Run(1);
  // Closed only if it came up, because an open gift popup would keep the world map from showing.
  if (Stack().IsSceneActive("RewardGiftPopupScene")) Stack().Close();
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown(); }, 10));
  Run(1);
  Tap(WorldMapController::kName, "Left/ButtonTrialHero");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(TrialHeroScene::kName); }, 3));
  Run(1.5);
  EXPECT_FALSE(Screen().startBtn->activeSelf());
  ASSERT_TRUE(Screen().timeRemainUI->gameObject().activeSelf());
  // 10:00 UTC now (and a few seconds of play): under fourteen hours to midnight.
  const std::string shown = Screen().timeRemainUI->TimeLb->text();
  EXPECT_EQ(shown.substr(0, 3), "13:") << shown;

  // Another way in on the same day pays nothing.
  StartGameData::ChooseMap(Row(1)->mapId);
  // The start button is hidden by now, so the battle is set up by hand from row 1, the profile's
  // current day, to show that the payout itself refuses a second claim.
  StartGameData::ChooseMapData(Row(1)->mapDataId);
  StartGameData::ChooseMode(GameMode::HERO_TRIAL);
  Stack().Screen(Gameplay::GamePlayScene::kName);
  WaitForBattle();
  const int before = Gems();
  WinAt(5);
  EXPECT_EQ(Gems(), before);
  EXPECT_EQ(Day().DayIndex(), 1);
}

TEST_F(TrialTest, ABrokenBonusPaysTheRewardsOnceAndADefeatPaysNothing) {
  OpenTrial(0);
  const int gems = Gems();
  Start();
  Build(1);  // a barracks breaks "no barracks"
  EndBattle(false);
  EXPECT_EQ(Gems(), gems);
  // A defeat neither advances the day nor uses up its claim, so the same day can be started again
  // below.
  EXPECT_EQ(Day().DayIndex(), 0);
  EXPECT_TRUE(Day().CheckCanReceive());
  Tap("RewardPopupScene", "ButtonQuit");
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown(); }, 10));
  Run(1);
  Tap(WorldMapController::kName, "Left/ButtonTrialHero");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(TrialHeroScene::kName); }, 3));
  Run(0.5);
  Start();
  // The second battle builds its own barracks, so the single payment doesn't depend on a count
  // left over from the defeat.
  Build(1);
  WinAt(10);
  // The baseline dates from before the defeat, so the difference covers both battles.
  EXPECT_EQ(Gems() - gems, RowGems(0));
  EXPECT_EQ(Day().DayIndex(), 1);
}

TEST_F(TrialTest, AWinWithin299SecondsKeepsAFiveMinuteBonus) { WinWithinMinutes(299, true); }
TEST_F(TrialTest, AWinAfter300SecondsBreaksAFiveMinuteBonus) { WinWithinMinutes(300.2, false); }

TEST_F(TrialTest, TheLastDaysSpecialRewardIsARuneAndTheCycleStartsAgain) {
  OpenTrial(6);
  const size_t runes = User().Accessories().RuneData().Runes().size();
  Start();
  WinAt(10);
  ASSERT_EQ(Watcher().GetGiftsReceived().size(), 2u);
  // The special reward comes second in the gift list, and its type there is Rune.
  const auto& rune = Watcher().GetGiftsReceived()[1];
  EXPECT_EQ(rune->Type, static_cast<int>(ItemType::Rune));
  EXPECT_GT(User().Accessories().RuneData().Runes().size(), runes);
  // Day 6 is the last of the seven, so the index wraps to 0 instead of reaching 7.
  EXPECT_EQ(Day().DayIndex(), 0);
}

TEST_F(TrialTest, TheRulesCountOnlyAVictoryAndOnlyTheirOwnTowers) {
  TrialHeroConditionService& w = Watcher();
  using K = TrialHeroConditionType;
  // The value is the limit in minutes and matters to WITHIN_MINUTE alone; the other rules pass 0.
  // In the first row three archers, mages and golems leave NOT_BARRACK kept, while one barracks in
  // the second breaks it.
  const struct {
    K kind;
    float value;
    int barrack, archer, mage, golem, gate, items;
    float seconds;
    bool kept;
  } cases[] = {
      {K::NOT_BARRACK, 0, 0, 3, 3, 3, 0, 0, 10, true},  {K::NOT_BARRACK, 0, 1, 0, 0, 0, 0, 0, 10, false},
      {K::FULL_LIFE, 0, 0, 0, 0, 0, 1, 0, 10, false},   {K::FULL_LIFE, 0, 2, 2, 2, 2, 0, 9, 10, true},
      {K::NOT_ARCHER, 0, 0, 1, 0, 0, 0, 0, 10, false},  {K::NOT_POWERITEM, 0, 0, 0, 0, 0, 0, 1, 10, false},
      {K::NOT_GOLEM, 0, 0, 0, 0, 1, 0, 0, 10, false},   {K::NOT_MAGE, 0, 0, 0, 1, 0, 0, 0, 10, false},
      {K::WITHIN_MINUTE, 5, 0, 0, 0, 0, 0, 0, 299, true}, {K::WITHIN_MINUTE, 5, 0, 0, 0, 0, 0, 0, 300, false},
      {K::NONE, 0, 0, 0, 0, 0, 0, 0, 10, false},
  };
  for (const auto& c : cases) {
    // Every input is written on each pass, so no case inherits a count from the one before.
    w.numberBuildBarrack = c.barrack;
    w.numberBuildArcher = c.archer;
    w.numberBuildMage = c.mage;
    w.numberBuildGolem = c.golem;
    w.enemyPassGate = c.gate;
    w.numberItemUse = c.items;
    w.timePlayGame = c.seconds;
    w.isVictory = true;
    EXPECT_EQ(w.CheckCompleteCondition(c.kind, c.value), c.kept) << static_cast<int>(c.kind);
    w.isVictory = false;
    // The same counts with a defeat must fail even where the rule was kept. NONE fails on a
    // victory too, so a day without a rule never doubles.
    EXPECT_FALSE(w.CheckCompleteCondition(c.kind, c.value));
  }
  // Tower kinds from 4 up count for no rule.
  battle_fakes::FakeTower& sentinel = towers.AddTemplate(4, 0, 0, 10);
  w.HandleStartGame();
  w.HandleNewTowerBuilt(sentinel.key());
  // A null tower must be ignored without a crash and without raising a count.
  w.HandleNewTowerBuilt(nullptr);
  EXPECT_EQ(w.numberBuildArcher + w.numberBuildBarrack + w.numberBuildMage + w.numberBuildGolem, 0);
}

TEST_F(TrialTest, ADayWithoutRewardsHidesItsTileAndAMissingDayShowsNothingToStart) {
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 3); });
  // Emptied before the screen opens, since the tiles are filled from the rows while it loads.
  Row(3)->listRewards.clear();
  PressPlay();
  Tap(WorldMapController::kName, "Left/ButtonTrialHero");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(TrialHeroScene::kName); }, 3));
  Run(0.5);
  EXPECT_FALSE(Screen().listUI[3]->rewardUI->gameObject().activeSelf());
  // Day 2 still has its rewards, which shows that the hiding is decided per tile.
  EXPECT_TRUE(Screen().listUI[2]->rewardUI->gameObject().activeSelf());
  EXPECT_GE(LinesWith("[TrialHero] Load gift empty"), 1);
  // A day index past the table (a hand-edited profile).
  Day().day = 9;
  // The screen is already open, so it is loaded again by hand to take in the bad index.
  Screen().LoadUI();
  EXPECT_FALSE(Screen().startBtn->activeSelf());
  EXPECT_FALSE(Screen().currentItemUI->gameObject().activeSelf());
}

}  // namespace
