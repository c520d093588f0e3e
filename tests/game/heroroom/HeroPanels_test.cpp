/*
 * Opens the hero room by taps and checks what its information, skill and skin tabs show, allow and
 * charge. Most tests set the profile first, then call OpenOn, which boots the game, selects a hero
 * and taps a tab; after that they tap and read back texts, button states, levels and gems. Profile
 * changes made while the room is open are followed by another Select, so the panel draws from the
 * new values. The formatter test needs no game and calls the static functions directly.
 */
#include <gtest/gtest.h>

#include "HeroRoomWorld.h"
#include "game/foundation/ServiceHooks.h"
#include "game/heroroom/panels/ContentInfoHero.h"
#include "game/heroroom/panels/ContentSkillHero.h"
#include "game/heroroom/panels/ContentSkinHero.h"

namespace {

using HeroRoom::ContentInfoHero;

struct RecordingExceptionLog final : IExceptionLogClient {
  std::vector<std::string> sent;
  void SendExceptionLog(const std::string& message) override { sent.push_back(message); }
};

class HeroPanelsTest : public HeroRoomWorld {
 protected:
  static constexpr const char* kSkills = "Panels/Body/Skills/";
  // Boots a fresh game, so call it once per test and after the build limits and starting profile
  // are set.
  void OpenOn(int hero, const char* tab) {
    Boot();
    OpenRoom();
    Room().Select(hero);
    Tap("HeroScene", std::string("Panels/Tabs/") + tab);
  }
  // Gives hero 0's skills these levels in order, then recounts the free points, which would
  // otherwise still match the old levels. The list must not be longer than the hero's skills.
  void Skills(std::initializer_list<int> levels) {
    int i = 0;
    for (int level : levels) Hero(0).GetSkill(i++)->level = level;
    Hero(0).UpdatePointSkill();
  }
  std::vector<int> SkillLevels() {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(Hero(0).GetSkill(i)->level);
    return out;
  }
  // Selects the skill's cell first, because the train button acts on the selected skill. Tap
  // requires only a visible button, so a refusal can be tested the same way.
  void Train(int skill) {
    Tap("HeroScene", std::string(kSkills) + "Cells/Skill" + std::to_string(skill));
    Tap("HeroScene", std::string(kSkills) + "ButtonTrain");
  }
  // A path that finds nothing gives false, the same answer as a disabled button.
  bool Enabled(const std::string& path) {
    engine::GameObject* button = Find("HeroScene", path);
    return button && button->GetComponent<engine::Button>()->interactable();
  }
};

TEST(ContentInfoHeroTest, StatTextsShowTheBonusOnlyWhenItHelps) {
  // The base value comes after the current one, and a bonus appears only for an improvement.
  // Damage compares its minimum: 10 - 8 gives +2.00. Attack speed takes seconds between attacks: 1
  // / 0.8 is 1.25 and 1 / 1.0 is 1.00, hence +0.25, while an interval of 0 prints 0.00 instead of
  // dividing. Respawn runs the other way, as fewer seconds are better: 8 against 10 shows -2.00s,
  // 12 against 10 shows nothing.
  const struct {
    std::string got, expected;
  } cases[] = {
      {ContentInfoHero::Plain(120, 100), "120.00 <color=green>(+20.00)</color>"},
      {ContentInfoHero::Plain(100, 100), "100.00"},
      {ContentInfoHero::Percent(0.25f, 0.2f), "25.00% <color=green>(+5.00%)</color>"},
      {ContentInfoHero::Damage(10, 14, 8), "10.00 - 14.00 <color=green>(+2.00)</color>"},
      {ContentInfoHero::AttacksPerSecond(0.8f, 0.8f, "Fast"), "1.25 (Fast)"},
      {ContentInfoHero::AttacksPerSecond(0.8f, 1.0f, "Fast"), "1.25 <color=green>(+0.25)</color> (Fast)"},
      {ContentInfoHero::AttacksPerSecond(0, 1.0f, "Fast"), "0.00 (Fast)"},
      {ContentInfoHero::WithWord(2.5f, 2, "Far"), "2.50 <color=green>(+0.50)</color> (Far)"},
      {ContentInfoHero::Respawn(8, 10), "8.00s <color=green>(-2.00s)</color>"},
      {ContentInfoHero::Respawn(12, 10), "12.00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(HeroPanelsTest, InformationShowsTheHerosStatsAndNoRowShowsZeros) {
  SetHero(0, 3, 0);
  OpenOn(0, "TabInfo");
  const std::string health = TextOf("HeroScene", "Panels/Body/Info/namehp/Value");
  EXPECT_NE(health, "0.00");
  EXPECT_NE(health.find('.'), std::string::npos);
  EXPECT_NE(TextOf("HeroScene", "Panels/Body/Info/nameatk_speed/Value").find('('), std::string::npos);
  // Empties the hero table under the open room, so the next selection finds no row and must print
  // zeros.
  Data::BaseData::Instance().SetLocalData({}, LocalDataType::Hero);
  Room().Select(2);
  EXPECT_EQ(TextOf("HeroScene", "Panels/Body/Info/namehp/Value"), "0.00");
}

TEST_F(HeroPanelsTest, TrainingFollowsThePointsAndTheActiveSkillsLevelGates) {
  Money().SetGem(120);
  SetHero(0, 1, 0);
  OpenOn(0, "TabSkill");
  EXPECT_FALSE(Enabled(std::string(kSkills) + "ButtonTrain")) << "level 1: no points";
  EXPECT_FALSE(Enabled(std::string(kSkills) + "ButtonReset"));

  // Level 4 brings three points. The open panel is not told of the change, hence the new selection
  // and the switch of tabs.
  SetHero(0, 4, 0);
  Room().Select(0);
  Tap("HeroScene", "Panels/Tabs/TabInfo");
  Tap("HeroScene", "Panels/Tabs/TabSkill");
  EXPECT_FALSE(Enabled(std::string(kSkills) + "ButtonReset")) << "3 points, nothing spent";
  Train(1);
  // Skill 0 starts at level 1 without costing a point, so one training gives (1, 1, 0, 0).
  EXPECT_EQ(SkillLevels(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_TRUE(Enabled(std::string(kSkills) + "ButtonReset"));
  // Two points are still free here, so the refusal can come only from the level gate: the active
  // skill's second level needs hero level 5.
  Train(0);
  EXPECT_EQ(TextOf("NotifyPopupScene", "Panel/Text"), LocalizeUtils::GetFormattedText("popup/notify_require_level", {5}));
  CloseNotices();
  EXPECT_EQ(SkillLevels()[0], 1);
  SetHero(0, 5, 0);
  Skills({1, 1, 0, 0});
  Room().Select(0);
  Train(0);
  EXPECT_EQ(SkillLevels()[0], 2) << "level 5 opens the second level";
  // One level below the next gate: the third level of skill 0 needs hero level 10, and again
  // points are left over.
  SetHero(0, 9, 0);
  Skills({2, 1, 0, 0});
  Room().Select(0);
  Train(0);
  EXPECT_EQ(TextOf("NotifyPopupScene", "Panel/Text"), LocalizeUtils::GetFormattedText("popup/notify_require_level", {10}));
  EXPECT_EQ(SkillLevels()[0], 2);
  CloseNotices();

  // Reset on a level 7 hero with (2, 1, 2, 1): (1, 0, 0, 0), six points, exactly 50 gems.
  SetHero(0, 7, 0);
  Skills({2, 1, 2, 1});
  Room().Select(0);
  Tap("HeroScene", std::string(kSkills) + "ButtonReset", 2);
  EXPECT_EQ(SkillLevels(), (std::vector<int>{1, 0, 0, 0}));
  // Level 7 gives six points in all, and the level that skill 0 keeps is free, so all six come
  // back.
  EXPECT_EQ(Hero(0).GetPointSkill(), 6);
  EXPECT_EQ(Money().Gem(), 70) << "two taps in one frame: one reset";
  // The exact list also shows that training never went through the shop.
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"reset 0 50"});

  // Too few gems: the shop's question, nothing reset or charged.
  Skills({2, 1, 2, 1});
  // 20 gems are fewer than the reset's 50.
  Money().SetGem(20);
  Room().Select(0);
  Tap("HeroScene", std::string(kSkills) + "ButtonReset");
  EXPECT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  EXPECT_EQ(SkillLevels(), (std::vector<int>{2, 1, 2, 1}));
  EXPECT_EQ(Money().Gem(), 20);
}

TEST_F(HeroPanelsTest, ALockedHerosSkillsShowNoPointsAndItsResetChargesNothing) {
  Money().SetGem(120);
  OpenOn(3, "TabSkill");
  ASSERT_FALSE(Hero(3).IsUnlocked());
  EXPECT_EQ(TextOf("HeroScene", std::string(kSkills) + "Points"), "0");
  EXPECT_FALSE(Enabled(std::string(kSkills) + "ButtonTrain"));
  EXPECT_FALSE(Enabled(std::string(kSkills) + "ButtonReset"));
  // Even asked straight, the reset of a hero not owned neither asks nor charges.
  Find("HeroScene", "Panels/Body/Skills")->GetComponent<HeroRoom::ContentSkillHero>()->OnClickBtnResetSkill();
  Run(0.5);
  EXPECT_EQ(Money().Gem(), 120);
  // An empty list means the shop was not even asked to confirm.
  EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(HeroPanelsTest, SkillTextsFillTheirPlaceholdersAndABrokenOneIsReportedOnce) {
  RecordingExceptionLog exceptions;
  // Set before the room opens, so reports from the first drawing would be counted too.
  ServiceHooks::exceptionLog = &exceptions;
  SetHero(0, 3, 0);
  OpenOn(0, "TabSkill");
  const std::string details = TextOf("HeroScene", std::string(kSkills) + "Details");
  EXPECT_FALSE(details.empty());
  EXPECT_EQ(details.find("{0}"), std::string::npos) << details;
  // The placeholder is never closed, so formatting this text fails each time skill 1 is shown.
  engine_.Service<LocalizationService>().store.SetText("en", "hero/hero_skill0_1", "Broken {0");
  // Moving between skills 1 and 2 makes the broken text come up again: twice in the loop and a
  // third time after it, yet one report may be sent.
  for (int i = 0; i < 2; ++i) {
    Tap("HeroScene", std::string(kSkills) + "Cells/Skill1");
    Tap("HeroScene", std::string(kSkills) + "Cells/Skill2");
  }
  Tap("HeroScene", std::string(kSkills) + "Cells/Skill1");
  EXPECT_NE(TextOf("HeroScene", std::string(kSkills) + "Details"), "Broken {0") << "the last text stays";
  EXPECT_TRUE(Logged("[HERO SKILL] Details: Broken {0, Language: en, Exception: "));
  EXPECT_EQ(exceptions.sent.size(), 1u);
  // The hook points at a local object, so it must be cleared before the test returns.
  ServiceHooks::exceptionLog = nullptr;
}

TEST_F(HeroPanelsTest, SkinsAreTakenForFreeAndSelected) {
  Money().SetGem(100);
  OpenOn(0, "TabSkin");
  // A new profile may hold no skin list or just skin 0; both mean that skin 1 is not yet owned.
  EXPECT_TRUE(Hero(0).Skins.empty() || Hero(0).Skins == std::vector<int>{0});
  const std::vector<SkinHero> skins = HeroRoom::ContentSkinHero::SkinsOf(engine_, 0);
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[1].index, 1);
  EXPECT_EQ(skins[1].skillImg, "HerosIcons/Hero_0/hero_skin1_0");
  EXPECT_FALSE(skins[1].isLock);
  const auto& cells = Find("HeroScene", "Panels/Body/Skins/Cells")->childCount();
  // Fatal on failure, since the second cell is fetched by index below.
  ASSERT_EQ(cells, 2u);
  EXPECT_FALSE(Shown("HeroScene", "Panels/Body/Skins/ButtonSelect")) << "skin 0 is the selected one";
  EXPECT_FALSE(Shown("HeroScene", "Panels/Body/Skins/ButtonTake"));
  engine::GameObject& second = Find("HeroScene", "Panels/Body/Skins/Cells")->child(1);
  EXPECT_EQ(second.GetComponent<HeroRoom::SkinHeroItemUI>()->Img->gameObject().parent(), &second)
      << "each cell draws its skin on its own picture";
  // The cell is reached by index and not by path, so the tap goes to the input system directly,
  // followed by the same wait as in Tap.
  engine_.Service<engine::InputSystem>().Tap(second.GetComponent<engine::RectTransform>()->worldCenter());
  Run(0.25);
  ASSERT_TRUE(Shown("HeroScene", "Panels/Body/Skins/ButtonTake"));
  Tap("HeroScene", "Panels/Body/Skins/ButtonTake");
  Answer(true);
  EXPECT_NE(std::find(Hero(0).Skins.begin(), Hero(0).Skins.end(), 1), Hero(0).Skins.end());
  // Taking a skin also selects it, with no second tap.
  EXPECT_EQ(Hero(0).GetSkinSelect(), 1);
  EXPECT_EQ(Money().Gem(), 100) << "free";
  engine::GameObject& first = Find("HeroScene", "Panels/Body/Skins/Cells")->child(0);
  engine_.Service<engine::InputSystem>().Tap(first.GetComponent<engine::RectTransform>()->worldCenter());
  Run(0.25);
  // Skin 0 needs no taking, so its cell offers the select button, which hides again once the skin
  // is in use.
  Tap("HeroScene", "Panels/Body/Skins/ButtonSelect");
  EXPECT_EQ(Hero(0).GetSkinSelect(), 0);
  EXPECT_FALSE(Shown("HeroScene", "Panels/Body/Skins/ButtonSelect"));
}

}  // namespace

namespace {

// The base constructor sets the limit to 3; this one runs after it and before OpenOn boots, so the
// screens are built with a limit of 0.
class NoSkillLevelsTest : public HeroPanelsTest {
 protected:
  NoSkillLevelsTest() { build_.LimitMaxSkillHero = 0; }
};

TEST_F(NoSkillLevelsTest, ALimitOfZeroDrawsEmptyBarsAndRefusesTraining) {
  SetHero(0, 4, 0);
  OpenOn(0, "TabSkill");
  auto* skills = Find("HeroScene", "Panels/Body/Skills")->GetComponent<HeroRoom::ContentSkillHero>();
  ASSERT_EQ(skills->listSkill.size(), 4u);
  // Dividing a level by a limit of 0 would give infinity or not-a-number, and neither equals 0.
  for (auto& cell : skills->listSkill) EXPECT_EQ(cell->imgUpgrade->fillAmount(), 0) << "an empty bar, no number";
  // Calls the training directly, past the button's state. The level 4 hero has points to spend, so
  // the limit alone must refuse.
  skills->indexSkill = 1;
  skills->TrainSkill();
  EXPECT_EQ(SkillLevels(), (std::vector<int>{1, 0, 0, 0}));
}

}  // namespace
