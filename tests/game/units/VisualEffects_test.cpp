/*
 * Checks the pooled visual effects by what can be read off them: picture path, colour, text,
 * animator values, position and whether the object is parked in the pool again. A test first
 * registers a small template of its own through Kind, then gets the effect from the pool by the
 * same id, starts it and moves the manual clock on. Parked counts then show whether an object came
 * back once, or was used again. The selection ring is driven through EventManager's static events
 * instead, so its fixture has to clear them afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/SelectUnitEffect.h"
#include "game/units/effects/VisualEffects.h"

namespace {

// A tower only by its interface: it mounts no units and has no range circle, which is enough for
// the ring to tell it from other units.
class FakeTower : public engine::ComponentT<FakeTower, BaseUnit>, public ITowerUnit {
 public:
  int MountedUnitCount() const override { return 0; }
  BaseUnit* MountedUnit(int) const override { return nullptr; }
  engine::CircleCollider2D* AttackRangeCircle() const override { return nullptr; }
};

// The colour has red below 1 and green below 1, so Look() below names it blue.
class FakeHero : public engine::ComponentT<FakeHero, BaseUnit>, public IHeroSelection {
 public:
  engine::Color SelectedColor() const override { return {0.2f, 0.4f, 1, 1}; }
};

class VisualEffectsTest : public EffectFixture {
 protected:
  // Registers a template under the effect id, with the common fields already filled in. The
  // builder copies its captures because it can run after Kind has returned. The setup runs last,
  // so it can add parts or change what was set before it.
  template <class T, class Setup>
  void Kind(int id, float liveTime, Setup setup) {
    engine().templates().Register(PrefabPathUtils::Effect(id), [=](engine::Engine& eng, engine::GameObject& root) {
      T& e = root.AddComponent<T>();
      e.id = id;
      e.liveTime = liveTime;
      e.myRenderer = &root.AddComponent<engine::SpriteRenderer>();
      setup(eng, root, e);
    });
  }
  static engine::Animator& Controller(engine::GameObject& o, const char* path) {
    auto& a = o.AddComponent<engine::Animator>();
    a.SetControllerPath(path);
    return a;
  }
};

struct WordCase {
  TEXT_TYPE type;
  std::vector<std::string> allowed;
};

TEST_F(VisualEffectsTest, ACombatWordShowsAPictureOfItsKindTiltedAtMostTwentyDegreesAndNeverFades) {
  Kind<TextEffect>(14, 0.8f, [](engine::Engine&, engine::GameObject&, TextEffect& e) {
    e.critText.paths = {"text/crit_0", "text/crit_1"};
    e.bowText.paths = {"text/bow_0"};
    e.atkSpeedText = "text/haste";
    e.hasFadeAnim = true;  // a word ignores it
  });
  // The order matters: the last entry is a value outside the named words and must still show the
  // haste picture left by the entry before it.
  const std::vector<WordCase> cases = {{TEXT_TYPE::CRIT, {"text/crit_0", "text/crit_1"}},
                                       {TEXT_TYPE::BOW, {"text/bow_0"}},
                                       {TEXT_TYPE::ATK_SPEED, {"text/haste"}},
                                       {static_cast<TEXT_TYPE>(9), {"text/haste"}}};  // keeps the last picture
  // One object takes all 80 words, four cases of twenty, so each Init has to replace what the word
  // before it left behind.
  auto& word = Get<TextEffect>(14);
  std::vector<float> tilts;
  for (const WordCase& c : cases) {
    for (int i = 0; i < 20; ++i) {
      word.Init(c.type);
      const std::string shown = word.myRenderer->spritePath();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), shown), c.allowed.end()) << shown;
      const float tilt = word.transform().localRotation();
      EXPECT_LE(std::abs(tilt), 20.0f);
      // The tilt is a whole number of degrees, so rounding must not change it.
      EXPECT_EQ(tilt, std::round(tilt));
      tilts.push_back(tilt);
    }
  }
  // A tilt stuck at one value would pass the range check, so at least one of the 80 must differ
  // from the first.
  EXPECT_GT(std::count_if(tilts.begin(), tilts.end(), [&](float t) { return t != tilts.front(); }), 0);
  Advance(0.9f);
  EXPECT_EQ(pool->Parked(14), 1u);  // back after its lifetime, without a fade
}

// A pooled word that turned to a longer picture path mid-battle grew its
// renderer's path, an allocation in a steady battle: the renderer has room
// for the longest path of its lists from the start.
TEST_F(VisualEffectsTest, ACombatWordsRendererHasRoomForItsLongestPathBeforeItsFirstWord) {
  // At 42 characters this is longer than the space common string libraries keep inside the string
  // itself, so storing it needs allocated memory.
  const std::string longest = "effects/text/a_rather_long_headshot_word_0";
  Kind<TextEffect>(14, 0.8f, [longest](engine::Engine&, engine::GameObject&, TextEffect& e) {
    e.meleeText.paths = {"effects/text/melee_0"};
    e.headshotText.paths = {longest};
    e.atkSpeedText = "effects/text/attack_speed";
  });
  auto& word = Get<TextEffect>(14);
  EXPECT_GE(word.myRenderer->spritePath().capacity(), longest.size());
  // The address of the characters is remembered before the first word. If it is the same after
  // Init, the longer path was written into the memory already there.
  const char* before = word.myRenderer->spritePath().data();
  word.Init(TEXT_TYPE::HEADSHOT);
  EXPECT_EQ(word.myRenderer->spritePath(), longest);
  EXPECT_EQ(word.myRenderer->spritePath().data(), before) << "the path was moved to new memory";
}

TEST_F(VisualEffectsTest, APickUpCountsWithAPlusAndShowsGemOrGold) {
  Kind<GemEffect>(18, 1, [](engine::Engine& eng, engine::GameObject& root, GemEffect& e) {
    e.textUI = &eng.CreateObject("count", &root).AddComponent<engine::TextRenderer>();
    e.unit = &eng.CreateObject("icon", &root).AddComponent<engine::SpriteRenderer>();
    e.gemImage = "gem";
    e.goldImage = "gold";
  });
  // The flag chooses the icon: false shows the gem and true the gold.
  pool->ShowCounter({}, 3, false);
  pool->ShowCounter({}, 45, true);
  std::vector<std::string> seen;
  for (int i = 0; i < 2; ++i) {
    // The two counters are read as the pool's first two children, in the order they were shown,
    // before any time has passed.
    auto* e = dynamic_cast<GemEffect*>(pool->gameObject().child(static_cast<size_t>(i)).GetComponent<BaseEffect>());
    ASSERT_NE(e, nullptr);
    seen.push_back(e->textUI->text() + " " + e->unit->spritePath());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"+ 3 gem", "+ 45 gold"}));
  Advance(1.1f);
  EXPECT_EQ(pool->Parked(18), 2u);
}

TEST_F(VisualEffectsTest, ASpeechBubbleTakesItsColoursTextAndCorner) {
  Kind<DialogEffect>(78, 0, [](engine::Engine& eng, engine::GameObject& root, DialogEffect& e) {
    e.myAnim = &Controller(root, "effect_dialog.json");
    e.myText = &eng.CreateObject("text", &root).AddComponent<engine::TextRenderer>();
  });
  auto& bubble = Get<DialogEffect>(78);
  // The first colour goes to the bubble's picture and the second to its text.
  bubble.Init("Run!", {1, 0, 0, 1}, {0, 0, 1, 1}, DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT);
  EXPECT_EQ(bubble.myText->text(), "Run!");
  EXPECT_EQ(bubble.myRenderer->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(bubble.myText->color(), (engine::Color{0, 0, 1, 1}));
  // The corner reaches the animator as a plain number, so the enum's order and the controller's
  // pos values have to agree.
  EXPECT_EQ(bubble.myAnim->GetInteger("pos"), 3);
  Advance(5);
  EXPECT_TRUE(bubble.gameObject().activeSelf());  // a lifetime of 0 waits to be returned
}

TEST_F(VisualEffectsTest, ABlownAwayPictureIsTheUnitsOwnAndIsThrownItsWay) {
  Kind<FlyAwayEffect>(68, 1, [](engine::Engine& eng, engine::GameObject& root, FlyAwayEffect& e) {
    e.myAnim = &Controller(root, "effect_fly_away.json");
    e.myRigidbody = &root.AddComponent<engine::Rigidbody2D>();
    // Without gravity the upward throw is not pulled back, so the height check depends on the
    // throw alone.
    e.myRigidbody->SetGravityScale(0);
    e.go = &eng.CreateObject("picture", &root);
    // Equal bounds leave the sideways part no room for chance, while the upward part may fall
    // anywhere between 10 and 20. The test therefore compares directions, not distances.
    e.minX = e.maxX = 50;
    e.minY = 10;
    e.maxY = 20;
  });
  TestUnit& unit = MakeUnit();
  auto& look = unit.gameObject().AddComponent<engine::SpriteRenderer>();
  look.SetSpritePath("units/goblin");
  unit.myRenderer = &look;
  unit.effectPoint = {0, 0.3f, 0};
  auto& fly = Get<FlyAwayEffect>(68);
  // The -1 turns the throw to the left: the sideways bounds are positive, yet x must fall below.
  fly.Init(-1, &unit);
  EXPECT_EQ(fly.myRenderer->spritePath(), "units/goblin");
  // The picture is lowered by the unit's effect point, here 0.3, so that it covers the unit
  // although the effect itself starts at that higher point.
  EXPECT_FLOAT_EQ(fly.go->transform().localPosition().y, -0.3f);
  EXPECT_EQ(fly.myAnim->GetInteger("direction"), -1);
  const float x0 = fly.transform().position().x, y0 = fly.transform().position().y;
  Advance(0.2f);
  EXPECT_LT(fly.transform().position().x, x0);
  EXPECT_GT(fly.transform().position().y, y0);
}

TEST_F(VisualEffectsTest, ABattleEffectAskedForWithNoLifetimeKeepsItsTemplatesAndPowerUpEffectsAreMadeOnce) {
  Kind<PlainEffect>(69, 0.8f, [](engine::Engine&, engine::GameObject&, PlainEffect&) {});
  // Each one-second step outlasts the template's 0.8, so the object is back in the pool before the
  // next call. The 0 passed in must not count as a lifetime of its own: an effect that stayed out
  // would leave nothing parked.
  for (int kill = 0; kill < 3; ++kill) {
    pool->ShowEffect(69, {}, 0);
    Advance(1);
  }
  EXPECT_EQ(pool->Parked(69), 1u);  // one object served every kill

  Kind<PlainEffect>(60, 1, [](engine::Engine&, engine::GameObject&, PlainEffect&) {});
  pool->PreloadPowerUps();
  // The second call must find the effect already made, so the count below stays at 1.
  pool->PreloadPowerUps();
  EXPECT_EQ(pool->Parked(60), 1u);  // made once before the battle needs it
}

// A unit sound set that records what it was asked for.
class FakeSounds : public engine::ComponentT<FakeSounds>, public ISoundClips {
 public:
  // Notes the index and gives no clip, so the effect under test must also cope with a null sound.
  engine::AudioClipRef GetClip(int index) override {
    asked.push_back(index);
    return nullptr;  // its own chance gave none
  }
  std::vector<int> asked;
};

TEST_F(VisualEffectsTest, ExplosionPartsGoToTheirPointsASpreadEndsOnItsEventAndAnImpactAsksForARandomSound) {
  Kind<MagicExplodeEffect>(40, 1, [](engine::Engine& eng, engine::GameObject& root, MagicExplodeEffect& e) {
    e.positionGo = &eng.CreateObject("ground", &root);
    e.bodyPositionGo = &eng.CreateObject("body", &root);
  });
  auto& blast = Get<MagicExplodeEffect>(40);
  // The first point places the effect and its ground part, the second the body part. Both children
  // are compared in world positions, so their parent's own move is included.
  blast.SetData({2, 3, 0.3f}, {2, 3.5f, 0.3f});
  EXPECT_FLOAT_EQ(blast.transform().position().x, 2);
  EXPECT_FLOAT_EQ(blast.positionGo->transform().position().y, 3);
  EXPECT_FLOAT_EQ(blast.bodyPositionGo->transform().position().y, 3.5f);

  // The lifetime of 5 is long on purpose: when the effect is parked right after the message, only
  // the message can have done it.
  Kind<SpreadEffect>(41, 5, [](engine::Engine& eng, engine::GameObject& root, SpreadEffect& e) {
    for (const char* part : {"a", "b"}) {
      auto& anim = eng.CreateObject(part, &root).AddComponent<engine::Animator>();
      anim.SetControllerPath("effect_plain.json");
      e.list.emplace_back(&anim);
    }
  });
  auto& spread = Get<SpreadEffect>(41);
  spread.Init();
  for (auto& part : spread.list) EXPECT_TRUE(part->IsTriggerSet(engine::AnimatorHash("idle")));
  // Sent by name, the way an animation event reaches its object.
  spread.gameObject().SendMessage(engine::MessageId("StopEffect"), {});
  EXPECT_EQ(pool->Parked(41), 1u);
  // Runs past the original 5 seconds. A timer still alive would park the same object again and
  // raise the count to 2.
  Advance(5.1f);  // its cancelled lifetime does not return it a second time
  EXPECT_EQ(pool->Parked(41), 1u);

  Kind<ImpactEffect>(42, 0.5f, [](engine::Engine& eng, engine::GameObject& root, ImpactEffect& e) {
    e.impactSound = &eng.CreateObject("sounds", &root).AddComponent<FakeSounds>();
  });
  auto& impact = Get<ImpactEffect>(42);
  impact.Init();
  // The index -1 asks the set to choose for itself, and the list shows that it was asked exactly
  // once.
  EXPECT_EQ(dynamic_cast<FakeSounds*>(impact.impactSound.Get())->asked, std::vector<int>{-1});
}

class SelectRingTest : public VisualEffectsTest {
 protected:
  // Puts out a single ring with colours and pictures that are easy to tell apart, and two sizes of
  // width 1 and 2. The test then talks to it only through the selection events.
  SelectRingTest() {
    Kind<SelectUnitEffect>(2, 0, [](engine::Engine&, engine::GameObject&, SelectUnitEffect& e) {
      e.isSingleton = true;
      e.enemyColor = {1, 0, 0, 1};
      e.allyColor = {0, 1, 0, 1};
      e.normalSprite = "ring";
      e.heroSprite = "ring_hero";
      e.unitSize = {{1, 0.5f, 0}, {2, 1, 0}};
    });
    pool->ShowEffect(2, {0, 10, 1}, 0);  // as the battle sets it up
    ring = &Get<SelectUnitEffect>(2);
    Advance(0.1f);  // its first frame subscribes it
  }
  // The events are static and outlive the test, so they are cleared here, while the ring that
  // subscribed still exists.
  ~SelectRingTest() override { EventManager::ResetDelegate(); }
  // Sums up the ring as picture and colour name. Red is tested before green, and anything with
  // neither at 1 is called blue, as the hero's 0.2, 0.4, 1 is.
  std::string Look() const {
    const auto c = ring->myRenderer->color();
    return ring->myRenderer->spritePath() + (c.r == 1 ? " red" : c.g == 1 ? " green" : " blue");
  }
  SelectUnitEffect* ring = nullptr;
};

TEST_F(SelectRingTest, TheRingShowsUnderEachSelectedKindFollowsItAndIgnoresTowers) {
  TestEnemy& enemy = MakeEnemy();
  FakeHero& hero = engine().CreateObject("hero").AddComponent<FakeHero>();
  hero.mySize = UnitSize::HERO;
  hero.Init();
  FakeTower& tower = engine().CreateObject("tower").AddComponent<FakeTower>();
  tower.Init();
  hero.transform().SetPosition({3, 1, 0});

  EventManager::OnSelectUnit(&hero);
  // A hero brings its own colour and the hero picture, and its size picks the two-wide ring.
  EXPECT_EQ(Look(), "ring_hero blue");
  EXPECT_FLOAT_EQ(ring->myRenderer->size().x, 2);
  EventManager::OnSelectUnit(&enemy);
  EXPECT_EQ(Look(), "ring red");
  EXPECT_FLOAT_EQ(ring->myRenderer->size().x, 1);
  // Choosing a tower neither moves the ring nor clears it: the enemy chosen before stays the
  // target.
  EventManager::OnSelectUnit(&tower);
  EXPECT_EQ(ring->target(), &enemy);
  EXPECT_EQ(Look(), "ring red");

  enemy.transform().SetPosition({5, 2, 0});
  // The ring follows as frames run, so it needs this step to reach the enemy's new place.
  Advance(0.1f);
  EXPECT_FLOAT_EQ(ring->transform().position().x, 5);
  EventManager::OnDeselectUnit(&enemy);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_EQ(ring->target(), nullptr);
  // A tower must not wake the hidden ring either.
  EventManager::OnSelectUnit(&tower);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  // A plain unit is neither enemy nor hero, so the ring takes the ally colour.
  TestUnit& soldier = MakeUnit();
  EventManager::OnSelectUnit(&soldier);  // still subscribed while hidden
  EXPECT_TRUE(ring->gameObject().activeSelf());
  EXPECT_EQ(Look(), "ring green");
}

}  // namespace
