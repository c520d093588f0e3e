// A whole battle of map 0 by taps, headless on the manual clock: build a
// tower, start every wave by its button, pause and resume at x2, kill what
// walks, win, and see the result popup once with its stars and gems before
// leaving it with Continue.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/ui/PausePopupScene.h"
#include "game/battle/ui/RewardPopupScene.h"
#include "support/battle/FakeProfile.h"

namespace {

using Gameplay::RewardPopupScene;

class ScriptedBattleTest : public ScreenWorld {
 protected:
  void TapMenuSlot(int i) {
    Tap(Gameplay::TowerOption::Instance->myButton[static_cast<size_t>(i)]
            ->GetComponent<engine::RectTransform>()
            ->worldCenter());
  }
  battle_fakes::FakeProfile profile;
};

TEST_F(ScriptedBattleTest, Map0IsWonByTapsAndTheResultShowsOnce) {
  profile.mapStars[0] = 0;
  enemySpeed = 0.5f;
  Play(0);
  ASSERT_TRUE(Controller()->IsSetUp());
  const int waves = Data().TotalWave;
  ASSERT_GT(waves, 0);

  // An archer tower on the first build point: preview, then confirm.
  Gameplay::TowerPointController* point = Map().BuildPoints().front();
  const int gold = Data().Gold();
  Tap(ScreenOf(point->transform().position()));
  TapMenuSlot(0);
  TapMenuSlot(0);
  ASSERT_NE(point->myTower, nullptr);
  EXPECT_LT(Data().Gold(), gold);

  Press("ButtonSpeed");
  ASSERT_FLOAT_EQ(TimeScale(), 2);
  for (int wave = 0; wave < waves && !Controller()->IsEndGame(); ++wave) {
    for (int i = 0; i < 2000 && !ShownButton(); ++i) Frames(1);
    ASSERT_NE(ShownButton(), nullptr) << "no start button for wave " << wave;
    StartByTwoTaps();
    EXPECT_EQ(Data().CurrentWave(), wave + 1);
    if (wave == 0) {
      // A pause mid-battle comes back at x2.
      Press("ButtonPause");
      EXPECT_FLOAT_EQ(TimeScale(), 0);
      // Time stands: no gold, no countdown, no spawn while the popup is open.
      const int goldPaused = Data().Gold(), leftPaused = Waves().timeRemain;
      Frames(600);
      EXPECT_EQ(Data().Gold(), goldPaused);
      EXPECT_EQ(Waves().timeRemain, leftPaused);
      Press("ButtonResume");
      EXPECT_FLOAT_EQ(TimeScale(), 2);
    }
    // Let the wave spawn everything, killing what walks on the way.
    for (int i = 0; i < 3000 && !Waves().IsOutOfEnemyAllGate(); ++i) {
      Frames(5);
      KillAll();
    }
    Frames(2);
    KillAll();
  }
  for (int i = 0; i < 100 && !Controller()->IsEndGame(); ++i) {
    Frames(5);
    KillAll();
  }
  ASSERT_TRUE(Controller()->IsEndGame());
  EXPECT_EQ(Data().CurrentHealth(), Data().TotalHealth);

  for (int i = 0; i < 1000 && !stack.IsOpen(RewardPopupScene::kName); ++i) Frames(1);
  auto* popup = stack.Popup<RewardPopupScene>(RewardPopupScene::kName);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->data, nullptr);
  EXPECT_TRUE(popup->data->isVictory);
  EXPECT_EQ(popup->data->numberStar, 3);
  EXPECT_EQ(profile.mapStars[0], 3);
  int stars = 0;
  for (const auto& star : popup->listStar) stars += star->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(stars, 3);
  for (int i = 0; i < 600 && TimeScale() != 0; ++i) Frames(1);
  EXPECT_EQ(popup->lbGem->text(), "+" + std::to_string(popup->data->gem));
  Frames(200);
  EXPECT_EQ(stack.Count("PopUp RewardPopupScene"), 1);
  EXPECT_EQ(analytics.lines.front(), "complete 0 0 0 " + std::to_string(popup->data->gem));

  Press("ButtonContinue");
  EXPECT_EQ(stack.Count("Screen WorldMap"), 1);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

}  // namespace
