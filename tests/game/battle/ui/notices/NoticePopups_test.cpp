// The notices' popups on the real screen stack: a notice tap opens
// "NewEnemyScene", which stops the battle until its button closes it; wrong
// data shows an empty popup that still closes; the tower notice shows the
// pictures it is given.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/notices/NewEnemyController.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "support/battle/FakeTowerInfo.h"
#include "support/battle/FakeUnits.h"

namespace {

// A controller with no behaviour of its own, so the MainMenu canvas registered below carries an
// SSController next to its SSRoot.
class BlankScreen : public engine::ComponentT<BlankScreen, SSController> {};

// Runs a real SSSceneManager on the battle engine. The scenes are registered before the manager is
// created, and the constructor settles the stack, so a test body begins with no transition under
// way.
class NoticePopupsTest : public BattleFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  NoticePopupsTest() {
    // SSApplication holds static state that outlives an engine, so it is cleared here and again in
    // the destructor to keep one test's screens out of the next.
    SSApplication::Clear();
    engine().scenes().Register("MainMenu", [](engine::Engine& e, engine::Scene&) {
      engine::Canvas& canvas = engine::CreateCanvas(e, "MainMenu");
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<BlankScreen>();
    });
    Gameplay::RegisterNoticeScenes(engine());
    stack_ = &engine().CreateObject("RootScene").AddComponent<SSSceneManager>();
    Settle();
  }
  ~NoticePopupsTest() override {
    SSApplication::Clear();
    Data::BaseUser::ResetInstance();
  }

  // Runs frames until the stack has been idle for 30 in a row; one busy frame restarts the count.
  // If frames 1 to 12 are busy, it returns after frame 42. The cap of 600 frames, ten seconds at
  // kFrame, ends the wait without a failure, so the caller's own checks must notice a stack that
  // is still busy.
  void Settle() {
    for (int idle = 0, i = 0; i < 600 && idle < 30; ++i) {
      engine().RunFrames(1, kFrame);
      idle = stack_->IsBusy() ? 0 : idle + 1;
    }
  }
  void TapAt(engine::Vec2 point) {
    engine().Service<engine::InputSystem>().Tap(point);
    engine().RunFrames(3, kFrame);
  }
  // An ASSERT here leaves only this helper, not the calling test. When the scene or path is not
  // found no tap happens, and the caller's next check on the closed popup fails as well.
  void TapIn(const char* scene, const char* path) {
    engine::GameObject* root = stack_->GetRoot(scene);
    ASSERT_NE(root, nullptr) << scene;
    engine::GameObject* target = root->Find(path);
    ASSERT_NE(target, nullptr) << path;
    TapAt(target->GetComponent<engine::RectTransform>()->worldCenter());
    Settle();
  }
  // Gives null both when the scene has no controller and when its controller is of another type,
  // so callers assert on the result before reading fields.
  template <class T>
  T* Popup(const char* scene) {
    return dynamic_cast<T*>(stack_->GetController(scene));
  }
  bool Open(const char* scene) const { return stack_->IsSceneInAnyStack(scene); }

  SSSceneManager* stack_ = nullptr;
};

TEST_F(NoticePopupsTest, NoticeTapStopsTheBattleUntilThePopupCloses) {
  battle_fakes::FakeUnits units;
  battle_fakes::FakeEnemyAvatars avatars;
  avatars.avatars[7] = "Enemies/avatar_7";
  engine::Canvas& hud = engine::CreateCanvas(engine(), "HUD", 10);
  NewEnemy::NewEnemyController& notices = NewEnemy::NewEnemyController::Build(engine(), hud.gameObject());
  engine().RunFrames(1, kFrame);
  EventManager::OnNewEnemySpawned(units.AddEnemy(7).key());
  NewEnemy::NewEnemyItemUI& slot = *notices.listEnemyUI.at(0);
  ASSERT_TRUE(slot.gameObject().activeSelf());

  // Speed 2 rather than 1, so that the last check can tell a restored speed from one simply reset
  // to normal.
  engine().time().SetTimeScale(2);
  TapAt(slot.GetComponent<engine::RectTransform>()->worldCenter());
  Settle();
  EXPECT_FALSE(slot.gameObject().activeSelf());
  ASSERT_TRUE(Open("NewEnemyScene"));
  EXPECT_EQ(engine().time().timeScale(), 0);
  EXPECT_FALSE(slot.gameObject().activeSelf());
  auto* popup = Popup<NewEnemy::NewEnemyScene>("NewEnemyScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->enemyId, 7);
  // The expected texts go through the same lookup as the popup, so these lines check which keys
  // are used, not the wording. The third key has an underscore before the id, the other two do
  // not.
  EXPECT_EQ(popup->nameLb->text(), LocalizeUtils::GetText("enemy/enemy_name7"));
  EXPECT_EQ(popup->detailsLb->text(), LocalizeUtils::GetText("enemy/enemy_details7"));
  EXPECT_EQ(popup->newdetailsLb->text(), LocalizeUtils::GetText("enemy/enemy_new_details_7"));

  TapIn("NewEnemyScene", "Panel/ButtonExit");
  EXPECT_FALSE(Open("NewEnemyScene"));
  EXPECT_EQ(engine().time().timeScale(), 2);
}

TEST_F(NoticePopupsTest, WrongDataShowsAnEmptyPopupThatStillCloses) {
  // One value of the wrong type, then the two ids just outside the valid range: kEnemyKinds is one
  // past the last kind and -1 is one below the first.
  for (const std::any& data : {std::any(std::string("seven")), std::any(kEnemyKinds), std::any(-1)}) {
    stack_->PopUp("NewEnemyScene", data);
    Settle();
    auto* popup = Popup<NewEnemy::NewEnemyScene>("NewEnemyScene");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->enemyId, -1);
    EXPECT_EQ(popup->nameLb->text(), "");
    EXPECT_EQ(popup->newdetailsLb->text(), "");
    TapIn("NewEnemyScene", "Panel/ButtonExit");
    EXPECT_FALSE(Open("NewEnemyScene"));
  }
  // The count runs over the whole loop: one error line for each of the three values.
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "without a valid enemy id"), 3);
}

TEST_F(NoticePopupsTest, TowerNoticeShowsThePicturesItIsGivenAndCloses) {
  Tutorial::NewTowerData data;
  data.key = "tower/tower_description_0_0";
  // One picture for a popup with two places, so both the filled and the hidden place are covered.
  data.towers.push_back(engine().resources().LoadSprite("UI/Battle/tower_lock"));
  stack_->PopUp("NewTowerPopupScene", std::any(data));
  Settle();
  auto* popup = Popup<Tutorial::NewTowerScene>("NewTowerPopupScene");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->towerImage.size(), 2u);
  EXPECT_TRUE(popup->towerImage[0]->gameObject().activeSelf());
  EXPECT_EQ(popup->towerImage[0]->sprite(), data.towers[0]);
  EXPECT_FALSE(popup->towerImage[1]->gameObject().activeSelf());  // more places than pictures
  EXPECT_EQ(popup->description->text(), LocalizeUtils::GetText("tower/tower_description_0_0"));
  EXPECT_EQ(engine().time().timeScale(), 1);  // the tower notice leaves the speed alone

  TapIn("NewTowerPopupScene", "Panel/ButtonClose");
  EXPECT_FALSE(Open("NewTowerPopupScene"));
  // With the last popup gone, the solid camera must still exist but no longer be active.
  engine::Camera* solid = stack_->GetSolidCamera();
  ASSERT_NE(solid, nullptr);
  EXPECT_FALSE(solid->gameObject().activeInHierarchy());
}

}  // namespace
