// The shipped bullet templates: each loads through the registry without a
// complaint, names the id of its path, builds from the pool as the class its
// shooters expect, and its controller has the triggers the class sets.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "BulletFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/projectiles/meteor/Meteor.h"

namespace {

using namespace Bullet;

// The cast also accepts subclasses of T, so a pass means the bullet can be used as T, not that T
// is its exact class.
template <class T>
bool Is(BaseBullet& b) {
  return dynamic_cast<T*>(&b) != nullptr;
}

struct Kind {
  std::function<bool(BaseBullet&)> is;
  // Names are matched exactly against the controller's parameters. An empty list ends the checks
  // for that id before any animator is looked for.
  std::vector<const char*> triggers;  // set on its animator
};

// Built once on first use and then shared, so iterators from separate calls can be compared.
// Several ids may map to one class, as 0 and 23 do with Arrow.
const std::map<int, Kind>& Kinds() {
  static const std::map<int, Kind> kinds = {
      {0, {Is<Arrow>, {}}},          {1, {Is<FlyingAxe>, {"idle", "attack"}}},
      {2, {Is<RockThrow>, {}}},      {6, {Is<DeadArrow>, {}}},
      {7, {Is<FireBall>, {}}},       {8, {Is<MagicBall>, {}}},
      {9, {Is<MagicBossOrc>, {}}},   {10, {Is<LightBall>, {}}},
      {11, {Is<RangedLifeSteal>, {}}}, {12, {Is<Meteor>, {}}},
      {13, {Is<PoisonRockThrow>, {}}}, {14, {Is<BigFireBall>, {"idle", "fade"}}},
      {15, {Is<BigMagicBall>, {}}},  {21, {Is<SleepArrow>, {}}},
      {23, {Is<Arrow>, {}}},         {28, {Is<ExplodeArrow>, {}}},
      {29, {Is<SnowBall>, {}}},      {41, {Is<IgnoreAmorArrow>, {}}},
      {50, {Is<EggSpiderBullet>, {"idle"}}}, {52, {Is<BallBullet>, {"idle"}}},
      {54, {Is<BallBullet>, {"idle"}}}, {55, {Is<ParabolBallBullet>, {}}},
      {70, {Is<MagicBall>, {}}},     {71, {Is<BigMagicBall>, {}}},
  };
  return kinds;
}

class BulletTemplatesTest : public BulletFixture {};

TEST_F(BulletTemplatesTest, EveryShippedTemplateLoadsCleanlyAndBuildsAsItsPathsId) {
  const std::filesystem::path folder = std::filesystem::path(TD_DATA_DIR) / "templates" / "Bullets";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    // rfind with position 0 matches only at the start of the name. It has to pass before the cut
    // below, because substr(7) throws on a stem shorter than seven characters; "bullet_23" leaves
    // "23", hence id 23.
    ASSERT_EQ(stem.rfind("bullet_", 0), 0u) << stem;
    const int id = std::stoi(stem.substr(7));
    ++files;
    // The fixture's log keeps growing through the whole test, so this index limits the check to
    // lines written while this one bullet was built.
    const size_t before = lines_.size();
    Bullet::BaseBullet* b = spawner->GetBullet(id);
    ASSERT_NE(b, nullptr) << stem;
    for (size_t i = before; i < lines_.size(); ++i)
      EXPECT_LT(lines_[i].level, engine::LogLevel::Warning) << stem << ": " << lines_[i].text;
    EXPECT_EQ(b->id, id) << stem;
    EXPECT_TRUE(b->gameObject().activeSelf()) << stem;
    EXPECT_NE(b->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr) << stem;
    auto kind = Kinds().find(id);
    if (kind == Kinds().end()) continue;  // an area hit, checked with its own family
    EXPECT_TRUE(kind->second.is(*b)) << stem;
    // A cast across to another base: only bullets that listen for triggers must carry a collider.
    if (dynamic_cast<engine::TriggerListener*>(b)) {  // it hits by contact
      EXPECT_NE(b->gameObject().GetComponent<engine::Collider2D>(), nullptr) << stem;
    }
    // Bullets without triggers stop here and stay out of the pool; only those with triggers go on
    // to the return check at the end.
    if (kind->second.triggers.empty()) continue;
    auto* anim = b->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr) << stem;
    auto controller = engine().Service<engine::AnimatorSystem>().LoadController(anim->controllerPath());
    ASSERT_NE(controller, nullptr) << stem;
    for (const char* trigger : kind->second.triggers)
      EXPECT_GE(controller->FindParameter(engine::AnimatorHash(trigger)), 0) << stem << " lacks " << trigger;
    b->PushBulletToPool();
    EXPECT_EQ(spawner->Parked(id), 1u) << stem;
  }
  // An empty folder would run the loop above zero times and pass, so the count guards against
  // that. Extra files are allowed, and the loop below names the id whose file is missing.
  EXPECT_GE(files, static_cast<int>(Kinds().size()));
  for (const auto& [id, kind] : Kinds())
    EXPECT_TRUE(std::filesystem::exists(folder / ("bullet_" + std::to_string(id) + ".json"))) << id;
}

TEST_F(BulletTemplatesTest, AShippedArrowFliesAndHitsItsTarget) {
  // Enemy's default speed is 0, so the target stays at x = 4 for the whole flight.
  BaseEnemy& target = Enemy({4, 0, 0});
  TestUnit& shooter = Ally({0, 0, 0});
  HitLog log;
  log.Watch(target);
  auto* arrow = spawner->GetBullet<Arrow>(23);
  ASSERT_NE(arrow, nullptr);
  arrow->transform().SetPosition({0, 0.3f, 0});
  arrow->Init(10, 0.4f, &shooter, &target);
  // 0.5 s is 25 frames of 0.02 s. Exactly one logged hit also shows that the arrow did not strike
  // twice before going back.
  Seconds(0.5f);
  EXPECT_EQ(log.taken.size(), 1u);
  EXPECT_TRUE(arrow->IsInPool());
}

}  // namespace
