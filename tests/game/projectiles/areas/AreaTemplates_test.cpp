/*
 * Checks that the shipped area bullet templates build the class the code expects, with their
 * references set and nothing logged at warning level or above. Wired turns a class and an optional
 * look at its parts into a uniform check, and the table pairs such checks with bullet ids. The
 * second test covers the opposite case, a request for the wrong class.
 */
#include <functional>

#include "AreaFixture.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"
#include "game/projectiles/areas/stats/StatAreas.h"

namespace {

using namespace Bullet;

using AreaTemplatesTest = AreaFixture;

// Whether the template's references reached their parts.
template <class T>
std::function<bool(BulletSpawner&, int)> Wired(std::function<bool(const T&)> parts = {}) {
  // `parts` is copied into the returned function, which outlives this call. GetBullet gives null
  // for another class, so the null test must come before the id and the parts are read. An empty
  // `parts` is skipped, as calling an empty std::function throws.
  return [parts](BulletSpawner& pool, int id) {
    const T* b = pool.GetBullet<T>(id);
    return b && b->id == id && (!parts || parts(*b));
  };
}

TEST_F(AreaTemplatesTest, EveryAreaTemplateBuildsItsClassWithItsPartsAndWithoutALogLine) {
  // std::function hides the bullet class, which lets rows for different classes share one array.
  struct Case {
    int id;
    std::function<bool(BulletSpawner&, int)> check;
  } cases[] = {
      {30, Wired<BlowUp>([](const BlowUp& b) { return bool(b.myCollider); })},
      {31, Wired<BuffDamage>([](const BuffDamage& b) { return bool(b.myCollider); })},
      {32, Wired<IceAge>([](const IceAge& b) { return bool(b.myCollider); })},
      {37, Wired<DamageCircle>([](const DamageCircle& b) { return bool(b.myCircle); })},
      {40, Wired<SpaceHole>([](const SpaceHole& b) { return bool(b.myAnim); })},
      {42, Wired<StunCircle>([](const StunCircle& b) { return b.myCircle && b.stunEffect == 38; })},
      {43, Wired<BurningSlashBullet>([](const BurningSlashBullet& b) {
         return b.mySprite && b.spriteTf && b.myAnim && b.UpBuffSprites.size() == 3 && b.speed == 15;
       })},
      {44, Wired<RemoveDebuff>([](const RemoveDebuff& b) { return bool(b.myCircle); })},
      {45, Wired<CircleBuff>([](const CircleBuff& b) { return bool(b.myCircle); })},
      {46, Wired<Frighten>()},
      {47, Wired<RedureAmorResistance>()},
      {48, Wired<ShockWave>([](const ShockWave& b) { return b.myAnim && b.myRange; })},
      {49, Wired<SilkSpiderBullet>([](const SilkSpiderBullet& b) { return b.mycollider && b.spriteRenderer; })},
      {51, Wired<AarendelSkill0Bullet>([](const AarendelSkill0Bullet& b) {
         return b.myAnim && b.NUMBER_DEALDAMAGE == 8 && b.TIME_PUSH_SKILL == 5;
       })},
      {53, Wired<CircleColliderBullet>([](const CircleColliderBullet& b) { return bool(b.myCircle); })},
      {56, Wired<DragonFire>([](const DragonFire& b) { return b.myAnim && b.fireStreamTransform; })},
      {57, Wired<HpTakenCircleBullet>([](const HpTakenCircleBullet& b) { return bool(b.myCircle); })},
      {58, Wired<DamageFanShape>([](const DamageFanShape& b) { return bool(b.myCircle); })},
      {59, Wired<RockSpike>([](const RockSpike& b) { return bool(b.myAnim); })},
  };
  // A failed row does not stop the loop, so one run names every broken id.
  for (const Case& c : cases) EXPECT_TRUE(c.check(*spawner, c.id)) << c.id;
  Seconds(0.5f);  // animators bind their controllers
  for (const auto& line : lines_) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

// Template 37 is a DamageCircle. Asked for as a StunCircle it yields null and a single error line
// that names the bullet, and the object built for the request ends up parked instead of staying
// out.
TEST_F(AreaTemplatesTest, AShooterExpectingAnotherClassGetsNothing) {
  EXPECT_EQ(spawner->GetBullet<StunCircle>(37), nullptr);
  EXPECT_EQ(spawner->Parked(37), 1u);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "bullet_37"), 1);
}

}  // namespace
