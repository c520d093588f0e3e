// The shipped effect and aura templates: each loads through the registry as
// the kind its id is called for, its controller has what the kind calls, and
// each one, set up as its callers do, runs its life and goes back to the pool
// leaving its bearer as it found it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/units/BattleUnits.h"
#include "game/units/auras/TrueshotAura.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/SelectUnitEffect.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/effects/VisualEffects.h"

namespace {

using ET = DynamicEffect::EFFECT_TYPE;

// One expected effect class. The test is a cast, so a class derived from the expected one passes
// too, and name serves the failure messages alone.
struct Kind {
  const char* name;
  std::function<bool(const BaseEffect*)> is;
  std::vector<const char*> parameters;  // what it sets on its own animator, beyond "idle" and "fade"
};

template <class T>
Kind K(const char* name, std::vector<const char*> parameters = {}) {
  // The lambda needs no capture because T is fixed by the template argument. A null pointer casts
  // to null and gives false, so a template without an effect component fails the check and does
  // not crash.
  return {name, [](const BaseEffect* e) { return dynamic_cast<const T*>(e) != nullptr; }, std::move(parameters)};
}

// Who calls each id, and so which kind it must be (the data README's table).
const std::map<int, Kind>& Expected() {
  // Built on the first call and shared after that. emplace keeps the first entry for a repeated
  // id, so a duplicate would not change the kind but would make the count fall short of the 69
  // checked below.
  static const std::map<int, Kind> kinds = [] {
    std::map<int, Kind> k;
    k.emplace(2, K<SelectUnitEffect>("SelectUnitEffect"));
    for (int id : {4, 59}) k.emplace(id, K<FrozenEffect>("FrozenEffect"));
    for (int id : {5, 7, 44, 50, 60, 62, 63, 64, 65, 66, 67, 69, 73, 77, 81, 82, 87, 101, 103, 104, 105, 120, 122, 124, 125, 127, 134})
      k.emplace(id, K<PlainEffect>("BaseEffect"));
    for (int id : {12, 38, 54}) k.emplace(id, K<StunEffect>("StunEffect"));
    k.emplace(14, K<TextEffect>("TextEffect"));
    k.emplace(18, K<GemEffect>("GemEffect"));
    k.emplace(19, K<SlowEffect>("SlowEffect"));
    k.emplace(21, K<PoisonEffect>("PoisonEffect"));
    k.emplace(26, K<BerserkEffect>("BerserkEffect"));
    k.emplace(27, K<ArmorUpEffect>("ArmorUpEffect"));
    k.emplace(36, K<BleedEffect>("BleedEffect"));
    k.emplace(51, K<ArmorReduceEffect>("ArmorReduceEffect"));
    // The mage's silence and the magic circle under the silenced; the magnetic golem's weaken.
    k.emplace(56, K<SilentEffect>("SilentEffect"));
    k.emplace(57, K<AttachedEffect>("DynamicEffect"));
    k.emplace(58, K<WeakenEffect>("WeakenEffect"));
    for (int id : {55, 71, 100, 121, 123}) k.emplace(id, K<AttachedEffect>("DynamicEffect"));
    k.emplace(126, K<ThraldinRebornEffect>("ThraldinRebornEffect"));
    k.emplace(68, K<FlyAwayEffect>("FlyAwayEffect", {"direction"}));
    k.emplace(72, K<SoulBindEffect>("SoulBindEffect"));
    k.emplace(78, K<DialogEffect>("DialogEffect", {"pos"}));
    k.emplace(94, K<FinalWaveEffect>("FinalWaveEffect"));
    k.emplace(99, K<RopeEffect>("RopeEffect"));
    k.emplace(102, K<SilkSpiderEffect>("SilkSpiderEffect"));
    k.emplace(110, K<AboutUnderEffect>("AboutUnderEffect", {"is_tiny"}));
    k.emplace(80, K<HealingEffect>("HealingEffect"));
    k.emplace(112, K<ImmortalEffect>("ImmortalEffect"));
    k.emplace(113, K<AffectStatEffect>("AffectStatEffect"));
    for (int id : {128, 130, 132, 133}) k.emplace(id, K<PlainEffect>("BaseEffect"));
    k.emplace(129, K<PlainEffect>("BaseEffect", {"init", "hide"}));
    k.emplace(131, K<MagicMarkEffect>("MagicMarkEffect"));
    // Aarendel: melee hit and strike point, and his guard window.
    for (int id : {114, 115}) k.emplace(id, K<PlainEffect>("BaseEffect"));
    k.emplace(116, K<AttachedEffect>("DynamicEffect"));
    return k;
  }();
  return kinds;
}

class EffectTemplatesTest : public EffectFixture {
 protected:
  engine::Logger::SinkId sink_ = 0;
  // Component types are registered before a test loads a template that names them. The sink
  // gathers every log line above or beside Info level, from loading as well as from running.
  EffectTemplatesTest() {
    BattleUnits::RegisterComponents(engine());
    sink_ = engine().log().AddSink([this](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
    });
  }
  // The sink holds a pointer to this fixture, so it has to go before problems is destroyed. A
  // destructor body runs ahead of the members' own destruction, which gives that order.
  ~EffectTemplatesTest() override { engine().log().RemoveSink(sink_); }

  // What the data got wrong; pictures and sounds do not ship, so their absence is not counted.
  std::vector<std::string> DataProblems() const {
    // The filter goes by the text alone: a line containing "picture" or "sound" is dropped,
    // whatever else it says.
    std::vector<std::string> out;
    for (const std::string& p : problems)
      if (p.find("picture") == std::string::npos && p.find("sound") == std::string::npos) out.push_back(p);
    return out;
  }
  std::vector<std::string> problems;

  // Checks that the controller exists and has the parameters the effect's code sets. A failed
  // ASSERT leaves just this helper, so the calling loop goes on to its next checks.
  void ExpectController(const engine::Animator& anim, const Kind& kind, const std::string& path) {
    auto controller = engine().Service<engine::AnimatorSystem>().LoadController(anim.controllerPath());
    ASSERT_NE(controller, nullptr) << path << " names " << anim.controllerPath();
    // Every kind is held to "idle" and "fade"; a kind such as FlyAwayEffect adds "direction" to
    // them.
    std::vector<const char*> calls = {"idle", "fade"};
    calls.insert(calls.end(), kind.parameters.begin(), kind.parameters.end());
    for (const char* p : calls)
      EXPECT_GE(controller->FindParameter(engine::AnimatorHash(p)), 0) << path << " lacks " << p;
  }

  // Sets the effect up as its callers do and starts it on the bearer.
  void Start(BaseEffect& e, TestEnemy& bearer) {
    // Kinds with their own setup are tried first and the DynamicEffect cast comes last. That cast
    // also matches derived kinds such as ArmorReduceEffect, so if it stood earlier they would
    // start without their data. Lives given here are short, so that they end within the wait of
    // the test that follows them through.
    const engine::Vec3 at = bearer.Position();
    if (auto* t = dynamic_cast<TextEffect*>(&e)) return t->Init(TEXT_TYPE::CRIT);
    if (auto* g = dynamic_cast<GemEffect*>(&e)) return g->Init(3, GemEffect::TYPE::GEM);
    if (auto* d = dynamic_cast<DialogEffect*>(&e))
      return d->Init("Halt!", engine::Color::White(), engine::Color::Black(), DialogEffect::DIALOG_POSITION::UP_LEFT);
    if (auto* f = dynamic_cast<FlyAwayEffect*>(&e)) return f->Init(1, &bearer);
    if (auto* s = dynamic_cast<SoulBindEffect*>(&e)) return s->Init(at + engine::Vec3{2, 1, 0}, &bearer);
    if (auto* r = dynamic_cast<RopeEffect*>(&e)) {
      r->SetData(1, at, false, &bearer, nullptr, 1);
      return r->Init();
    }
    // A cut of 2 with at most 3 stacks: the bearer's armour goes from 10 to 8 and has to be 10
    // again at the end.
    if (auto* a = dynamic_cast<ArmorReduceEffect*>(&e)) return a->Init(&bearer, 2, 3);
    if (auto* w = dynamic_cast<WeakenEffect*>(&e)) return w->Init(&bearer, 0.3f, 1);
    if (auto* q = dynamic_cast<SilentEffect*>(&e)) return q->Init(20, 20, 1, &bearer);
    if (auto* b = dynamic_cast<BerserkEffect*>(&e)) return b->Init(&bearer, 0.3f, 1, 0.2f, 1);
    if (auto* s = dynamic_cast<SlowEffect*>(&e)) {
      // 30 is a percentage and 1 the seconds, so a speed of 1 drops to 0.7 for one second.
      s->SetSlowData(30, 1, &bearer);
      return s->Init();
    }
    if (auto* p = dynamic_cast<PoisonEffect*>(&e)) {
      p->SetData(1, at, &bearer, 1, false, 1);
      return p->Init();
    }
    if (auto* b = dynamic_cast<BleedEffect*>(&e)) {
      b->SetData(1, at, &bearer, 1, 2);
      return b->Init();
    }
    if (auto* s = dynamic_cast<AffectStatEffect*>(&e)) {
      // Raises a move speed of 1 by a fifth for one second, which the bearer must have lost again
      // when the test compares it with 1.
      s->SetAffectData(0.2f, true, nullptr, &bearer, ET::MOVE_SPEED, StatType::MOVE_SPEED, true, 1);
      return s->Init();
    }
    if (auto* d = dynamic_cast<DynamicEffect*>(&e)) {
      d->SetTarget(&bearer);
      // A life of 0 means "until removed". Giving this instance one second makes it end by itself,
      // and it also means the test below does not excuse it from going back to the pool.
      if (d->liveTime <= 0) d->liveTime = 1;  // callers that use 0 remove it themselves
    }
    e.Init();
  }
};

// Compares the shipped files with the table first, then takes each id through the same steps: load
// the template, check its class and flags, start a pooled instance on a fresh bearer, wait out its
// life and compare the bearer with its starting values.
TEST_F(EffectTemplatesTest, EveryEffectTemplateIsItsCallersKindCompleteAndRunsItsLifeOnce) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TD_DATA_DIR) + "/templates/Effects"))
    files.insert(entry.path().stem().string());
  std::set<std::string> expected;
  for (const auto& [id, kind] : Expected()) expected.insert("effect_" + std::to_string(id));
  // Comparing whole sets catches both directions: a listed id without a file and a file that
  // nobody listed.
  EXPECT_EQ(files, expected);
  EXPECT_EQ(Expected().size(), 69u);

  for (const auto& [id, kind] : Expected()) {
    const std::string path = PrefabPathUtils::Effect(id);
    SCOPED_TRACE(path);
    // This is the template object itself, read for its shipped values. The instance that gets
    // started is taken from the pool further down, so the setup there cannot blur these checks.
    engine::GameObject* prefab = engine().templates().Load(path);
    ASSERT_NE(prefab, nullptr);
    auto* shape = prefab->GetComponent<BaseEffect>();
    ASSERT_NE(shape, nullptr);
    // The pool overrides a wrong id with the one from the path, so a mistake in the data would go
    // unseen if it were not checked on the template.
    EXPECT_EQ(shape->id, id);
    EXPECT_TRUE(kind.is(shape)) << "should be " << kind.name;
    // An effect may have no animator; then there is no controller to check.
    if (auto* anim = shape->myAnim.Get()) ExpectController(*anim, kind, path);
    if (auto* attached = dynamic_cast<DynamicEffect*>(shape)) {
      // Attached pictures with no change of their own stand beside anything;
      // a new one of the same id (the life-steal glow) still replaces the last.
      if (dynamic_cast<AttachedEffect*>(attached) || dynamic_cast<AboutUnderEffect*>(attached)) {
        EXPECT_TRUE(attached->isStackable);
      }
    }

    // A new bearer for each id, so that a leftover of one effect cannot hide or fake a fault in
    // the next.
    TestEnemy& bearer = MakeEnemy(100, 1);
    bearer.maxArmor = bearer.maxResistance = 10;
    bearer.maxDamage = bearer.maxRangedDamage = 8;
    bearer.maxAttackSpeed = 1;
    // MakeEnemy has already called Init, but before these maxima were set. The second call brings
    // the current armour and attack speed up to them.
    bearer.Init();
    BaseEffect* e = pool->GetEffect(id);
    ASSERT_NE(e, nullptr);
    Start(*e, bearer);
    if (auto* attached = dynamic_cast<DynamicEffect*>(e)) {
      // The bearer carries nothing else, so no other effect could be a reason to refuse this one.
      EXPECT_TRUE(attached->isAcceptable);
    }
    // Taken before time passes, because an effect without a queue is destroyed at the end of its
    // life. The handle then turns false, whereas the raw pointer e would dangle; that is why e is
    // used in the else branch alone.
    const engine::Handle<BaseEffect> kept(e);
    // 46 frames of 0.1 s.
    Advance(4.6f);  // the longest template life and its fade
    if (id >= EffectSpawner::kQueueCount) {
      // No queue to park it in: it goes for good once its life is over.
      EXPECT_FALSE(kept) << "still out";
    } else {
      // Two cases may stay active: the selection ring, and an effect whose life is 0. Attached
      // effects do not reach the second case, since Start gave them a life of at least something
      // above 0.
      const bool staysOut = dynamic_cast<SelectUnitEffect*>(e) || e->liveTime <= 0;
      if (!staysOut) {
        EXPECT_FALSE(e->gameObject().activeSelf()) << "still out";
      }
    }
    // From here on the bearer must match the values set before the start: armour 10, speed 1,
    // maximum damage 8, attack speed 1, and no stun or silence left behind.
    EXPECT_TRUE(bearer.myEffects.empty());
    EXPECT_FALSE(bearer.isStun());
    EXPECT_FLOAT_EQ(bearer.armor, 10);
    EXPECT_FLOAT_EQ(bearer.moveSpeed, 1);
    EXPECT_FLOAT_EQ(bearer.maxDamage, 8);
    EXPECT_FLOAT_EQ(bearer.attackSpeed, 1);
    EXPECT_FALSE(bearer.isSilent());
  }
  // Asked once after the loop, so that it covers the lines logged while loading and while running
  // every id.
  EXPECT_EQ(DataProblems(), std::vector<std::string>{});
}

TEST_F(EffectTemplatesTest, TheBossRuleAndStackingAreSetWhereTheirCallersNeedThem) {
  // Reads the template and not a pooled instance, because callers may change the type of an
  // instance when they set it up.
  auto shape = [&](int id) { return engine().templates().Load(PrefabPathUtils::Effect(id))->GetComponent<DynamicEffect>(); };
  EXPECT_EQ(shape(26)->myType, ET::BUFF);  // a buff area's rage lasts its full time on a boss
  EXPECT_TRUE(shape(51)->isStackable);     // repeated cuts fold into stacks
  // Sharing the type STUN makes these compete: a newcomer with a lower priority is refused, one
  // with an equal or higher priority replaces the present hold.
  for (int id : {4, 12, 38, 54, 59, 72, 99, 102}) EXPECT_EQ(shape(id)->myType, ET::STUN) << id;
}

// What the player's heroes and towers put on one enemy, and on one of their
// own units, as their callers set them up (`as`: the kind of stat change a
// caller gives an AffectStatEffect).
struct Put {
  // One effect as a caller applies it. Leaving `as` at NONE selects the general setup in Start;
  // another value gives an AffectStatEffect that type.
  int id;
  const char* by;
  ET as = ET::NONE;
};
const Put kOnAnEnemy[] = {
    {12, "the stuns of Galio, Leon, skill heroes and the research"},
    {38, "the sleep and stun circles"},
    {4, "Ashe's frost nova"},
    {19, "the slows of Miria, Lyna, mages and golems"},
    {21, "the research's and Leon's poisons and burns"},
    {36, "the barracks' bleed"},
    {51, "the mage research's armour cut"},
    {131, "Miria's magic mark"},
    {56, "the mage's silence"},
    {57, "the magic circle under the silenced"},
    {58, "the magnetic golem's weaken"},
};
// Id 113 stands here twice with different values of `as`. The two must live side by side although
// they come from the same template, because effects of different types do not compete.
const Put kOnAnAlly[] = {
    {55, "the life-steal glow"},
    {100, "a soldier's self-heal"},
    {26, "a soldier's berserk"},  // its defence-up is another branch's: never on the same soldier
    {110, "Lyna's aura ring"},
    {112, "Lyna's immortality"},
    {113, "Lyna's damage bonus", ET::ATTACK_DAMAGE},
    {113, "Lyna's life steal", ET::LIFE_STEAL},
    {116, "Aarendel's guard"},
    {121, "Lyna's heal"},
    {123, "Lyna's aura"},
};

// Puts every ordered pair from a list on a fresh bearer and expects both to stay. Eleven entries
// give 110 ordered pairs and ten give 90, less the pairs of two holds, so each combination is
// tried in both orders of arrival.
TEST_F(EffectTemplatesTest, WhatHeroesAndTowersPutOnOneUnitIsCarriedTogetherWhateverCameFirst) {
  auto start = [&](const Put& put, TestEnemy& bearer) -> DynamicEffect* {
    // Null when the id has no template or its effect is not an attached one; the ASSERT after the
    // two starts reports it.
    auto* e = dynamic_cast<DynamicEffect*>(pool->GetEffect(put.id));
    if (!e) return nullptr;
    if (auto* s = dynamic_cast<AffectStatEffect*>(e); s && put.as != ET::NONE) {
      // The type handed over here is the one the bearer's other effects compare with. A life of 5
      // s cannot run out, as no time passes in this test.
      s->SetAffectData(0.2f, true, nullptr, &bearer, put.as,
                       put.as == ET::LIFE_STEAL ? StatType::LIFE_STEAL : StatType::DAMAGE, true, 5);
      s->Init();
    } else {
      Start(*e, bearer);
    }
    return e;
  };
  for (const auto& list : {std::vector<Put>(std::begin(kOnAnEnemy), std::end(kOnAnEnemy)),
                           std::vector<Put>(std::begin(kOnAnAlly), std::end(kOnAnAlly))}) {
    for (size_t i = 0; i < list.size(); ++i) {
      for (size_t j = 0; j < list.size(); ++j) {
        const Put& first = list[i];
        const Put& then = list[j];
        // The same entry twice is left out: whether an effect may join another of its own id is a
        // different rule.
        if (i == j) continue;
        // The types are read from the templates before anything is started, so a pair of holds is
        // skipped without leaving effects on a unit.
        const DynamicEffect* a = engine().templates().Load(PrefabPathUtils::Effect(first.id))->GetComponent<DynamicEffect>();
        const DynamicEffect* b = engine().templates().Load(PrefabPathUtils::Effect(then.id))->GetComponent<DynamicEffect>();
        ASSERT_TRUE(a && b) << first.by << ", " << then.by;
        // Holds (stuns, freezes, ropes) are one at a time: the stronger or later one takes over.
        if (a->myType == ET::STUN && b->myType == ET::STUN) continue;
        SCOPED_TRACE(std::string(first.by) + ", then " + then.by);
        TestEnemy& bearer = MakeEnemy(100, 1);
        bearer.maxArmor = bearer.maxResistance = 10;
        bearer.Init();
        DynamicEffect* x = start(first, bearer);
        DynamicEffect* y = start(then, bearer);
        ASSERT_TRUE(x && y);
        // Asked after both have started, because it is the arrival of the second that could throw
        // the first off.
        EXPECT_TRUE(x->IsAttached()) << "the first was taken off";
        EXPECT_TRUE(y->IsAttached()) << "the second was refused";
        // Clears the pair and takes the bearer out of play before the next one is made.
        bearer.RemoveAllEffect();
        bearer.gameObject().SetActive(false);
      }
    }
  }
  EXPECT_EQ(DataProblems(), std::vector<std::string>{});
}

// Every effect id the unit, tower, hero and bullet templates name is a shipped
// effect, and of the kind the field is read as where the field says it.
TEST_F(EffectTemplatesTest, TheTemplatesNameShippedEffectsOfTheKindsTheirFieldsTake) {
  // Fields whose code reads a particular class. For magicCircle the base class is enough, so any
  // attached effect will do there.
  const std::map<std::string, Kind> byField = {
      {"silentEffect", K<SilentEffect>("SilentEffect")},       {"magicCircle", K<DynamicEffect>("DynamicEffect")},
      {"myWeakenEffect", K<WeakenEffect>("WeakenEffect")},     {"mySlowEffect", K<SlowEffect>("SlowEffect")},
      {"slowEffect", K<SlowEffect>("SlowEffect")},             {"stunEffect", K<StunEffect>("StunEffect")},
      {"markEffect", K<MagicMarkEffect>("MagicMarkEffect")},   {"burnEffect", K<PoisonEffect>("PoisonEffect")},
      {"poisonEffect", K<PoisonEffect>("PoisonEffect")},       {"bleedEffect", K<BleedEffect>("BleedEffect")},
      {"immortalEffect", K<ImmortalEffect>("ImmortalEffect")}, {"buffEffect", K<ArmorUpEffect>("ArmorUpEffect")},
  };
  // A field counts when the table lists it or when its name ends in "Effect" or "effect". The
  // length test comes first, as size() - 6 would wrap around for a shorter name; it also leaves
  // out a field called just "effect". magicCircle has neither ending and gets in through the
  // table.
  auto named = [&](const std::string& field) {
    return byField.count(field) ||
           (field.size() > 6 && field.compare(field.size() - 6, 6, "Effect") == 0) ||
           (field.size() > 6 && field.compare(field.size() - 6, 6, "effect") == 0);
  };
  size_t checked = 0;
  // A std::function, because the lambda has to call itself for child objects.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                             const std::string& file) {
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      for (const auto& [field, value] : c.items()) {
        // Negative numbers mean that no effect is set, and values that are not integers are not
        // ids.
        if (!named(field) || !value.is_number_integer() || value.get<int>() < 0) continue;
        const int id = value.get<int>();
        SCOPED_TRACE(file + " " + c.value("type", "") + "." + field + " = " + std::to_string(id));
        ++checked;
        engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Effect(id));
        // Inside the lambda a failed ASSERT ends the walk of this object and its children; the
        // objects and files after it are still checked.
        ASSERT_NE(prefab, nullptr) << "no such effect";
        if (auto kind = byField.find(field); kind != byField.end()) {
          EXPECT_TRUE(kind->second.is(prefab->GetComponent<BaseEffect>())) << "should be " << kind->second.name;
        }
      }
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, file);
  };
  for (const char* folder : {"Towers", "Heros", "SkillHeros", "Soldiers", "Bullets", "Items", "Enemies"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TD_DATA_DIR) + "/templates/" + folder)) {
      std::ifstream in(entry.path());
      // Parsing with exceptions off turns a broken file into a discarded value, which the next
      // line reports with the file's path.
      const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path();
      walk(doc, std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  // Keeps the test from passing on nothing, for instance if the fields were renamed and no longer
  // matched.
  EXPECT_GT(checked, 40u);
}

TEST_F(EffectTemplatesTest, TheTrueshotAuraAndItsInstanceLoadAsTheirKinds) {
  engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Aura(0));
  ASSERT_NE(prefab, nullptr);
  auto* aura = prefab->GetComponent<TrueshotAura>();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->id, 0);
  EXPECT_EQ(aura->myLayer, 12);  // meets towers only
  ASSERT_TRUE(aura->myCollider);
  // The collider has to sit on the aura's root object, not on a child.
  EXPECT_EQ(&aura->myCollider->gameObject(), prefab);
  // The aura stores the template path of its instance, so the link between the two is followed
  // here as the data states it.
  engine::GameObject* instance = engine().templates().Load(aura->myAuraInstance);
  ASSERT_NE(instance, nullptr);
  auto* shape = instance->GetComponent<TrueshotAuraInstance>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(aura->InstanceId(), shape->id);
  // The id must lie inside the range of queues, or the instance would be destroyed at its end and
  // not parked for reuse.
  EXPECT_TRUE(shape->id >= 0 && shape->id < EffectSpawner::kQueueCount);
  // Sharing an id with a listed effect would mix two classes in one queue, and a caller could be
  // handed the wrong one.
  EXPECT_EQ(Expected().count(shape->id), 0u);  // its queue is its own
  EXPECT_TRUE(shape->isStackable);
  if (auto* anim = shape->myAnim.Get()) ExpectController(*anim, K<TrueshotAuraInstance>("TrueshotAuraInstance"), "instance");
  EXPECT_EQ(DataProblems(), std::vector<std::string>{});
}

}  // namespace
