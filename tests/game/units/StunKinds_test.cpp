/*
 * Tests the effects that stun: ice, rope, silk and the soul beam, and with them a two-part aura
 * that must not stun. Effects are registered as templates, taken from the pool with Get, given
 * their data and then started with Init. The checks follow what the bearer shows while the effect
 * holds, and what is restored and parked once it ends.
 */
#include <cmath>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/effects/VisualEffects.h"

namespace {

using ET = DynamicEffect::EFFECT_TYPE;

// A tower as the freeze sees it.
class FakeTower : public engine::ComponentT<FakeTower, BaseUnit>, public ITowerUnit {
 public:
  // No mounted units and no range circle: the freeze test needs the tower for its ITowerUnit side,
  // and the tower is the one unit to be frozen.
  int MountedUnitCount() const override { return 0; }
  BaseUnit* MountedUnit(int) const override { return nullptr; }
  engine::CircleCollider2D* AttackRangeCircle() const override { return nullptr; }
};

// A caster that can be interrupted.
class FakeCaster : public engine::ComponentT<FakeCaster, BaseUnit>, public IRopeCaster {
 public:
  // Reports the flag without clearing it, so an interrupted caster stays interrupted however often
  // the rope asks.
  bool CheckCancelSkill() override { return interrupted; }
  bool interrupted = false;
};

class StunKindsTest : public EffectFixture {
 protected:
  StunKindsTest() {
    // Ropes and silk show a break effect when they end, so both ids need a template. The id is
    // captured by value, since the factory runs long after the loop variable is gone.
    for (int id : {RopeEffect::kBreakEffect, SilkSpiderEffect::kBreakEffect})
      engine().templates().Register(PrefabPathUtils::Effect(id), [id](engine::Engine&, engine::GameObject& root) {
        root.AddComponent<PlainEffect>().id = id;
      });
  }
  // Gives a unit an animator and a picture with a material.
  template <class U>
  U& Dressed(U& unit) {
    // The template keyword is needed because the type of unit depends on U; without it the
    // compiler would read the angle bracket as less-than.
    unit.myAnim = &unit.gameObject().template AddComponent<engine::Animator>();
    auto& r = unit.gameObject().template AddComponent<engine::SpriteRenderer>();
    // The material that has to be back once an effect ends.
    r.SetMaterial("outline");
    unit.myRenderer = &r;
    return unit;
  }
  template <class T>
  T& Effect(int id, float time) {
    auto& e = Get<T>(id);
    // Set before the caller runs Init, which starts the effect.
    e.liveTime = time;
    return e;
  }
};

TEST_F(StunKindsTest, AFrozenUnitShowsIceUntilTheFreezeEndsAndAFrozenTowerKeepsItsMaterial) {
  engine().templates().Register(PrefabPathUtils::Effect(4), [](engine::Engine&, engine::GameObject& root) {
    auto& e = root.AddComponent<FrozenEffect>();
    e.id = 4;
    e.myType = ET::STUN;
    e.iceColor = "ice";
    // The first sprite is for a unit, the second for a tower.
    e.spr = {"effects/ice_unit", "effects/ice_tower"};
    e.myRenderer = &root.AddComponent<engine::SpriteRenderer>();
  });
  TestEnemy& enemy = Dressed(MakeEnemy());
  enemy.myAnim->SetSpeed(1.5f);  // a haste running meanwhile keeps its share
  FakeTower& tower = Dressed(engine().CreateObject("tower").AddComponent<FakeTower>());
  tower.Init();

  // Two instances of the same effect run side by side, one per bearer; both must be back in the
  // pool at the end.
  auto& onEnemy = Effect<FrozenEffect>(4, 2);
  onEnemy.SetTarget(&enemy);
  onEnemy.Init();
  auto& onTower = Effect<FrozenEffect>(4, 2);
  onTower.SetTarget(&tower);
  onTower.Init();
  EXPECT_TRUE(enemy.isStun() && tower.isStun());
  EXPECT_EQ(enemy.myRenderer->material(), "ice");
  EXPECT_EQ(tower.myRenderer->material(), "outline");
  EXPECT_EQ(enemy.myAnim->speed(), 0);
  EXPECT_EQ(tower.myAnim->speed(), 0);
  EXPECT_EQ(onEnemy.myRenderer->spritePath(), "effects/ice_unit");
  EXPECT_EQ(onTower.myRenderer->spritePath(), "effects/ice_tower");

  Advance(2.1f);
  EXPECT_FALSE(enemy.isStun() || tower.isStun());
  EXPECT_EQ(enemy.myRenderer->material(), "outline");
  EXPECT_FLOAT_EQ(enemy.myAnim->speed(), 1.5f);
  // The tower's animator was never given a speed, so it returns to 1, while the enemy returns to
  // its own 1.5.
  EXPECT_FLOAT_EQ(tower.myAnim->speed(), 1);
  EXPECT_EQ(pool->Parked(4), 2u);
}

// One run of a 5 s rope. stillOnAt has to lie before endsBy, because the test's clock just moves
// forward.
struct RopeCase {
  const char* name;
  float interruptAt;  // seconds into a 5 s rope; < 0: never
  float endsBy;       // the rope is gone by then
  float stillOnAt;    // and still holds then
};

class RopeTest : public StunKindsTest, public ::testing::WithParamInterface<RopeCase> {};

TEST_P(RopeTest, ARopeBreaksEarlyOnlyWhenItsCasterIsInterruptedBeforeTheLastStep) {
  const RopeCase& c = GetParam();
  Template<RopeEffect>(99, ET::STUN, 3);
  TestEnemy& victim = MakeEnemy();
  FakeCaster& ent = engine().CreateObject("ent").AddComponent<FakeCaster>();
  ent.Init();
  auto& rope = Get<RopeEffect>(99);
  // Five seconds, with the victim as bearer and the ent as the caster to be watched.
  rope.SetData(5, {}, false, &victim, &ent, 1);
  rope.Init();
  ASSERT_TRUE(rope.isAcceptable);
  float t = 0;
  // Advances in steps of 0.1 s up to end; t carries over from one call to the next. The 1e-4
  // absorbs the rounding of repeated additions. With an interruption at 1.0, until(0.95) stops at
  // t = 1.0 before raising the flag; until(1.3) raises it first and then runs three steps.
  auto until = [&](float end) {
    for (; t < end - 1e-4f; t += 0.1f) {
      if (c.interruptAt >= 0 && t >= c.interruptAt - 1e-4f) ent.interrupted = true;
      Advance(0.1f);
    }
  };
  until(c.stillOnAt);
  EXPECT_TRUE(victim.isStun()) << c.name;
  until(c.endsBy);
  EXPECT_FALSE(victim.isStun()) << c.name;
  EXPECT_TRUE(victim.myEffects.empty());
  EXPECT_EQ(pool->Parked(RopeEffect::kBreakEffect), 0u);  // the break shows for 2 s
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RopeTest,
    ::testing::Values(RopeCase{"stunned 1 s in", 1.0f, 1.3f, 0.95f}, RopeCase{"never", -1, 5.1f, 4.9f},
                      RopeCase{"in the last step", 4.7f, 5.1f, 4.95f}),
    [](const auto& info) {
      // GoogleTest accepts letters, digits and underscores in parameter names, so "stunned 1 s in"
      // becomes "stunned_1_s_in".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(StunKindsTest, ARopeFromAnyOtherUnitHasNoCasterToWatchAndRunsItsTime) {
  Template<RopeEffect>(99, ET::STUN, 3);
  TestEnemy& victim = MakeEnemy();
  TestUnit& other = MakeUnit();
  auto& rope = Get<RopeEffect>(99);
  rope.SetData(1, {}, false, &victim, &other, 1);
  // TestUnit is no IRopeCaster, so the rope keeps no shooter.
  EXPECT_EQ(rope.shooter.Get(), nullptr);
  rope.Init();
  Advance(0.9f);
  EXPECT_TRUE(victim.isStun());
  // Brings the total to 1.1 s, just past the rope's one second.
  Advance(0.2f);
  EXPECT_FALSE(victim.isStun());
  EXPECT_TRUE(rope.isPush);
}

TEST_F(StunKindsTest, SilkHidesItsBearerAndShowsItAgainWithTheBreak) {
  Template<SilkSpiderEffect>(102, ET::STUN, 3);
  TestEnemy& enemy = Dressed(MakeEnemy());
  auto& silk = Get<SilkSpiderEffect>(102);
  silk.SetStunData(1, {}, false, &enemy, 1);
  silk.Init();
  // The renderer alone is switched off; the enemy's object stays active, and it is stunned
  // meanwhile.
  EXPECT_FALSE(enemy.myRenderer->enabled());
  EXPECT_TRUE(enemy.isStun());
  Advance(1.1f);
  EXPECT_TRUE(enemy.myRenderer->enabled());
  EXPECT_FALSE(enemy.isStun());
  // The break effect is still on show at this point, and is parked after the further 2.1 s.
  EXPECT_EQ(pool->Parked(SilkSpiderEffect::kBreakEffect), 0u);
  Advance(2.1f);
  EXPECT_EQ(pool->Parked(SilkSpiderEffect::kBreakEffect), 1u);
}

TEST_F(StunKindsTest, ASoulBeamPointsAtItsCasterStaysWhereDrawnAndLeavesWithItsBearer) {
  engine().templates().Register(PrefabPathUtils::Effect(72), [](engine::Engine& eng, engine::GameObject& root) {
    auto& e = root.AddComponent<SoulBindEffect>();
    e.id = 72;
    e.myType = ET::STUN;
    // The beam is a child of the effect, so it can be turned and stretched without touching the
    // effect's own transform.
    engine::GameObject& beam = eng.CreateObject("light", &root);
    e.light = &beam;
    e.lightRender = &beam.AddComponent<engine::SpriteRenderer>();
  });
  TestEnemy& enemy = MakeEnemy();
  // Lifts the centre to (1, 1.5). The caster's point (4, 5.5) is then 3 right and 4 up, which
  // gives a beam 5 long at about 53.13 degrees.
  enemy.effectPoint = {0, 0.5f, 0};
  enemy.transform().SetPosition({1, 1, 0});
  auto& bind = Get<SoulBindEffect>(72);
  // Long enough that the end of the stun, after 0.4 s, must come from the bearer being switched
  // off.
  bind.liveTime = 3;
  bind.Init({4, 5.5f, 0}, &enemy);  // 3 right and 4 up of the bearer's centre
  ASSERT_TRUE(enemy.isStun());
  EXPECT_NEAR(bind.light->transform().rotation(), std::atan2(4.0f, 3.0f) * 180 / 3.14159265f, 1e-3f);
  EXPECT_NEAR(bind.lightRender->size().x, 5, 1e-5f);
  EXPECT_FLOAT_EQ(bind.lightRender->size().y, SoulBindEffect::kBeamWidth);
  enemy.transform().SetPosition({2, 1, 0});
  Advance(0.2f);
  // The bearer has moved to x = 2, but the beam keeps the place where Init put it.
  EXPECT_FLOAT_EQ(bind.transform().position().x, 1);
  enemy.gameObject().SetActive(false);
  Advance(0.2f);
  EXPECT_FALSE(enemy.isStun());
  EXPECT_EQ(bind.target(), nullptr);
  EXPECT_EQ(pool->Parked(72), 1u);
}

TEST_F(StunKindsTest, TheTwoPartAuraSetsItsTinyFlagBeforeItArrivesAndChangesNothing) {
  engine().templates().Register(PrefabPathUtils::Effect(110), [](engine::Engine& eng, engine::GameObject& root) {
    auto& e = root.AddComponent<AboutUnderEffect>();
    e.id = 110;
    e.isStackable = true;
    auto& anim = root.AddComponent<engine::Animator>();
    anim.SetControllerPath("effect_about_under.json");
    e.myAnim = &anim;
    e.aboutGo = &eng.CreateObject("about", &root);
    e.underGo = &eng.CreateObject("under", &root);
  });
  TestUnit& hero = MakeUnit(200, 5, 5);
  auto& aura = Get<AboutUnderEffect>(110);
  // Called before Init, so the flag has to survive until the animator is read below. The first
  // number scales aboutGo, the second underGo.
  aura.SetEffectSize(2, 1.4f, true);
  aura.SetTarget(&hero);
  aura.Init();
  EXPECT_TRUE(aura.myAnim->GetBool("is_tiny"));
  EXPECT_FLOAT_EQ(aura.aboutGo->transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(aura.underGo->transform().localScale().y, 1.4f);
  EXPECT_EQ(hero.myEffects.size(), 1u);
  // The aura is listed among the hero's effects, yet the armor of 5 from MakeUnit stays as it was.
  EXPECT_FLOAT_EQ(hero.armor, 5);
  EXPECT_FALSE(hero.isStun());
}

}  // namespace
