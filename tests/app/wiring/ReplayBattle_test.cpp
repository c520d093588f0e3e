// Replay through the live screen stack: map 0 opened as a screen, replayed
// from the pause popup (asked and answered by taps) and, once lost, from the
// result popup. Each replay sets the battle up again from nothing: the same
// objects, battle modules, routines, scheduled calls and event listeners as
// the first set-up, nothing of the battle before left over.
#include <string>
#include <string_view>
#include <vector>

#include "LiveStack.h"
#include "WiringBattle.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/SSSceneManager.h"

namespace {

// What a battle leaves in the engine and the game's hubs; equal counts at two
// set-ups mean the first battle left nothing behind.
// `objects` counts what the scenes hold; `table` the engine's whole object
// table, templates included (they load on first use and stay).
struct Census {
  size_t objects = 0, modules = 0, routines = 0, scheduled = 0, listeners = 0, table = 0;
  bool SameBattle(const Census& o) const {
    return objects == o.objects && modules == o.modules && routines == o.routines && scheduled == o.scheduled &&
           listeners == o.listeners;
  }
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
  return out << "objects " << c.objects << ", modules " << c.modules << ", routines " << c.routines
             << ", scheduled " << c.scheduled << ", listeners " << c.listeners << ", table " << c.table;
}

// Entries of the engine's object table under `o`: objects and their components.
size_t TreeSize(const engine::GameObject& o) {
  size_t n = 1 + o.componentCount();
  for (size_t i = 0; i < o.childCount(); ++i) n += TreeSize(o.child(i));
  return n;
}

class ReplayBattleTest : public LiveStack<WiringBattle> {
 protected:
  ReplayBattleTest() { LockScene::Instance->IsTest = true; }  // the battle screen's test keys on

  // The battle screen opened (again) and set up.
  void ExpectSetUp(const Gameplay::GameController* before) {
    Settle();
    auto* controller = Gameplay::GameController::Instance;
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller, before) << "the same battle goes on";
    ASSERT_TRUE(controller->IsSetUp()) << controller->refusedReason;
    EXPECT_FALSE(controller->IsEndGame());
    EXPECT_EQ(Gameplay::GameData::Instance().CurrentWave(), 0);
    EXPECT_EQ(stack->CurrentStack(), std::vector<std::string>{Gameplay::GamePlayScene::kName});
    EXPECT_TRUE(stack->StackPopUp().empty());
  }
  Census Count() {
    Census c;
    c.table = engine().liveObjectCount();
    for (size_t i = 0; i < engine().scenes().sceneCount(); ++i) {
      const engine::Scene& scene = engine().scenes().sceneAt(i);
      for (size_t r = 0; r < scene.rootCount(); ++r) c.objects += TreeSize(scene.root(r));
    }
    // Closed popups stay loaded, hidden, for their next use: not the battle's.
    for (const char* popup : {"PausePopupScene", "RequirePopupScene", "RewardPopupScene", "NotifyPopupScene"})
      if (engine::GameObject* root = stack->GetRoot(popup); root && !root->activeInHierarchy())
        c.objects -= TreeSize(*root);
    // The stack makes its touch shields as transitions first need them.
    if (engine::GameObject* shields = stack->gameObject().Find("Shields")) c.objects -= TreeSize(*shields);
    const auto& modules = ModuleUpdateManager::UpdateManager::Instance().modules();
    for (size_t i = 0; i < modules.size(); ++i) c.modules += modules.at(i).enabled ? 1 : 0;
    c.routines = engine().routines().runningCount();
    c.scheduled = Invoke::InvokeCallbackUtils::Instance ? Invoke::InvokeCallbackUtils::Instance->CallerCount() : 0;
    using E = EventManager;
    c.listeners = E::FinishReadingMapData.Count() + E::RallyDone.Count() + E::TargetDone.Count() +
                  E::UIStateChanged.Count() + E::NewEnemySpawned.Count() + E::EnemyPassGate.Count() +
                  E::UnitKillAnEnemy.Count() + E::TowerObjectCreated.Count() + E::NewTowerBuilt.Count() +
                  E::SellTower.Count() + E::UpgradeSkill.Count() + E::SoldierObjectCreated.Count() +
                  E::FinishLoadHeroData.Count() + E::NewHeroSpawned.Count() + E::KillAnHero.Count() +
                  E::SelectUnit.Count() + E::DeselectUnit.Count() + E::NewWaveStarted.Count() +
                  E::IsNextWaveCalledEarly.Count() + E::StartGame.Count() + E::FinishGame.Count() +
                  E::HeroSkill.Count() + E::UseItem.Count() + E::CompleteMap.Count();
    c.listeners += Map::StartWaveButton::WhenStartButtonPressed.Count() +
                   Map::StartWaveButton::WhenStartButtonConfirmed.Count() +
                   Map::StartWaveButton::WhenStartButtonUnconfirmed.Count() +
                   Gameplay::GameData::OnGoldChange.Count() + Gameplay::GameData::OnHealthChange.Count() +
                   Gameplay::GameData::OnWaveChange.Count() + Gameplay::TowerButton::OnPressed.Count() +
                   Gameplay::TowerButton::OnConfirmed.Count() + Gameplay::TowerButton::OnNotEnoughGold.Count() +
                   Gameplay::SkillButton::OnSelected.Count();
    if (auto* hub = EventDispatcher::Instance) c.listeners += static_cast<size_t>(hub->ListenerCount());
    return c;
  }
  void Ask(const char* button, bool yes) {
    Press("ButtonPause");
    ASSERT_TRUE(stack->IsSceneActive("PausePopupScene"));
    Press(button);
    ASSERT_TRUE(stack->IsSceneActive("RequirePopupScene"));
    Press(yes ? "ButtonYes" : "ButtonNo");
  }
};

TEST_F(ReplayBattleTest, ReplayFromThePauseAndTheResultPopupSetsTheBattleUpAfresh) {
  // The fixture's own spawn counter is a battle listener that the end of a battle drops.
  EventManager::NewEnemySpawned.Remove(Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), nullptr));
  Gameplay::StartGameData::ChooseMap(0);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseHeroes(&noHeroes);
  stack->Screen(Gameplay::GamePlayScene::kName);
  ExpectSetUp(nullptr);
  // A replay asked and refused resumes the battle (and leaves its popups loaded for later).
  Ask("ButtonReplay", false);
  EXPECT_FALSE(stack->IsSceneActive("PausePopupScene"));
  EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
  const Census first = Count();

  // Some battle: towers built and the first waves called, then replayed from the pause popup.
  std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_GE(points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) Order(*points[i], 0);
  StartNextWave();
  Seconds(12);
  ASSERT_GT(Gameplay::GameController::Instance->activeEnemy, 0);
  const Gameplay::GameController* played = Gameplay::GameController::Instance;
  Ask("ButtonReplay", true);
  ExpectSetUp(played);
  const Census second = Count();
  EXPECT_TRUE(second.SameBattle(first)) << second << "\n" << first;
  EXPECT_EQ(Gameplay::GameData::Instance().Gold(), 220);

  // Lost (the test key) with enemies on the road, then replayed from the result popup.
  StartNextWave();
  Seconds(6);
  engine().Service<engine::InputSystem>().PressKey(engine::KeyCode::L);
  Seconds(4);
  ASSERT_EQ(ends, std::vector<bool>{false});
  ASSERT_TRUE(stack->IsSceneActive("RewardPopupScene"));
  played = Gameplay::GameController::Instance;
  Press("ButtonReplay");
  ExpectSetUp(played);
  const Census third = Count();
  EXPECT_TRUE(third.SameBattle(first)) << third << "\n" << first;
  EXPECT_EQ(third.table, second.table) << "the lost battle left objects behind";
}

}  // namespace
