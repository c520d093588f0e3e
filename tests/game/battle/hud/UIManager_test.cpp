// The HUD's input state by taps on the battlefield, its short lock, the wave
// preview's placement, the shown unit's panel and rows, the speed-up picture
// and the challenge-rules popup.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace {

using Gameplay::UI_STATE;

// A panel that counts its calls.
class CountingPanel final : public Gameplay::UIGameplay {
 public:
  // The type is what the HUD reads through GetUIType to choose its state when the panel opens.
  explicit CountingPanel(UI_STATE type) : type_(type) {}
  void Open() override { ++opened; }
  void Close() override { ++closed; }
  UI_STATE GetUIType() const override { return type_; }
  int opened = 0, closed = 0;

 private:
  UI_STATE type_;
};

class UIManagerTest : public BattleWorld {
 protected:
  // The listeners only record. Each adds one string to posted, so comparing the whole list shows
  // both that the expected event came and that no other recorded one did.
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    EventManager::RallyDone.Add(Delegate<engine::Vec3, bool>(this, MethodId::Named("r"), [this](engine::Vec3, bool ok) {
      posted.push_back(ok ? "rally ok" : "rally refused");
    }));
    EventManager::TargetDone.Add(Delegate<engine::Vec3, bool>(this, MethodId::Named("t"), [this](engine::Vec3, bool ok) {
      posted.push_back(ok ? "target ok" : "target refused");
    }));
    EventManager::DeselectUnit.Add(
        Delegate<BaseUnit*>(this, MethodId::Named("d"), [this](BaseUnit*) { posted.push_back("deselect"); }));
  }
  std::vector<std::string> posted;
};

TEST_F(UIManagerTest, EveryTapEndsFreeAndDoesWhatTheStateSays) {
  const engine::Vec2 road = ScreenOf(Map().path[0].wayPoint[0].points[1]);
  struct Case {
    UI_STATE state;
    // How many times the tap must close the open panel.
    int closes;
    const char* posted;  // "" for nothing
    bool lock;
  };
  // SOFT and NORMAL close the panel, while HARD leaves it open although the state still ends FREE.
  // Of these states only RALLY and TARGET start the lock, and the road point is a valid place for
  // both, hence "ok".
  const Case cases[] = {
      {UI_STATE::FREE, 0, "", false},        {UI_STATE::SOFT, 1, "", false},
      {UI_STATE::NORMAL, 1, "", false},      {UI_STATE::HARD, 0, "", false},
      {UI_STATE::RALLY, 0, "rally ok", true}, {UI_STATE::SELECT, 0, "deselect", false},
      {UI_STATE::TARGET, 0, "target ok", true},
  };
  for (const Case& c : cases) {
    CountingPanel panel(UI_STATE::SOFT);
    // Set directly instead of through TryOpenUI, so the panel's own type does not choose the
    // state; the next line does.
    Hud().currentUI = &panel;
    Hud().SetUIState(c.state);
    // Cleared after the state change, so that only what the tap causes is compared.
    posted.clear();
    Tap(road);
    EXPECT_EQ(panel.closed, c.closes) << static_cast<int>(c.state);
    EXPECT_EQ(posted, std::string(c.posted).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.posted})
        << static_cast<int>(c.state);
    // Read straight after the tap, before the lock has had time to run out.
    EXPECT_EQ(Hud().isLock, c.lock) << static_cast<int>(c.state);
    EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
    Seconds(0.2);
    EXPECT_FALSE(Hud().isLock);
    // The panel lives on this iteration's stack, so the HUD must let go of it before the next
    // case.
    Hud().currentUI = nullptr;
  }
}

TEST_F(UIManagerTest, TheLockAfterATargetTapKeepsPanelsAndPointsShut) {
  Hud().SetUIState(UI_STATE::TARGET);
  const engine::Vec3 point = Map().BuildPoints().front()->transform().position();
  Tap(ScreenOf(point));  // on a build point: the aim lands, the point does not open
  EXPECT_EQ(posted, std::vector<std::string>{"target ok"});
  EXPECT_FALSE(Gameplay::TowerOption::Instance->gameObject().activeSelf());
  CountingPanel panel(UI_STATE::NORMAL);
  // Still inside the lock: the request is dropped, not queued, and Open is not called.
  Hud().TryOpenUI(&panel);
  EXPECT_EQ(panel.opened, 0);
  Seconds(0.06);
  Hud().TryOpenUI(&panel);
  EXPECT_EQ(panel.opened, 1);
  // The new state comes from the panel's GetUIType.
  EXPECT_EQ(Hud().myUIState(), UI_STATE::NORMAL);
  // Opening another closes this one first; closing twice is harmless.
  CountingPanel other(UI_STATE::SOFT);
  Hud().TryOpenUI(&other);
  EXPECT_EQ(panel.closed, 1);
  Hud().CloseCurrentUI(true);
  // The first call already closed the panel and cleared it, so this one finds nothing to close and
  // the count stays 1.
  Hud().CloseCurrentUI(true);
  EXPECT_EQ(other.closed, 1);
}

TEST_F(UIManagerTest, ThePreviewHangsInsideTheScreen) {
  struct Case {
    float x, y;
    // 0 is left or bottom and 1 is right or top, with y growing upward. A preview with pivot x = 1
    // therefore extends to the left of its position, away from the right edge.
    float px, py;   // pivot
    float ax, ay;   // where it goes
  };
  // The screen is 1280 by 720. Beside a side edge, x goes to 102.4 or 1177.6, 8 percent of the
  // width inside it, and y is kept between 72 and 648: 30 becomes 72, 360 stays, 700 becomes 648.
  // In the middle the preview keeps x and moves 72 away from the button, up from 100 to 172 or
  // down from 500 to 428.
  const Case cases[] = {
      {1200, 30, 1, 0, 1177.6f, 72},     {1200, 360, 1, 0.5f, 1177.6f, 360}, {1200, 700, 1, 1, 1177.6f, 648},
      {640, 100, 0.5f, 0, 640, 172},     {640, 500, 0.5f, 1, 640, 428},      {50, 30, 0, 0, 102.4f, 72},
      {50, 360, 0, 0.5f, 102.4f, 360},   {50, 700, 0, 1, 102.4f, 648},
  };
  for (const Case& c : cases) {
    Hud().ShowWaveInfo({c.x, c.y, 0}, {0});
    EXPECT_FLOAT_EQ(Hud().waveInfoPivot.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(Hud().waveInfoPivot.y, c.py) << c.x << "," << c.y;
    EXPECT_NEAR(Hud().waveInfoPosition.x, c.ax, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(Hud().waveInfoPosition.y, c.ay, 0.01) << c.x << "," << c.y;
  }
  EXPECT_TRUE(Hud().waveInfo->gameObject().activeSelf());
  Hud().HideWaveInfo();
  EXPECT_FALSE(Hud().waveInfo->gameObject().activeSelf());
}

TEST_F(UIManagerTest, ShowingAnotherUnitLeavesTheFirstSoItsDeathKeepsThePanel) {
  BaseUnit* first = units.AddHero(7).key();
  BaseUnit* second = units.AddHero(8).key();
  EventManager::OnSelectUnit(first);
  // Selects the second unit with no deselect in between, so the HUD itself has to stop watching
  // the first.
  EventManager::OnSelectUnit(second);
  EXPECT_EQ(units.WatcherCount(), 1u);
  // The first unit is no longer watched, so its death must not close the panel of the second.
  units.Killed(first);
  EXPECT_TRUE(Hud().unitInfo->activeSelf());
  EXPECT_EQ(Hud().currentUnit, second);
  units.Killed(second);
  EXPECT_FALSE(Hud().unitInfo->activeSelf());
  // The pointer is cleared along with the panel, so nothing refers to the dead unit any more.
  EXPECT_EQ(Hud().currentUnit, nullptr);
  EXPECT_EQ(units.WatcherCount(), 0u);
}

TEST_F(UIManagerTest, ReadOutsFollowTheBattleState) {
  // The texts are compared with no frame in between, so the setters must reach the HUD at once.
  Data().SetGold(345);
  Data().SetCurrentHealth(12);
  EXPECT_EQ(Hud().textGold->text(), "345");
  EXPECT_EQ(Hud().textHealthStatus->text(), "12");
  // Before any wave is started the text already reads 1 of the map's 6.
  EXPECT_EQ(Hud().textWaveStatus->text(), "1/6");
  StartByTwoTaps();
  Data().SetCurrentWave(3);
  EXPECT_EQ(Hud().textWaveStatus->text(), "3/6");
}

// A battle world that plays its map in the test itself.
class BattleWorldChallenge : public BattleWorld {};

// What the panel shows of a unit, a barracks (its soldier) and another tower.
class UnitPanelTest : public UIManagerTest {
 protected:
  // Distinct words stand in for the localized ones, so a wrong range shows up as a different text.
  UnitPanelTest() {
    DescriptionUtils::m_fast = "fast";
    DescriptionUtils::m_medium = "medium";
    DescriptionUtils::m_short = "short";
  }
  // These are statics that outlive the fixture. Instance is reset as well, because a test may
  // point it at a LockScene on its own stack.
  ~UnitPanelTest() override {
    DescriptionUtils::m_fast.clear();
    DescriptionUtils::m_medium.clear();
    DescriptionUtils::m_short.clear();
    LockScene::Instance = nullptr;
  }
  // Every kind gets the same numbers, so differences on the panel come from the kind alone.
  static Gameplay::UnitPanelStats Stats(Gameplay::UnitPanelStats::Kind kind) {
    Gameplay::UnitPanelStats s;
    s.kind = kind;
    s.avatar = "Avatars/unit_3";
    s.name = "Goblin";
    s.tag = "Ground";
    // The fractions tell cutting from rounding: 57.9 must show as 57, 30.7 as 30 and 4.9 as 4. The
    // resistance of -5.5 must show as -5, where rounding down would give -6.
    s.health = 57.9f;
    s.maxHealth = 120.2f;
    s.armor = 30.7f;
    s.resistance = -5.5f;
    s.moveSpeed = 1.2f;
    s.minDamage = 8.6f;
    s.maxDamage = 12.1f;
    s.minRangedDamage = 3;
    s.maxRangedDamage = 4.9f;
    s.attackRange = 2.5f;
    s.attackSpeed = 1.5f;
    return s;
  }
  std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
  // A row that does not exist counts as hidden.
  bool Shown(const engine::Handle<engine::GameObject>& row) { return row && row->activeSelf(); }
};

TEST_F(UnitPanelTest, EachKindShowsItsRows) {
  using Kind = Gameplay::UnitPanelStats::Kind;
  struct Case {
    Kind kind;
    // Whether the health, armor, magic armor and move speed rows are shown.
    bool body;
    // A unit shows current and full health, a barracks the full value alone. The tower's entry is
    // never compared, since its row is hidden.
    const char* health;
  };
  for (const Case& c :
       {Case{Kind::Unit, true, "57/120"}, Case{Kind::Barracks, true, "120"}, Case{Kind::Tower, false, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    BaseUnit* unit = units.AddHero(static_cast<int>(c.kind)).key();
    // Stored before the selection, because selecting is what fills the panel.
    units.stats[unit] = Stats(c.kind);
    EventManager::OnSelectUnit(unit);
    EXPECT_EQ(Text(Hud().unitName), "Goblin");
    EXPECT_EQ(Text(Hud().unitTag), "Ground");
    EXPECT_EQ(Hud().unitIcon->spritePath(), "Avatars/unit_3");
    for (auto* row : {&Hud().health, &Hud().armor, &Hud().magicArmor, &Hud().moveSpeed}) EXPECT_EQ(Shown(*row), c.body);
    // The attack rows are shown for all three kinds, the tower included.
    for (auto* row : {&Hud().damage, &Hud().magicDamage, &Hud().attackSpeed, &Hud().range}) EXPECT_TRUE(Shown(*row));
    if (c.body) {
      EXPECT_EQ(Text(Hud().healthText), c.health);
      EXPECT_EQ(Text(Hud().armorText), "30");
      EXPECT_EQ(Text(Hud().magicArmorText), "-5");  // toward zero
      EXPECT_EQ(Text(Hud().moveSpeedText), "fast");
    }
    EXPECT_EQ(Text(Hud().damageText), "8 - 12");
    EXPECT_EQ(Text(Hud().magicDamageText), "3 - 4");
    // Outside a test build these are words: range 2.5 gives "short" and attack speed 1.5 gives
    // "medium".
    EXPECT_EQ(Text(Hud().rangeText), "short");
    EXPECT_EQ(Text(Hud().attackSpeedText), "medium");
    EventManager::OnDeselectUnit(unit);
  }
  // A unit with nothing to show leaves no rows and no name of the one before.
  EventManager::OnSelectUnit(units.AddHero(8).key());
  // This unit has no entry in units.stats, so the name must be emptied rather than left as
  // "Goblin".
  EXPECT_EQ(Text(Hud().unitName), "");
  for (auto* row : {&Hud().health, &Hud().damage, &Hud().range, &Hud().moveSpeed}) EXPECT_FALSE(Shown(*row));
  // A test build shows the raw numbers.
  LockScene build;
  build.IsTest = true;
  LockScene::Instance = &build;
  BaseUnit* unit = units.AddHero(9).key();
  units.stats[unit] = Stats(Kind::Unit);
  // Selected after the test flag is set, since the texts are written at selection. The words then
  // give way to two decimals, so 1.2 becomes "1.20".
  EventManager::OnSelectUnit(unit);
  EXPECT_EQ(Text(Hud().moveSpeedText), "1.20");
  EXPECT_EQ(Text(Hud().rangeText), "2.50");
  EXPECT_EQ(Text(Hud().attackSpeedText), "1.50");
}

TEST_F(UnitPanelTest, AHitRefreshesTheNumbersButNotTheRows) {
  using Kind = Gameplay::UnitPanelStats::Kind;
  BaseUnit* soldierTower = units.AddHero(1).key();
  BaseUnit* goblin = units.AddHero(2).key();
  units.stats[soldierTower] = Stats(Kind::Barracks);
  units.stats[goblin] = Stats(Kind::Unit);
  EventManager::OnSelectUnit(goblin);
  units.stats[goblin].health = 20.5f;
  units.stats[goblin].armor = 12;
  units.stats[goblin].maxDamage = 15;
  // Hidden by hand as a marker: if a hit laid out the rows again, this one would come back.
  Hud().health->SetActive(false);
  units.Hit(goblin);
  // 20.5 is cut to 20, and the full health of 120 has not changed.
  EXPECT_EQ(Text(Hud().healthText), "20/120");
  EXPECT_EQ(Text(Hud().armorText), "12");
  EXPECT_EQ(Text(Hud().damageText), "8 - 15");
  EXPECT_FALSE(Hud().health->activeSelf());
  // A barracks keeps showing its soldier's full health after a hit.
  EventManager::OnSelectUnit(soldierTower);
  units.Hit(soldierTower);
  // A refresh that ignored the kind would write "57/120" here.
  EXPECT_EQ(Text(Hud().healthText), "120");
  // A unit no longer shown changes nothing.
  units.Hit(goblin);
  // Selecting the barracks ended the watch on the goblin; otherwise its hit would have written
  // "20/120".
  EXPECT_EQ(Text(Hud().healthText), "120");
}

TEST_F(UIManagerTest, TheSpeedUpPictureFollowsTheSpeed) {
  Hud().UpdateUISpeedUp(2);  // no picture set: nothing to change
  engine::GameObject& button = engine().CreateObject("ButtonSpeed");
  Hud().ImgSpeedUp = &button.AddComponent<engine::Image>();
  auto path = [this] { return Hud().ImgSpeedUp->spritePath(); };
  // Only speed 1 has the x1 picture; 2, 3 and even 0 get x2. The order goes from x2 to x1 and
  // back, so a picture that never changes fails.
  for (auto [speed, picture] : {std::pair{2, "UI/Battle/speed_x2"}, std::pair{1, "UI/Battle/speed_x1"},
                                std::pair{3, "UI/Battle/speed_x2"}, std::pair{0, "UI/Battle/speed_x2"}}) {
    Hud().UpdateUISpeedUp(speed);
    EXPECT_EQ(path(), picture) << speed;
  }
  // The argument says whether the button is shown: false hides it and true brings it back.
  Hud().SetHideBtnSpeedUp(false);
  EXPECT_FALSE(Hud().ImgSpeedUp->gameObject().activeSelf());
  Hud().SetHideBtnSpeedUp(true);
  EXPECT_TRUE(Hud().ImgSpeedUp->gameObject().activeSelf());
}

TEST_F(BattleWorldChallenge, TheChallengeButtonListsTheRulesAndWhetherTheyHoldSoFar) {
  // The text cache is shared by the whole run, so it is cleared here and again at the end.
  LocalizeUtils::ClearCachedLocalize();
  auto* store = LocalizeUtils::Store();
  // The number in the key is the condition type, and {0} is filled with the rule's value: with 1
  // it reads "Use at most 1 power items". The text for lives has no placeholder, so its 15 is
  // literal.
  store->SetText("en", "map/challenge_condition_type_4", "Use at most {0} power items");
  store->SetText("en", "map/challenge_condition_type_6", "Keep at least 15 lives");
  store->SetText("en", "map/challenge_condition_type_8", "Build only archer towers");
  auto row = std::make_shared<LocalData::ChallengeData>();
  row->mapId = 0;
  for (auto [kind, value] :
       {std::pair{ChallengeConditionType::POWER_UP, 1}, std::pair{ChallengeConditionType::HEART, 15},
        std::pair{ChallengeConditionType::ONLY_ARCHER, 0}}) {
    LocalData::ChallengeCondition rule;
    rule.conditionType = kind;
    rule.ConditionValue = value;
    row->Conditions().push_back(rule);
  }
  // The rules, the map and the condition service are all set before Play, so the battle starts
  // with them in place.
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(std::vector<std::shared_ptr<LocalData::ChallengeData>>{row}),
                                          LocalDataType::ChallengeMode);
  Data::BaseData::Instance().chanllenge_map_data.push_back(LoadTextAsset("config/maps/campaign_0.csv"));
  Gameplay::CheckConditionService::Instance().Init(Gameplay::GameMode::CHALLENGE);
  Play(0, Gameplay::GameMode::CHALLENGE);
  ASSERT_TRUE(Controller()->IsSetUp());
  ASSERT_TRUE(Hud().challengeGo->activeSelf());
  auto& service = Gameplay::CheckConditionService::Instance();
  // Two power items against a limit of 1 break the first rule. 16 lives meet the 15 required, and
  // one archer with no other tower keeps the third.
  service.PowerUp = 2;
  service.Archer = 1;
  Data().SetCurrentHealth(16);
  Tap({1070, 670});  // the challenge button
  ASSERT_EQ(screens.calls.back(), "PopUp ChallengeRuleScene");
  // The cast needs this exact type and throws otherwise. The reference points into screens.last,
  // so do not use it once another popup has replaced that value.
  const auto& items = std::any_cast<const std::vector<Gameplay::ChallengeRuleItem>&>(screens.last);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "Use at most 1 power items");
  EXPECT_FALSE(items[0].isPass);
  EXPECT_EQ(items[1].text, "Keep at least 15 lives");
  EXPECT_TRUE(items[1].isPass);
  EXPECT_EQ(items[2].type, ChallengeConditionType::ONLY_ARCHER);
  EXPECT_TRUE(items[2].isPass);
  // A map without rules still opens the popup, empty.
  Gameplay::StartGameData::SetSelectedMapId(7);
  // The table has a row for map 0 only, so map 7 finds no rules. The handler is called directly
  // instead of by a tap.
  Hud().OnButtonChallengeClick();
  // Cast again, because this popup stored a new list.
  EXPECT_TRUE(std::any_cast<const std::vector<Gameplay::ChallengeRuleItem>&>(screens.last).empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "[Challenge] no rules for map 7"), 1);
  LocalizeUtils::ClearCachedLocalize();
}

}  // namespace
