/*
 * Covers the map objects that answer a tap, a cone that blasts and a flower that freezes, and then
 * the map templates that carry them. Taps go through MapObjectTaps::OnTap, and the tests step some
 * frames before they look at the damage and effects on enemies. Both objects stay inert until a
 * wave start is raised, and again while they cool down. The map test builds nothing by hand: it
 * loads templates and checks the components, values and log lines that result.
 */
#include <memory>

#include "areas/AreaFixture.h"
#include "engine/anim/Animator.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/foundation/events/EventManager.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/projectiles/mapobjects/SpiderNest.h"
#include "game/projectiles/mapobjects/Tappables.h"
#include "game/projectiles/mapobjects/Zones.h"

namespace {

using namespace Environments;

class TappablesTest : public AreaFixture {
 protected:
  TappablesTest() { PowerUp::BattleItems::RegisterComponents(engine()); }

  PinealExplode& Cone(float stunTime) {
    engine::GameObject& o = engine().CreateObject("cone");
    o.SetTag("pineal_explode");
    // The same spot where the test places its enemy, so the blast reaches it.
    o.transform().SetPosition({0, 2, 0});
    auto row = std::make_shared<LocalData::PinealExplodeData>();
    row->Damage = 30;
    // The row stores the damage type as a plain int. With DIRECT the test sees the full 30 arrive.
    row->damageType = static_cast<int>(DamageType::DIRECT);
    row->StunTime = stunTime;
    row->Region = 1;
    row->Cooldown = 5;
    auto& cone = o.AddComponent<PinealExplode>();
    cone.data = row;
    return cone;
  }
  FrozenFlower& Flower() {
    engine::GameObject& o = engine().CreateObject("flower");
    o.SetTag("frozen_flower");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath("frozen_flower.json");
    auto& flower = o.AddComponent<FrozenFlower>();
    flower.myAnim = &anim;
    flower.cooldown = 4;
    flower.timeFreeze = 2;
    return flower;
  }
  MapObjectTaps taps;
};

TEST_F(TappablesTest, TheConeSleepsUntilTheFirstWaveThenBlastsOncePerCooldown) {
  struct Case {
    float stunTime;
    bool stuns;
  } cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    PinealExplode& cone = Cone(c.stunTime);
    TestEnemy& enemy = Enemy(0, 2);
    Frames(1);
    // The cone was created at z 0, so its depth has been set since: y 2 gives z 0.2, a tenth of
    // it.
    EXPECT_FLOAT_EQ(cone.transform().position().z, 0.2f);
    // True even though the cone is asleep: the result tells that the object takes taps, not that
    // it fired.
    EXPECT_TRUE(taps.OnTap(cone.gameObject()));
    Frames(3);
    EXPECT_FLOAT_EQ(Lost(enemy), 0) << "asleep before the first wave";

    EventManager::OnNewWaveStarted(0);
    taps.OnTap(cone.gameObject());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(enemy), 30);
    EXPECT_EQ(Has(enemy, EFFECT_TYPE::STUN), c.stuns) << c.stunTime;
    taps.OnTap(cone.gameObject());  // cooling down
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(enemy), 30);
    // With the two waits of 0.2 s this makes 5.2 s since the blast, just past the cooldown of 5.
    Seconds(4.8f);
    taps.OnTap(cone.gameObject());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(enemy), 60);
    // Each case needs a new cone, because waking up belongs to the cone: the second one must sleep
    // again although a wave was already raised. The old enemy is switched off so that it takes no
    // part.
    engine().DestroyImmediate(cone.gameObject());
    enemy.gameObject().SetActive(false);
  }
}

TEST_F(TappablesTest, TheFlowerFreezesWithASmallNovaOnlyOnceItHasBloomed) {
  FrozenFlower& flower = Flower();
  BaseEnemy& enemy = Walker(0, road);
  Frames(1);
  taps.OnTap(flower.gameObject());
  Frames(2);
  EXPECT_FALSE(Has(enemy, EFFECT_TYPE::STUN)) << "closed before the first wave";

  EventManager::OnNewWaveStarted(0);
  // A few frames are too short for the bloom, so a flower that became ready with the wave itself
  // would fail here.
  Frames(5);
  EXPECT_FALSE(flower.isReady) << "ready only when the bloom ends";
  Seconds(1.1f);
  ASSERT_TRUE(flower.isReady);
  EXPECT_TRUE(taps.OnTap(flower.gameObject()));
  Frames(2);
  EXPECT_TRUE(Has(enemy, EFFECT_TYPE::STUN));
  std::vector<Bullet::FrostNova*> novas;
  // The nova is looked for below the spawner, not below the flower.
  spawner->gameObject().GetComponentsInChildren<Bullet::FrostNova>(novas);
  ASSERT_EQ(novas.size(), 1u);
  EXPECT_FLOAT_EQ(novas[0]->transform().localScale().x, 0.8f);
  // The nova's slow time is the flower's timeFreeze of 2.
  EXPECT_FLOAT_EQ(novas[0]->slowTime, 2);
  EXPECT_FALSE(flower.isReady);
  Seconds(4);
  EXPECT_FALSE(flower.isReady);
  // Readiness needs the cooldown of 4 s and then a new bloom: at 4 s the flower is still closed,
  // at 5.2 s it is open.
  Seconds(1.2f);
  EXPECT_TRUE(flower.isReady);
}

TEST_F(TappablesTest, AnObjectWithoutATappableIsNotTaken) {
  engine::GameObject& plain = engine().CreateObject("rock");
  EXPECT_FALSE(taps.OnTap(plain));
}

}  // namespace

namespace {

using TappableMapsTest = TappablesTest;

TEST_F(TappableMapsTest, TheMapsCarryTheirTappablesAndZonesWired) {
  // Registration comes before the loads, because a template holding an unregistered component logs
  // lines that the check at the end would catch.
  Gameplay::GamePlayScene::Register(engine());
  engine::GameObject* cones = engine().templates().Load("Maps/map_3");
  engine::GameObject* flowers = engine().templates().Load("Maps/map_5");
  ASSERT_TRUE(cones && flowers);
  const auto* cone = cones->GetComponentInChildren<PinealExplode>(true);
  ASSERT_NE(cone, nullptr);
  EXPECT_TRUE(cone->gameObject().CompareTag("pineal_explode"));
  EXPECT_TRUE(cone->myAnim && cone->particle);
  const auto* flower = flowers->GetComponentInChildren<FrozenFlower>(true);
  ASSERT_NE(flower, nullptr);
  EXPECT_TRUE(flower->gameObject().CompareTag("frozen_flower"));
  EXPECT_TRUE(flower->myAnim);
  EXPECT_NE(flower->gameObject().GetComponent<engine::CircleCollider2D>(), nullptr);
  engine::GameObject* toxic = engine().templates().Load("Maps/map_6");
  engine::GameObject* indoor = engine().templates().Load("Maps/map_10");
  ASSERT_TRUE(toxic && indoor);
  const auto* poison = toxic->GetComponentInChildren<ToxicArea>(true);
  ASSERT_NE(poison, nullptr);
  EXPECT_GT(poison->damagePerSec, 0);
  const auto* roof = indoor->GetComponentInChildren<IndoorArea>(true);
  ASSERT_NE(roof, nullptr);
  // The layer that the zone tests give their hand-built indoor area.
  EXPECT_EQ(roof->gameObject().layer(), 20);
  for (int m : {19, 20, 21}) {
    engine::GameObject* spiders = engine().templates().Load("Maps/map_" + std::to_string(m));
    ASSERT_NE(spiders, nullptr);
    const auto* nest = spiders->GetComponentInChildren<BabySpiderEnvironment>(true);
    ASSERT_NE(nest, nullptr) << m;
    // An enemy id, the same for all three maps, and not the map number.
    EXPECT_EQ(nest->enemyIds, std::vector<int>{19});
    EXPECT_GT(nest->cooldown, 0);
  }
  // Map 3's elf guards are soldiers of the towers' library, which this world
  // does not register: only their own lines are let through.
  for (const auto& line : lines_) {
    // A line is excused if it names the guard type in quotes or the guards' anchor path. Any other
    // line at Warning or above fails the test and prints its text, so another unregistered type on
    // a loaded map shows up here.
    const bool elfGuard = line.text.find("\"ElfWarrior\"") != std::string::npos ||
                          line.text.find("anchor_elf_guards/") != std::string::npos;
    if (!elfGuard) {
      EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
  }
}

}  // namespace
