// Miria and Wukong in a wired campaign battle, played by taps on their
// portraits, skill buttons and the ground: placed, moved (Miria teleports,
// Wukong flies far orders), casting their button skills, their automatic
// and passive skills firing, dying and reviving.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroTaps.h"
#include "game/battle/map/MapController.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/HeroData.h"
#include "game/heroes/miria/Miria.h"
#include "game/heroes/wukong/Wukong.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/profile/sections/Info.h"
#include "game/units/effects/StatusEffects.h"

namespace {

class MiriaWukongBattleTest : public HeroTaps {
 protected:
  MiriaWukongBattleTest() { EventManager::HeroSkill.Add(this, &MiriaWukongBattleTest::OnCast); }
  ~MiriaWukongBattleTest() override { EventManager::HeroSkill.Remove(this, &MiriaWukongBattleTest::OnCast); }
  void OnCast(int id) { ++casts[id == 5 ? 0 : 1]; }

  // The player's records: every skill learned, Miria's button skill at its
  // second row (three charges).
  void Learn(int id, int active) {
    OwnHero(id, 1, active, 1);
    if (auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, id))
      row->UpdateCacheData(1, 0, {}, nullptr);
  }
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  int Clones() const {
    int n = 0;
    for (BaseHero* h : HeroSpawner::Instance->listActiveHero) n += h->id == Wukong::kCloneId && !h->isDead ? 1 : 0;
    return n;
  }

  int casts[2] = {0, 0};
};

TEST_F(MiriaWukongBattleTest, BothHeroesPlayTheirWholeRoundByTaps) {
  Learn(5, 2);
  Learn(3, 1);
  LoadCampaignWithHeroes(0, {5, 3});
  ASSERT_EQ(SlotOf(5), 0);
  ASSERT_EQ(SlotOf(3), 1);
  auto* miria = dynamic_cast<Miria*>(HeroAt(0));
  auto* wukong = dynamic_cast<Wukong*>(HeroAt(1));
  ASSERT_NE(miria, nullptr);
  ASSERT_NE(wukong, nullptr);
  Seconds(0.5);

  // Moves: a near order is walked; a far one is a teleport for her, a flight for him.
  const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
  ASSERT_GE(lane.points.size(), 3u);
  const engine::Vec3 start = miria->transform().position();
  MoveHero(0, {start.x + 0.6f, start.y, 0});
  EXPECT_EQ(miria->movementModule->moveType, MoveType::NORMAL);
  UntilStill(0, 10);
  const engine::Vec3 post = lane.points[1];
  const engine::Vec3 miriaSpot{post.x, post.y + 0.9f, 0};
  ASSERT_GT(Distance(miria->transform().position(), miriaSpot), miria->limitMoveFast);
  MoveHero(0, miriaSpot);
  EXPECT_EQ(miria->movementModule->moveType, MoveType::TELEPORT);
  UntilStill(0, 10);
  EXPECT_LT(Distance(miria->transform().position(), miriaSpot), 0.1f);

  const engine::Vec3 wukongSpot{post.x + 0.3f, post.y, 0};
  ASSERT_GT(Distance(wukong->transform().position(), wukongSpot), wukong->moveSpeedFast);
  MoveHero(1, wukongSpot);
  bool flew = false;
  for (int i = 0; i < 400 && HeroAt(1)->myState == StateUnit::MOVE; ++i) {
    flew |= wukong->movementModule->moveType == MoveType::FLY;
    Frames(1);
  }
  EXPECT_TRUE(flew);
  EXPECT_LT(Distance(wukong->transform().position(), wukongSpot), 0.15f);

  // The enemies come; the passives and the automatic skills work on them.
  bool marked = false, blasted = false, guarded = false;
  auto& blast = *miria->gameObject().GetComponent<MiriaSkill1>();
  auto& guard = *wukong->gameObject().GetComponent<WukongSkill3>();
  // Heard after her own mark's handler: the victim carries the mark by then.
  miria->OnDealDamage.Add(CombatEvent::Listener(
      this, MethodId::Named("markProbe"), [&marked](float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
        if (!victim) return;
        for (DynamicEffect* effect : victim->myEffects) marked |= dynamic_cast<MagicMarkEffect*>(effect) != nullptr;
      }));
  StartNextWave();
  for (int s = 0; s < 90 && !(marked && blasted && guarded); ++s) {
    for (int f = 0; f < 10; ++f) {
      Frames(5);
      blasted |= !blast.IsReady;
      guarded |= guard.numberStacks > 0;
    }
    StartNextWave();
  }
  EXPECT_TRUE(marked) << "her hits mark";
  EXPECT_TRUE(blasted) << "her blast went off";
  EXPECT_TRUE(guarded) << "his guard counted enemies near";

  // The button skills: three charges for her, clones for him.
  const engine::Vec3 aim{post.x, post.y, 0};
  ASSERT_TRUE(CastSkill(0, aim));
  for (int charge = 2; charge <= 3; ++charge) {
    Seconds(1.2);  // the button reopens itself for the next charge
    TapGround(aim);
  }
  Seconds(0.5);
  EXPECT_EQ(casts[0], 3);
  EXPECT_NE(miria->myState, StateUnit::SKILL) << "the third charge ended the stance";
  ASSERT_TRUE(CastSkill(1, aim));
  Seconds(1.2);
  EXPECT_EQ(casts[1], 1);
  EXPECT_GE(Clones(), 1);

  // Death and revival.
  for (BaseHero* hero : {static_cast<BaseHero*>(miria), static_cast<BaseHero*>(wukong)}) {
    hero->EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, hero);
    EXPECT_EQ(hero->myState, StateUnit::DIE);
  }
  Seconds(std::max(miria->timeRevive, wukong->timeRevive) + 1);
  for (BaseHero* hero : {static_cast<BaseHero*>(miria), static_cast<BaseHero*>(wukong)}) {
    SCOPED_TRACE(hero->id);
    EXPECT_FALSE(hero->isDead);
    EXPECT_NE(hero->myState, StateUnit::DIE);
    EXPECT_GT(hero->health, 0);
  }
}

}  // namespace
