// Zelos and Aarendel on map 0, played through the game's own wiring by taps
// on their portraits, their skill buttons and the ground: placed, moved (a
// long order flies Aarendel), casting their button skills, their automatic
// and passive skills firing against the waves, dying and reviving.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroTaps.h"
#include "game/heroes/aarendel/Aarendel.h"
#include "game/heroes/zelos/Zelos.h"
#include "game/heroes/zelos/ZelosSkeletons.h"
#include "game/profile/sections/Info.h"

namespace {

class ZelosAarendelBattleTest : public HeroTaps {
 protected:
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // The player owns both heroes at level 10 with every skill at its top level.
  void Own(int id) { OwnHero(id, 10, 3, 3); }
  void Kill(BaseUnit& unit) { unit.EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit); }
  engine::Vec3 Road(size_t i) { return Map::MapController::Instance->GetWayPoint(0, 0).points.at(i); }
};

TEST_F(ZelosAarendelBattleTest, BothHeroesArePlacedMovedCastFightDieAndRevive) {
  Own(4);
  Own(8);
  LoadCampaignWithHeroes(0, {4, 8});
  ASSERT_EQ(SlotOf(4), 0);
  ASSERT_EQ(SlotOf(8), 1);
  auto* zelos = dynamic_cast<Zelos*>(HeroAt(0));
  auto* aarendel = dynamic_cast<Aarendel*>(HeroAt(1));
  ASSERT_NE(zelos, nullptr);
  ASSERT_NE(aarendel, nullptr);
  auto* aura = zelos->gameObject().GetComponent<ZelosSkill0>();
  auto* raise = zelos->gameObject().GetComponent<ZelosSkill1>();
  auto* nova = zelos->gameObject().GetComponent<ZelosSkill2>();
  auto* stacks = zelos->gameObject().GetComponent<ZelosSkill3>();
  auto* field = aarendel->gameObject().GetComponent<AarendelSkill0>();
  auto* guard = aarendel->gameObject().GetComponent<AarendelSkill2>();
  auto* strike = aarendel->gameObject().GetComponent<AarendelSkill3>();
  ASSERT_TRUE(aura && raise && nova && stacks && field && guard && strike);
  EXPECT_EQ(aura->GetLevel(), 2);
  EXPECT_EQ(strike->GetLevel(), 2);

  // Moved: Zelos walks to the road; a long order flies Aarendel there.
  const engine::Vec3 road = Road(1);
  MoveHero(0, road);
  UntilStill(0, 20);
  EXPECT_LT(Distance(zelos->transform().position(), road), 0.2f);
  const engine::Vec3 near = {road.x + 0.6f, road.y + 0.3f, 0};
  ASSERT_GT(Distance(aarendel->transform().position(), near), aarendel->limitMoveFast);
  MoveHero(1, near);
  bool flew = false;
  for (int i = 0; i < 600 && aarendel->myState == StateUnit::MOVE; ++i) {
    flew = flew || aarendel->movementModule->moveType == MoveType::FLY;
    Frames(1);
  }
  EXPECT_TRUE(flew);
  EXPECT_LT(Distance(aarendel->transform().position(), near), 0.2f);

  // Their button skills, cast by taps.
  ASSERT_TRUE(SkillReady(0));
  ASSERT_TRUE(CastSkill(0, zelos->transform().position()));
  Frames(2);
  EXPECT_EQ(zelos->myState, StateUnit::SKILL);
  EXPECT_FALSE(aura->IsReady);
  EXPECT_FALSE(SkillReady(0));
  ASSERT_TRUE(SkillReady(1));
  ASSERT_TRUE(CastSkill(1, road));
  Frames(2);
  EXPECT_FALSE(field->IsReady);
  EXPECT_FALSE(SkillReady(1));
  Seconds(8);
  EXPECT_GT(aura->Pulses(), 0);

  // The waves come: the nova, the kill stacks, the skeletons and the strike fire.
  bool novaFired = false, stacked = false, raised = false, struck = false;
  for (int s = 0; s < 150 && !(novaFired && stacked && raised && struck) && ends.empty(); ++s) {
    StartNextWave();
    for (int f = 0; f < 50; ++f) {
      Frames(1);
      novaFired = novaFired || !nova->IsReady;
      stacked = stacked || stacks->currentStack > 0;
      raised = raised || raise->numberSkeletonAppear > 0;
      struck = struck || !strike->IsReady;  // learnt armed: disarmed by its cast
    }
    // Keep them on the road.
    if (zelos->myState == StateUnit::IDLE && Distance(zelos->transform().position(), road) > 1.5f) MoveHero(0, road);
    if (aarendel->myState == StateUnit::IDLE && Distance(aarendel->transform().position(), near) > 1.5f)
      MoveHero(1, near);
  }
  EXPECT_TRUE(novaFired);
  EXPECT_TRUE(stacked);
  EXPECT_TRUE(raised);
  EXPECT_TRUE(struck);
  EXPECT_GT(spawned, 0);

  // Dying and reviving; Aarendel's guard holds the first lethal hit.
  ASSERT_FALSE(zelos->isDead);
  Kill(*zelos);
  EXPECT_TRUE(zelos->isDead);
  EXPECT_EQ(stacks->currentStack, 0);
  guard->IsReady = true;
  Kill(*aarendel);
  EXPECT_FALSE(aarendel->isDead);
  EXPECT_TRUE(guard->_active);
  Seconds(5);  // the window is over; the guard cools down
  Kill(*aarendel);
  EXPECT_TRUE(aarendel->isDead);
  Seconds(std::max(zelos->timeRevive, aarendel->timeRevive) + 1);
  EXPECT_FALSE(zelos->isDead);
  EXPECT_FALSE(aarendel->isDead);
  EXPECT_GT(zelos->health, 0.5f * zelos->maxHealth);
  MoveHero(0, road);  // and they take orders again
  EXPECT_EQ(zelos->myState, StateUnit::MOVE);
}

}  // namespace
