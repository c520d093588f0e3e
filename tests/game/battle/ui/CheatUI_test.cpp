// The battle's test panel by taps on the real HUD: shown only by the test
// configuration, and its shortcuts change the battle through its state.
#include "game/battle/ui/CheatUI.h"

#include <gtest/gtest.h>

#include <string>

#include "BattleWorld.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/platform/LockScene.h"

namespace {

using Gameplay::CheatUI;

// Loads a battle under a chosen build configuration and works the test panel by screen taps and
// direct calls. PlayWith installs the fixture's lock_ as the static LockScene instance, starts map
// 0 and looks the panel up in the HUD. It has to run before any tap, since cheat is null until
// then. Effects are read back from the battle data, the HUD text, the application and the
// controller.
class CheatUITest : public BattleWorld {
 protected:
  // The body runs before the members are destroyed, so the static pointer is cleared while lock_
  // still exists.
  ~CheatUITest() override { LockScene::Instance = nullptr; }

  // Reads the shipped build configuration, then loads the battle.
  void PlayWith(const char* configuration) {
    ASSERT_TRUE(lock_.LoadConfiguration(configuration));
    LockScene::Instance = &lock_;
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    engine::GameObject* holder = Hud().gameObject().Find("CheatUI");
    ASSERT_NE(holder, nullptr);
    cheat = holder->GetComponent<CheatUI>();
    ASSERT_NE(cheat, nullptr);
  }
  void TapObject(engine::GameObject& object) { Tap(object.GetComponent<engine::RectTransform>()->worldCenter()); }
  void TapRow(const char* name) {
    engine::GameObject* row = cheat->cheatPanel->Find(name);
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_NE(row, nullptr) << name;
    TapObject(*row);
  }
  bool PanelShown() const { return cheat->cheatPanel->activeSelf(); }

  LockScene lock_;
  CheatUI* cheat = nullptr;
};

TEST_F(CheatUITest, OnlyTheTestConfigurationShowsTheButtonAndOpensThePanel) {
  const struct {
    const char* configuration;
    bool shown;
  } cases[] = {{"test", true}, {"release", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configuration);
    // Each pass loads a new battle and replaces cheat with that battle's component.
    PlayWith(c.configuration);
    EXPECT_EQ(cheat->btnCheat->activeSelf(), c.shown);
    EXPECT_FALSE(PanelShown());
    // The release build ignores the panel's operations even when called.
    cheat->OnClickCheatBtn();
    EXPECT_EQ(PanelShown(), c.shown);
    // Gold is compared as a difference: kGold more under "test", no change under "release".
    const int gold = Data().Gold();
    cheat->OnClickGoldBtn();
    EXPECT_EQ(Data().Gold(), gold + (c.shown ? CheatUI::kGold : 0));
    if (c.shown) {
      TapObject(*cheat->btnCheat);
      EXPECT_FALSE(PanelShown());
    }
  }
}

TEST_F(CheatUITest, ShortcutsChangeTheBattleState) {
  PlayWith("test");
  TapObject(*cheat->btnCheat);
  ASSERT_TRUE(PanelShown());

  // At least three waves are needed, so that wave 1, reached by the first skip, is still below the
  // limit of TotalWave - 1 tested next.
  ASSERT_GT(Data().TotalWave, 2);
  TapRow("BtnSkip");
  EXPECT_EQ(Data().CurrentWave(), 1);
  Data().SetCurrentWave(Data().TotalWave - 1);
  TapRow("BtnSkip");  // the last wave but one stays
  EXPECT_EQ(Data().CurrentWave(), Data().TotalWave - 1);

  const int gold = Data().Gold();
  TapRow("BtnGold");
  EXPECT_EQ(Data().Gold(), gold + 2000);
  EXPECT_EQ(Hud().textGold->text(), std::to_string(gold + 2000));

  // Lowered first, so that the refill to the total can be seen.
  Data().SetCurrentHealth(3);
  TapRow("BtnHp");
  EXPECT_EQ(Data().CurrentHealth(), Data().TotalHealth);
  TapRow("BtnHp1000");
  EXPECT_EQ(Data().TotalHealth, 10000);
  EXPECT_EQ(Data().CurrentHealth(), 10000);

  TapRow("BtnLowFps");
  EXPECT_EQ(engine().app().targetFrameRate, 15);
}

TEST_F(CheatUITest, WinEndsTheBattleOnceAndHidesThePanel) {
  PlayWith("test");
  TapObject(*cheat->btnCheat);
  TapRow("BtnWin");
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Controller()->IsEndGame());
  Seconds(0.2);
  // Pressing again after the end changes nothing.
  TapObject(*cheat->btnCheat);
  TapRow("BtnLose");
  TapObject(*cheat->btnCheat);
  TapRow("BtnWin");
  Seconds(4);
  EXPECT_EQ(screens.Count("ShowLoading"), 1);
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
  // The pointer form of any_cast gives null for another type instead of throwing, so the next line
  // can check it.
  const auto* record = std::any_cast<std::shared_ptr<Gameplay::RewardGamePlayData>>(&screens.last);
  ASSERT_NE(record, nullptr);
  // The first ending counts: BtnLose was pressed after the win and did not turn it into a defeat.
  EXPECT_TRUE((*record)->isVictory);
}

}  // namespace
