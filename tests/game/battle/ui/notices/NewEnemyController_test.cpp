// The new-enemy notices on the real HUD: which kinds get one, the queue of
// three, the 60 s auto-hide on game time, and the popup that stops the battle
// and gives back its speed.
#include "game/battle/ui/notices/NewEnemyController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Guide.h"
#include "support/battle/FakeTowerInfo.h"

namespace {

using NewEnemy::NewEnemyController;
using NewEnemy::NewEnemyItemUI;

class NewEnemyControllerTest : public BattleWorld {
 protected:
  ~NewEnemyControllerTest() override { Data::BaseUser::ResetInstance(); }

  // The guide's entries (id, unlock) as the profile stores them, then the battle.
  void PlayWithGuide(const std::vector<std::pair<int, int>>& guide) {
    auto& entries = Data::BaseUser::Instance().GuideData().Enemies();
    entries.clear();
    for (const auto& [id, unlock] : guide) entries.emplace_back(id, unlock, 0);
    for (int id = 0; id < kEnemyKinds; ++id) avatars.avatars[id] = "Enemies/avatar_" + std::to_string(id);
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    engine::GameObject* holder = Hud().gameObject().Find("NewEnemyController");
    ASSERT_NE(holder, nullptr);
    notices = holder->GetComponent<NewEnemyController>();
    ASSERT_NE(notices, nullptr);
    ASSERT_EQ(notices->listEnemyUI.size(), 3u);
  }
  void Spawn(int id) { EventManager::OnNewEnemySpawned(units.AddEnemy(id).key()); }
  // Enemy ids of the visible notices, slot by slot (-1 for a hidden one).
  std::vector<int> Shown() const {
    std::vector<int> ids;
    for (const auto& slot : notices->listEnemyUI) ids.push_back(slot->gameObject().activeSelf() ? slot->enemyId : -1);
    return ids;
  }
  std::vector<int> Queued() const {
    std::vector<int> ids;
    for (const auto& entry : notices->listAllEnemy) ids.push_back(entry.id);
    return ids;
  }
  NewEnemyItemUI& Slot(size_t i) { return *notices->listEnemyUI.at(i); }
  void TapSlot(size_t i) { Tap(Slot(i).GetComponent<engine::RectTransform>()->worldCenter()); }

  battle_fakes::FakeEnemyAvatars avatars;
  NewEnemyController* notices = nullptr;
};

TEST_F(NewEnemyControllerTest, ThreeNoticesAtOnceTheRestQueuedOncePerKind) {
  PlayWithGuide({{0, 1}, {1, 0}});
  Spawn(0);  // unlocked in the guide
  Spawn(1);
  Spawn(1);  // the same kind twice: one notice
  for (int id : {2, 3, 4, 5}) Spawn(id);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Queued(), (std::vector<int>{4, 5}));
  EXPECT_EQ(Slot(0).enemyIcon->spritePath(), "Enemies/avatar_1");

  TapSlot(1);
  EXPECT_EQ(screens.Count("PopUp NewEnemyScene"), 1);
  ASSERT_NE(std::any_cast<int>(&screens.last), nullptr);
  EXPECT_EQ(std::any_cast<int>(screens.last), 2);
  // The freed slot takes the next kind in the queue.
  EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 3}));
  EXPECT_EQ(Queued(), (std::vector<int>{5}));

  // The same kind later in the battle gets no second notice.
  Spawn(2);
  EXPECT_EQ(Queued(), (std::vector<int>{5}));
}

TEST_F(NewEnemyControllerTest, PopupStopsTheBattleAndGivesBackItsSpeed) {
  PlayWithGuide({});
  const struct {
    float before, after;
  } cases[] = {{1, 1}, {2, 2}, {0, 1}};
  int id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Spawn(id++);
    engine().time().SetTimeScale(c.before);
    TapSlot(0);
    ASSERT_TRUE(screens.onActive && screens.onDeactive);
    screens.onActive();
    EXPECT_EQ(engine().time().timeScale(), 0);
    screens.onDeactive();
    EXPECT_EQ(engine().time().timeScale(), c.after);
    screens.onActive = screens.onDeactive = nullptr;
  }
}

TEST_F(NewEnemyControllerTest, WithThePopupOpenAnotherNoticeDoesNothing) {
  PlayWithGuide({});
  Spawn(1);
  Spawn(2);
  screens.inStack = "NewEnemyScene";
  TapSlot(1);
  EXPECT_EQ(screens.Count("PopUp NewEnemyScene"), 0);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, -1}));
}

TEST_F(NewEnemyControllerTest, NoticeLeavesAfterSixtySecondsOfGameTime) {
  PlayWithGuide({});
  for (int id : {1, 2, 3, 4}) Spawn(id);
  engine().time().SetTimeScale(0);
  Seconds(70);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  engine().time().SetTimeScale(2);
  Seconds(29);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  Seconds(1.1);
  // All three went at once; the one queued took the first slot.
  EXPECT_EQ(Shown(), (std::vector<int>{4, -1, -1}));
  EXPECT_EQ(screens.Count("PopUp NewEnemyScene"), 0);
  engine().time().SetTimeScale(1);
}

TEST_F(NewEnemyControllerTest, KindWithoutAPoolTemplateFreesItsPlaceUnseen) {
  PlayWithGuide({});
  avatars.avatars.erase(7);
  Spawn(7);
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, -1}));
  EXPECT_TRUE(notices->listActive.empty());
  for (int id : {1, 2, 3, 7, 8}) Spawn(id);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Queued(), (std::vector<int>{8}));
}

TEST_F(NewEnemyControllerTest, EveryKindUnlockedMeansNoNoticeAllBattle) {
  std::vector<std::pair<int, int>> guide;
  for (int id = 0; id < kEnemyKinds; ++id) guide.push_back({id, 1});
  guide.push_back({kEnemyKinds + 5, 0});  // outside the table: ignored
  PlayWithGuide(guide);
  EXPECT_FALSE(notices->IsListening());
  EXPECT_GT(CountLines(engine::LogLevel::Warning, "outside the table"), 0);
  for (int id : {1, 2, 3}) Spawn(id);
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(NewEnemyControllerTest, EachBattleStartListensAgainAndClearsTheNotices) {
  PlayWithGuide({});
  Spawn(1);
  Spawn(2);
  // The end of a battle drops the battle-scoped listeners; the next start brings them back.
  EventManager::ResetDelegate();
  EventManager::OnStartGame();
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, -1}));
  Spawn(1);
  EXPECT_EQ(Shown(), (std::vector<int>{1, -1, -1}));
}

}  // namespace
