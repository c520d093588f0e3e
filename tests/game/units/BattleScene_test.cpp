// The units' part of the battle scene: each build of "GamePlay" has one
// enemy pool and one effect pool serving the battle and the battle's layer
// pairs, and a replay's build replaces them.
#include <vector>

#include "UnitFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/units/BattleUnits.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

class BattleSceneTest : public UnitFixture {
 protected:
  BattleSceneTest() {
    BattleUnits::Install();
    Gameplay::GamePlayScene::Register(engine());
  }
  ~BattleSceneTest() override {
    BattleUnits::Uninstall();
    Gameplay::BattleHooks::Clear();
  }
};

TEST_F(BattleSceneTest, EachBuildHasOneEnemyAndOneEffectPoolAndTheLayerPairs) {
  for (int build = 0; build < 2; ++build) {
    engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
    engine().RunFrames(1, 0.02);
    ASSERT_NE(EnemySpawner::Instance, nullptr) << build;
    EXPECT_EQ(Gameplay::BattleHooks::enemyPool, EnemySpawner::Instance);
    EXPECT_NE(Gameplay::BattleHooks::effects, nullptr);
    std::vector<EnemySpawner*> enemies;
    std::vector<EffectSpawner*> effects;
    std::vector<engine::GameObject*> roots;
    engine().scenes().activeScene().GetRootGameObjects(roots);
    for (engine::GameObject* root : roots) {
      if (auto* e = root->GetComponent<EnemySpawner>()) enemies.push_back(e);
      if (auto* e = root->GetComponent<EffectSpawner>()) effects.push_back(e);
    }
    EXPECT_EQ(enemies.size(), 1u) << build;
    EXPECT_EQ(effects.size(), 1u) << build;
    EXPECT_FALSE(engine().Service<engine::PhysicsWorld>().LayersMeet(8, 8));
    EXPECT_TRUE(engine().Service<engine::PhysicsWorld>().LayersMeet(11, 8));
  }
}

}  // namespace
