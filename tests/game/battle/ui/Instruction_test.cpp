// The tower info panel by taps on the real tower menu: names, descriptions
// and stats of build and upgrade previews, skill details of the next level,
// the panel's side of the menu at 1280 and 1920 pixels wide, and what hides it.
#include "game/battle/ui/Instruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "support/battle/FakeTowerInfo.h"

namespace {

using Gameplay::Instruction;
using Gameplay::TowerButton;
using Gameplay::TowerOption;

// Taps through the real tower menu against made-up tower stats and checks what the info panel
// writes and where it stands. The constructor loads the English texts and fills info with stats
// keyed by tower template. PlayMap starts map 0 and picks up the panel and the first build point,
// so it must run before any tap. A first tap on a slot previews it and fills the panel; a second
// tap on the same slot carries it out.
class InstructionTest : public BattleWorld {
 protected:
  InstructionTest() {
    // The text cache is static and outlives a test, so entries left by an earlier one are dropped
    // before the texts are loaded.
    LocalizeUtils::cachedLocalizeTexts.clear();
    engine::Localization* store = LocalizeUtils::Store();
    store->LoadFolder(std::string(TD_DATA_DIR) + "/texts");
    store->SetCurrentLanguage("en");
    DescriptionUtils::Init();
    // Archer (kind 0) and barracks (kind 1) templates and the archer's level-3 branch 1.
    info.stats[towers.Template(0, 0, 0)] = {4, 6.4f, 3.6f, 0.8f};
    Gameplay::TowerStats barracks;
    // With no ranged damage, the barracks preview shows minDamage and maxDamage instead, here "1 -
    // 3".
    barracks.minRangedDamage = 0;
    barracks.maxRangedDamage = 0;
    barracks.maxAttackRange = 2;
    barracks.maxAttackSpeed = 1.2f;
    barracks.isBarrack = true;
    barracks.minDamage = 1;
    barracks.maxDamage = 3;
    barracks.soldierHealth = 50;
    // The panel shows this as a whole number, 30.
    barracks.soldierArmor = 30.4f;
    barracks.soldierResistance = 0;
    info.stats[towers.Template(1, 0, 0)] = barracks;
    info.stats[towers.Template(0, 3, 1)] = {20, 30, 4.25f, 2.5f};
  }
  ~InstructionTest() override {
    // A test may have pointed this at a LockScene of its own, which ended with the test body.
    LockScene::Instance = nullptr;
    LocalizeUtils::cachedLocalizeTexts.clear();
  }

  void PlayMap() {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    // Read again at each call, because the placement test loads the map once per case.
    panel = Instruction::Instance;
    ASSERT_NE(panel, nullptr);
    point = Map().BuildPoints().front();
  }
  void TapPoint() { Tap(ScreenOf(point->transform().position())); }
  TowerButton& Slot(int i) { return *TowerOption::Instance->myButton[static_cast<size_t>(i)]; }
  void TapSlot(int i) { Tap(Slot(i).GetComponent<engine::RectTransform>()->worldCenter()); }
  // The cast checks nothing: a tower made by the fakes must be standing at the point.
  battle_fakes::FakeTower& Standing() { return *reinterpret_cast<battle_fakes::FakeTower*>(point->myTower); }
  // An archer tower raised to level 2 (two branches offered next).
  void BuildArcherToLevel2() {
    // Lifts the locks and gives plenty of gold, so that neither keeps the taps below from building
    // and upgrading.
    Data().listLock.clear();
    Data().SetGold(5000);
    TapPoint();
    TapSlot(0);
    TapSlot(0);
    // Each pass opens the menu again and double-taps the upgrade slot: level 0 to 1, then 1 to 2.
    for (int level = 0; level < 2; ++level) {
      TapPoint();
      TapSlot(4);
      TapSlot(4);
    }
  }
  // The expected lists follow this order: health, armor, resist, damage, speed, range.
  std::vector<bool> Rows() const {
    return {panel->health->activeSelf(), panel->armor->activeSelf(), panel->resist->activeSelf(),
            panel->damage->activeSelf(), panel->speed->activeSelf(), panel->range->activeSelf()};
  }
  engine::Vec3 PanelAt() const { return panel->myTransform->transform().position(); }

  battle_fakes::FakeTowerInfo info;
  Instruction* panel = nullptr;
  Gameplay::TowerPointController* point = nullptr;
};

TEST_F(InstructionTest, BuildPreviewShowsNameDescriptionAndStatsByKind) {
  PlayMap();
  TapPoint();
  // Opening the menu alone shows nothing; the panel waits for a slot to be pressed.
  EXPECT_FALSE(panel->IsShown());
  TapSlot(0);  // archer preview
  ASSERT_TRUE(panel->IsShown());
  // The panel's centre lies 317 from the menu's, the distance for a screen 1280 wide. The absolute
  // value accepts either side.
  const engine::Vec2 menu = TowerOption::Instance->GetComponent<engine::RectTransform>()->worldCenter();
  // Beside the menu at the same height.
  EXPECT_NEAR(std::abs(panel->myTransform->worldCenter().x - menu.x), 317, 0.01f);
  EXPECT_NEAR(panel->myTransform->worldCenter().y, menu.y, 0.01f);
  EXPECT_EQ(panel->title->text(), "Bowman Post");
  EXPECT_EQ(panel->body->text(), LocalizeUtils::GetText("tower/tower_description_0_0"));
  EXPECT_EQ(Rows(), (std::vector<bool>{false, false, false, true, true, true}));
  // The maximum of 6.4 is shown as 6.
  EXPECT_EQ(panel->damageText->text(), "4 - 6");
  EXPECT_EQ(panel->rangeText->text(), "Long");
  // A smaller value reads as faster: 0.8 is "Fast", while the barracks' 1.2 below is "Medium".
  // Ranges go the other way, 3.6 being "Long" and 2 "Short".
  EXPECT_EQ(panel->speedText->text(), "Fast");

  TapSlot(1);  // barracks preview: its soldier's rows
  EXPECT_EQ(panel->title->text(), "Militia Hall");
  // Parentheses make six copies of true; braces would be read as a list of elements.
  EXPECT_EQ(Rows(), (std::vector<bool>(6, true)));
  EXPECT_EQ(panel->healthText->text(), "50");
  EXPECT_EQ(panel->armorText->text(), "30");
  EXPECT_EQ(panel->resistText->text(), "0");
  EXPECT_EQ(panel->damageText->text(), "1 - 3");
  EXPECT_EQ(panel->rangeText->text(), "Short");
  EXPECT_EQ(panel->speedText->text(), "Medium");

  // Closing the menu hides the panel and its rows.
  Tap({640, 700});
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(Rows(), (std::vector<bool>(6, false)));
}

TEST_F(InstructionTest, TestBuildShowsRawRangeAndSpeed) {
  LockScene lock;
  lock.IsTest = true;
  LockScene::Instance = &lock;
  PlayMap();
  TapPoint();
  TapSlot(0);
  // With IsTest set, the words give way to the numbers with two decimals, so 3.6 becomes "3.60".
  EXPECT_EQ(panel->rangeText->text(), "3.60");
  EXPECT_EQ(panel->speedText->text(), "0.80");
}

TEST_F(InstructionTest, UnaffordablePressShowsThePanelToo) {
  PlayMap();
  Data().SetGold(10);
  TapPoint();
  TapSlot(1);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->title->text(), "Militia Hall");
}

TEST_F(InstructionTest, UpgradePreviewOfTheSecondBranchAndSkillsOfTheNextLevel) {
  PlayMap();
  BuildArcherToLevel2();
  TapPoint();
  TapSlot(1);  // branch 1 of level 3
  // Slot 1 stands for template (0, 3, 1), whose damage of 20 to 30 was set in the constructor.
  EXPECT_EQ(panel->title->text(), "Duskwatch Spire");
  EXPECT_EQ(panel->damageText->text(), "20 - 30");
  TapSlot(1);
  ASSERT_EQ(Standing().level, 3);
  ASSERT_EQ(Standing().SkillCount(), 2);

  Skill::BaseSkill* skill = Standing().SkillAt(0);
  // Levels 0, 1 and 2 get 10, 20 and 30 in the second value, the one that the description prints
  // as a percentage.
  for (int level = 0; level < 3; ++level) info.details[{skill, level}] = {0, 10.0f * static_cast<float>(level + 1), 0, 0, 0};
  const auto body = [](int ratio) { return "Each shot has a " + std::to_string(ratio) + "% chance to put its target to sleep."; };
  TapPoint();
  TapSlot(0);  // not learned: the first level's values
  EXPECT_EQ(panel->title->text(), "Dream Arrow");
  EXPECT_EQ(panel->body->text(), body(10));
  TapSlot(0);  // bought
  TapPoint();
  TapSlot(0);
  // One level is bought, so the panel has moved on to the values stored under level 1.
  EXPECT_EQ(panel->body->text(), body(20));
  // Buys the second level; the three taps after it open the menu, preview the third level and buy
  // it.
  TapSlot(0);
  TapPoint();
  TapSlot(0);
  TapSlot(0);  // the top level
  TapPoint();
  TapSlot(0);  // still shows the top level's values
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->body->text(), body(30));

  // The sale hides the panel.
  TapSlot(5);
  EXPECT_FALSE(panel->IsShown());
}

TEST_F(InstructionTest, SkillSlotWithoutASkillLeavesThePanelEmpty) {
  PlayMap();
  BuildArcherToLevel2();
  TapPoint();
  TapSlot(0);
  TapSlot(0);
  Standing().skills.pop_back();  // a tower with one skill for two slots
  TapPoint();
  // Calls the handler directly with the SKILL action, so the check does not depend on what the
  // menu does with a slot that has no skill.
  panel->HandleOnPress(&Slot(1), TowerButton::ACTION::SKILL);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "no tower skill in slot 1"), 1);
}

TEST_F(InstructionTest, PanelSitsBesideTheMenuWithinTheScreenAt1280And1920) {
  // Slots 1 and 3 put the panel on the right, 640 + 317 = 957, the others on the left, 640 - 317 =
  // 323. A place beyond a limit switches sides: from a menu at 300 the left would be -17, below
  // 202, so the panel goes to 300 + 317 = 617. From 1000 the right would be 1317, above 1078, so
  // it goes to 683. At 1920 all is 1.5 times as large: the distance is 475.5, and 960 + 475.5 =
  // 1435.5.
  const struct {
    int width;
    engine::Vec2 menu;
    int button;
    float x;
  } cases[] = {
      {1280, {640, 360}, 1, 957},  {1280, {640, 360}, 3, 957},   {1280, {640, 360}, 0, 323},
      {1280, {640, 360}, 2, 323},  {1280, {640, 360}, 4, 323},   {1280, {640, 360}, 5, 323},
      {1280, {300, 360}, 2, 617},
      {1280, {1000, 400}, 3, 683}, {1920, {960, 540}, 1, 1435.5f}, {1920, {400, 540}, 2, 875.5f},
      {1920, {1500, 540}, 1, 1024.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " button " + std::to_string(c.button));
    engine().app().screenWidth = c.width;
    // Keeps 16:9, giving 720 and 1080; multiplying first keeps the integer division exact.
    engine().app().screenHeight = c.width * 9 / 16;
    PlayMap();
    const float a = static_cast<float>(c.width) / 1280;
    EXPECT_FLOAT_EQ(panel->distance.x, 317 * a);
    EXPECT_FLOAT_EQ(panel->leftLimit, 202 * a);
    EXPECT_FLOAT_EQ(panel->rightLimit, 1078 * a);
    // The panel takes its place from the menu's position; the pressed slot decides only the side
    // tried first.
    TowerOption::Instance->transform().SetPosition({c.menu.x, c.menu.y, 0});
    panel->HandleOnPress(&Slot(c.button), TowerButton::ACTION::SELL);  // placed, then hidden
    // Hiding the panel does not move it, so its place can still be read.
    EXPECT_FLOAT_EQ(PanelAt().x, c.x);
    EXPECT_FLOAT_EQ(PanelAt().y, c.menu.y);  // no vertical limits
  }
}

}  // namespace
