// Map 0 with a new player's heroes 0 and 2, played through the game's own
// wiring by taps on the hero portraits, the skill buttons and the ground.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroTaps.h"
#include "engine/nav/NavArea.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace {

class HeroBattleTest : public HeroTaps {
 protected:
  static constexpr int kStunEffect = 12;

  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // The nearest living enemy to a point, or null.
  BaseEnemy* NearestEnemy(engine::Vec3 to, float within) {
    std::vector<BaseEnemy*> all;
    if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(all);
    BaseEnemy* best = nullptr;
    for (BaseEnemy* e : all) {
      if (e->isDead || Distance(e->transform().position(), to) > within) continue;
      if (!best || Distance(e->transform().position(), to) < Distance(best->transform().position(), to)) best = e;
    }
    return best;
  }
  Bullet::FrostNova* ActiveNova() {
    std::vector<Bullet::FrostNova*> novas;
    if (BulletSpawner::Instance) BulletSpawner::Instance->gameObject().GetComponentsInChildren(novas);
    return novas.empty() ? nullptr : novas.front();
  }
  // Attack starts of a hero, by the kind of fight it was in.
  struct Attacks {
    int melee = 0, ranged = 0;
  };
  void CountAttacks(BaseHero& hero, Attacks& into) {
    hero.OnHeroBeginAttack.Add(Delegate<>(&hero, MethodId::Named("count"), [&hero, &into] {
      (hero.attackModule->AttackTypeUnit == AttackType::MELEE ? into.melee : into.ranged)++;
    }));
  }
  void Stun(BaseHero& hero, float time) {
    auto* stun = dynamic_cast<DynamicEffect*>(EffectSpawner::Instance->GetEffect(kStunEffect));
    ASSERT_NE(stun, nullptr);
    stun->SetTarget(&hero);
    stun->liveTime = time;
    stun->Init();
  }
};

TEST_F(HeroBattleTest, HeroesStandAtTheHeroPointsAndWalkWhereTheGroundIsTappedWithinTheMap) {
  LoadCampaignWithHeroes(0, {0, 2});
  ASSERT_EQ(SlotOf(0), 0);
  ASSERT_EQ(SlotOf(2), 1);
  std::vector<engine::GameObject*> points;
  engine().scenes().FindGameObjectsWithTag("hero_point", points);
  ASSERT_EQ(points.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const engine::Vec3 p = points[i]->transform().position();
    const engine::Vec3 h = HeroAt(i)->transform().position();
    EXPECT_GE(h.x, p.x - 1e-4f);
    EXPECT_LE(h.x, p.x + 0.3f + 1e-4f);
    EXPECT_GE(h.y, p.y - 1e-4f);
    EXPECT_LE(h.y, p.y + 0.3f + 1e-4f);
  }
  EXPECT_TRUE(engine().Service<engine::NavArea>().hasWalkableRegion());

  const engine::Vec2 limits = {Gameplay::GameController::Instance->limitWidth,
                               Gameplay::GameController::Instance->limitHeight};
  struct Case {
    const char* name;
    engine::Vec3 tapped;
    engine::Vec3 reached;
  };
  const Case cases[] = {
      {"inside", {-3.0f, -2.0f, 0}, {-3.0f, -2.0f, 0}},
      {"beyond the right limit, on the ground", {limits.x + 0.6f, -2.0f, 0}, {limits.x, -2.0f, 0}},
      {"beyond the bottom limit, on the ground", {0.0f, -limits.y - 0.4f, 0}, {0.0f, -limits.y, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveHero(0, c.tapped);
    EXPECT_EQ(HeroAt(0)->myState, StateUnit::MOVE);
    UntilStill(0, 20);
    EXPECT_NE(HeroAt(0)->myState, StateUnit::MOVE);
    EXPECT_LT(Distance(HeroAt(0)->transform().position(), c.reached), 0.1f);
    Seconds(2);  // resting where it was sent: no walk back out of the map
    EXPECT_LT(Distance(HeroAt(0)->transform().position(), c.reached), 0.1f);
  }
  // Off the ground the tap is refused and the hero stays.
  const engine::Vec3 before = HeroAt(1)->transform().position();
  MoveHero(1, {limits.x + 3.0f, 0, 0});
  Frames(10);
  EXPECT_LT(Distance(HeroAt(1)->transform().position(), before), 1e-3f);
}

TEST_F(HeroBattleTest, MapZeroIsWonWithBothHeroesFightingCastingDyingAndLevelling) {
  LoadCampaignWithHeroes(0, {0, 2});
  BaseHero& jarvan = *HeroAt(0);
  BaseHero& ashe = *HeroAt(1);
  Attacks jarvanHits, asheHits;
  CountAttacks(jarvan, jarvanHits);
  CountAttacks(ashe, asheHits);
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_GE(points.size(), 2u);
  for (size_t i = 0; i < 2; ++i) Order(*points[i], 0);

  // Jarvan holds the road at its first bend, before the archers, Ashe stands back beside it.
  const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
  const engine::Vec3 post = lane.points[1];
  MoveHero(0, post);
  MoveHero(1, {post.x + 0.6f, post.y - 1.2f, 0});
  UntilStill(0, 20);
  UntilStill(1, 20);
  EXPECT_LT(Distance(jarvan.transform().position(), post), 0.1f);
  StartNextWave();

  // Ashe's frost arrow at the first enemy in reach: she has no cast range, so
  // it leaves at once; the nova lands where tapped 1.4336 s after the cast.
  BaseEnemy* first = nullptr;
  for (int i = 0; i < 3000 && !first; ++i) {
    Frames(1);
    first = NearestEnemy(ashe.transform().position(), 2.5f);
  }
  ASSERT_NE(first, nullptr) << "no enemy came by";
  // Aimed clear of the map's edge, where the wave button would take the tap.
  engine::Vec3 aim = first->transform().position();
  aim.x = std::clamp(aim.x, -8.5f, 8.5f);
  // The taps by hand, to know the target tap's frame.
  Gameplay::SkillButton& frost = *Portrait(1)->mySkill;
  TapButton(frost.btn.Get());
  ASSERT_TRUE(frost.isSelected);
  engine().Service<engine::InputSystem>().Tap(ScreenOf(aim));
  for (int i = 0; i < 5 && !frost.hasClick; ++i) Frames(1);
  ASSERT_TRUE(frost.hasClick);
  const double tappedAt = engine().time().time();
  Bullet::FrostNova* nova = nullptr;
  while (!(nova = ActiveNova()) && engine().time().time() - tappedAt < 3) Frames(1);
  ASSERT_NE(nova, nullptr);
  // Release, flight and landing are three chained steps on the battle
  // scheduler, each starting on its next frame: up to three frames late.
  EXPECT_GE(engine().time().time() - tappedAt, 1.4336 - kStep - 1e-6);
  EXPECT_LE(engine().time().time() - tappedAt, 1.4336 + 3 * kStep + 1e-6);
  EXPECT_TRUE(nova->isUltiAshe);
  EXPECT_LT(Distance(nova->transform().position(), aim), 1e-3f);
  EXPECT_FLOAT_EQ(nova->transform().localScale().x, 0.8f);
  EXPECT_FALSE(ashe.skillModule->GetSkillCurrent() && SkillReady(1));

  // Jarvan's leap at an enemy beyond its 3.5 reach, from a spot off the road:
  // he walks into reach first.
  MoveHero(0, {post.x + 1.0f, post.y - 4.5f, 0});
  UntilStill(0, 20);
  BaseEnemy* far = nullptr;
  for (int i = 0; i < 3000 && !far; ++i) {
    Frames(1);
    far = NearestEnemy(jarvan.transform().position(), 6.0f);
    // Beyond reach, and on the ground (enemies come in from off the map's edge).
    if (far && (Distance(far->transform().position(), jarvan.transform().position()) < 4.2f ||
                std::fabs(far->transform().position().x) > 10.5f))
      far = nullptr;
  }
  ASSERT_NE(far, nullptr);
  const engine::Vec3 start = jarvan.transform().position();
  ASSERT_TRUE(CastSkill(0, far->transform().position()));
  bool walked = false, leapt = false;
  for (int i = 0; i < 200 && !leapt; ++i) {
    walked = walked || jarvan.myState == StateUnit::MOVE;
    leapt = jarvan.myState == StateUnit::SKILL;
    Frames(1);
  }
  EXPECT_TRUE(walked);
  EXPECT_TRUE(leapt);
  EXPECT_GT(Distance(jarvan.transform().position(), start), 0.5f);

  // A stunned Ashe holds her fire; once it wears off her skill is cast again through the button.
  Seconds(20);
  Stun(ashe, 1.0f);
  Frames(2);
  EXPECT_TRUE(ashe.isStun());
  Seconds(1.2);
  EXPECT_FALSE(ashe.isStun());
  while (!SkillReady(1) && ends.empty()) Frames(5);
  if (BaseEnemy* e = NearestEnemy(ashe.transform().position(), 6)) {
    ASSERT_TRUE(CastSkill(1, e->transform().position()));
    EXPECT_FALSE(SkillReady(1));
  }

  // Jarvan falls: his portrait waits out the revival, then he stands again at full health.
  jarvan.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &jarvan);
  Frames(2);
  EXPECT_TRUE(jarvan.isDead);
  EXPECT_FALSE(Portrait(0)->isAvailable);
  // Checked on the frame he stands: enemies close by may strike him at once.
  for (int i = 0; i < static_cast<int>((jarvan.timeRevive + 0.5) / kStep) && jarvan.isDead; ++i) Frames(1);
  EXPECT_FALSE(jarvan.isDead);
  EXPECT_FLOAT_EQ(jarvan.health, jarvan.maxHealth);
  EXPECT_TRUE(Portrait(0)->isAvailable);
  MoveHero(0, post);

  for (int second = 0; second < 900 && ends.empty(); ++second) {
    Seconds(1);
    StartNextWave();
    for (size_t slot = 0; slot < 2; ++slot)
      if (SkillReady(slot))
        if (BaseEnemy* e = NearestEnemy(HeroAt(slot)->transform().position(), 3)) CastSkill(slot, e->transform().position());
  }
  ASSERT_EQ(ends, std::vector<bool>{true}) << "lives left " << Gameplay::GameData::Instance().CurrentHealth();
  EXPECT_GT(jarvanHits.melee, 0);
  EXPECT_GT(asheHits.ranged, 0);
  EXPECT_GT(jarvan.exp + ashe.exp, 0);
  EXPECT_GT(std::max(jarvan.level, ashe.level), 1) << "exp " << jarvan.exp << ", " << ashe.exp;
  Seconds(5);
  ASSERT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
  auto result = std::any_cast<std::shared_ptr<Gameplay::RewardGamePlayData>>(screens.last);
  ASSERT_EQ(result->listHero.size(), 2u);
  EXPECT_EQ(result->listHero[0].id, 0);
  EXPECT_EQ(result->listHero[1].id, 2);
  EXPECT_EQ(result->listHero[0].Level, jarvan.level);
  EXPECT_FLOAT_EQ(result->listHero[1].Exp, ashe.exp);
}

}  // namespace
