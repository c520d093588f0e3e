// Reading animator controllers: the format, its shorthands, and what bad input
// gives (logged, skipped piece by piece).
#include "AnimFixture.h"

#include "engine/anim/AnimatorController.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace animtest;
using engine::AnimatorConditionOp;
using engine::AnimatorController;
using engine::AnimatorParameterType;

namespace {

// Parse() hands JSON text straight to the parser under the fixed path "anims/test", so no file or
// cache takes part, while system().LoadController() goes through both. Tests that run a table of
// inputs clear lines_ before a case, because Errors() counts what has been captured since the last
// clear.
class ControllerTest : public AnimTest {
 protected:
  std::shared_ptr<const AnimatorController> Parse(std::string_view json) {
    return AnimatorController::Parse(json, "anims/test", engine_.log());
  }
  // Warnings are left out of this count, so a test that expects one has to ask LinesAtLeast for
  // the lower level itself.
  size_t Errors() const { return LinesAtLeast(engine::LogLevel::Error).size(); }
};

TEST_F(ControllerTest, ExampleUnitFileReadsIntoStatesParametersAndTransitions) {
  auto c = system().LoadController("example_unit");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Errors(), 0u);
  // The comparison is between pointers: a second load has to return the same shared controller,
  // not an equal one parsed again.
  EXPECT_EQ(system().LoadController("example_unit"), c) << "cached by path";

  // The checks below pick states by index, so they depend on the order of the states in the
  // example_unit data as well as on their number.
  ASSERT_EQ(c->states().size(), 3u);
  const auto& walk = c->states()[0];
  EXPECT_EQ(walk.name, "walk");
  EXPECT_EQ(walk.tagHash, engine::AnimatorHash("move"));
  EXPECT_TRUE(walk.loop);
  // A state refers to its speed parameter by index into parameters(), the same number
  // FindParameter gives for the name's hash.
  EXPECT_EQ(walk.speedParameter, c->FindParameter(engine::AnimatorHash("move_speed")));
  ASSERT_EQ(walk.events.size(), 2u);
  EXPECT_EQ(walk.events[1].arg.Int(), 1);
  EXPECT_FLOAT_EQ(c->states()[2].events[0].time, 1.0f) << "\"at\" is normalised";

  ASSERT_EQ(c->parameters().size(), 4u);
  EXPECT_EQ(c->parameters()[0].type, AnimatorParameterType::Trigger);
  EXPECT_EQ(c->parameters()[2].type, AnimatorParameterType::Float);
  EXPECT_FLOAT_EQ(c->parameters()[2].defaultValue.f, 1.0f);

  ASSERT_EQ(c->anyStateTransitions().size(), 1u);
  EXPECT_FALSE(c->anyStateTransitions()[0].canTransitionToSelf);
  const auto& attack = c->states()[1];
  ASSERT_EQ(attack.transitions.size(), 1u);
  EXPECT_TRUE(attack.transitions[0].hasExitTime) << "\"then\" is an exit-time transition";
  EXPECT_FLOAT_EQ(attack.transitions[0].exitTime, 1.0f);
}

TEST_F(ControllerTest, ParameterTypesComeFromNamesOrDefaultValues) {
  // A string names the type and leaves the default at zero, while a literal supplies both. The way
  // a number is written matters: 2.5 makes a Float and 3 makes an Int, which is why the float
  // parameters elsewhere in these tests are written 0.0 and not 0.
  auto c = Parse(R"({ "parameters": { "t": "trigger", "b": "bool", "f": "float", "i": "int",
                                      "bt": true, "fd": 2.5, "id": 3 },
                      "states": [ { "name": "s" } ] })");
  ASSERT_NE(c, nullptr);
  // The two default fields are independent, so a row states both. For "fd" f is 2.5 and i stays 0;
  // a Bool keeps its default in i, so "bt": true is expected as 1.
  struct Case {
    const char* name;
    AnimatorParameterType type;
    float f;
    int i;
  } cases[] = {{"t", AnimatorParameterType::Trigger, 0, 0}, {"b", AnimatorParameterType::Bool, 0, 0},
               {"f", AnimatorParameterType::Float, 0, 0},   {"i", AnimatorParameterType::Int, 0, 0},
               {"bt", AnimatorParameterType::Bool, 0, 1},   {"fd", AnimatorParameterType::Float, 2.5f, 0},
               {"id", AnimatorParameterType::Int, 0, 3}};
  for (const Case& k : cases) {
    int index = c->FindParameter(engine::AnimatorHash(k.name));
    // This has to be an ASSERT: a negative index would otherwise go on to subscript parameters()
    // below.
    ASSERT_GE(index, 0) << k.name;
    const auto& p = c->parameters()[index];
    EXPECT_EQ(p.type, k.type) << k.name;
    EXPECT_FLOAT_EQ(p.defaultValue.f, k.f) << k.name;
    EXPECT_EQ(p.defaultValue.i, k.i) << k.name;
  }
}

TEST_F(ControllerTest, ConditionsParseIntoOperatorsAndThresholds) {
  // The strings cover the bare name, the negated name, comparison with a bool word, and comparison
  // with a number. Their order matters, since the expected values below are matched to them by
  // position.
  auto c = Parse(R"({ "parameters": { "t": "trigger", "b": false, "f": 0.0, "i": 0 },
    "states": [ { "name": "a" }, { "name": "b" } ],
    "transitions": [ { "from": "a", "to": "b",
      "when": ["t", "b", "!b", "b == false", "b != false", "f > 0.5", "f < -1.25",
               "i == 3", "i != -2", "i > 1", "i < 7"] } ] })");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Errors(), 0u);
  using Op = AnimatorConditionOp;
  // The parameter's type decides which threshold is filled, not the operator. "f > 0.5" and "i >
  // 1" both become Greater, the first with threshold 0.5 and intThreshold 0, the second with 0 and
  // 1. Bool comparisons fold into If and IfNot with no threshold: "b == false" is IfNot and "b !=
  // false" is If.
  struct Want {
    Op op;
    float f;
    int i;
  } want[] = {{Op::If, 0, 0},        {Op::If, 0, 0},        {Op::IfNot, 0, 0},    {Op::IfNot, 0, 0},
              {Op::If, 0, 0},        {Op::Greater, 0.5f, 0}, {Op::Less, -1.25f, 0}, {Op::Equals, 0, 3},
              {Op::NotEqual, 0, -2}, {Op::Greater, 0, 1},   {Op::Less, 0, 7}};
  const auto& conditions = c->states()[0].transitions.at(0).conditions;
  // The size is asserted before the loop because the loop indexes want by the position of the
  // parsed condition; an extra condition would read past its end.
  ASSERT_EQ(conditions.size(), std::size(want));
  for (size_t i = 0; i < conditions.size(); ++i) {
    EXPECT_EQ(conditions[i].op, want[i].op) << i;
    EXPECT_FLOAT_EQ(conditions[i].threshold, want[i].f) << i;
    EXPECT_EQ(conditions[i].intThreshold, want[i].i) << i;
  }
}

TEST_F(ControllerTest, BadPiecesAreLoggedAndSkippedWhileTheRestLoads) {
  // A bad condition costs its whole transition, as the rows expecting 0 transitions show, and it
  // is logged once: the loss of the condition is not reported again as a transition with no way to
  // fire. A bad "then" or "speedParam" leaves its state in place, whereas a nameless or duplicate
  // state is dropped.
  struct Case {
    const char* what;
    const char* json;
    size_t states;
    size_t transitions;  // of state "a" plus any-state ones
  } cases[] = {
      {"unknown target", R"({"states":[{"name":"a"}],"transitions":[{"from":"a","to":"zz","exitTime":1}]})", 1, 0},
      {"unknown parameter", R"({"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b","when":["x"]}]})", 2, 0},
      {"float equality", R"({"parameters":{"f":0.0},"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b","when":["f == 1"]}]})", 2, 0},
      {"negated trigger", R"({"parameters":{"t":"trigger"},"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"any","to":"b","when":["!t"]}]})", 2, 0},
      {"int with junk", R"({"parameters":{"i":0},"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b","when":["i == 3x"]}]})", 2, 0},
      {"no way to fire", R"({"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b"}]})", 2, 0},
      {"duplicate state", R"({"states":[{"name":"a"},{"name":"a","length":3}]})", 1, 0},
      {"nameless state", R"({"states":[{"length":2},{"name":"a"}]})", 1, 0},
      {"bad then", R"({"states":[{"name":"a","then":"nowhere"}]})", 1, 0},
      {"bad parameter", R"({"parameters":{"p":"vector"},"states":[{"name":"a"}]})", 1, 0},
      {"speedParam not float", R"({"parameters":{"i":0},"states":[{"name":"a","speedParam":"i"}]})", 1, 0},
  };
  for (const Case& k : cases) {
    lines_.clear();
    auto c = Parse(k.json);
    ASSERT_NE(c, nullptr) << k.what;
    EXPECT_EQ(Errors(), 1u) << k.what;
    EXPECT_EQ(c->states().size(), k.states) << k.what;
    // The two lists are added up because the target depends on "from": the "negated trigger" row
    // uses "any", which would land in anyStateTransitions() and not in a state's own list.
    EXPECT_EQ(c->states()[0].transitions.size() + c->anyStateTransitions().size(), k.transitions) << k.what;
  }
}

TEST_F(ControllerTest, UnusableFilesGiveNoController) {
  // A controller needs at least one usable state. The fourth text has an entry in "states", but
  // without a name it is skipped, which leaves nothing to build from, just like the empty array
  // before it.
  for (const char* json : {"not json", "[]", R"({"states": []})", R"({"states": [{"tag": "x"}]})",
                           R"({"states": "walk"})"}) {
    lines_.clear();
    EXPECT_EQ(Parse(json), nullptr) << json;
    // A lower bound, because the number of messages may differ between these inputs; what matters
    // is that a null result comes with an explanation in the log.
    EXPECT_GE(Errors(), 1u) << json;
  }
  lines_.clear();
  EXPECT_EQ(system().LoadController("no_such_controller"), nullptr);
  // The failure is remembered too: the second call gives null again without adding a second error.
  EXPECT_EQ(system().LoadController("no_such_controller"), nullptr);
  EXPECT_EQ(Errors(), 1u) << "a missing file is reported once";
}

TEST_F(ControllerTest, MembersOfTheWrongTypeOrBeyondTheirRangeAreRefusedWithoutThrowing) {
  // The state count tells how much is lost. A row with a bad state "a" beside a good "b" expects
  // 1, so "a" is dropped; a row with "a" alone that still expects 1 loses just the bad member,
  // parameter or event. Limits can be tighter than the storage type: a length of 1e-30 and a speed
  // of 1e20 both fit in a float and are refused all the same.
  struct Case {
    const char* what;
    const char* json;
    size_t states;  // null controller when 0
  } cases[] = {
      {"loop not a flag", R"({"states":[{"name":"k","loop":[]}]})", 0},
      {"self not a flag", R"({"parameters":{"t":"trigger"},"states":[{"name":"a"},{"name":"b"}],
          "transitions":[{"from":"any","to":"b","when":["t"],"self":"no"}]})", 2},
      {"tag not a text", R"({"states":[{"name":"a","tag":3}]})", 1},
      {"length not a number", R"({"states":[{"name":"a","length":"long"},{"name":"b"}]})", 1},
      {"tiny length", R"({"states":[{"name":"a","length":1e-30,"loop":true},{"name":"b"}]})", 1},
      {"huge length", R"({"states":[{"name":"a","length":1e300},{"name":"b"}]})", 1},
      {"huge speed", R"({"states":[{"name":"a","speed":1e20,"loop":true},{"name":"b"}]})", 1},
      {"huge negative speed", R"({"states":[{"name":"a","speed":-1e300},{"name":"b"}]})", 1},
      {"float default beyond float", R"({"parameters":{"f":1e300},"states":[{"name":"a"}]})", 1},
      {"int default beyond int", R"({"parameters":{"i":99999999999},"states":[{"name":"a"}]})", 1},
      {"huge exit time", R"({"states":[{"name":"a"},{"name":"b"}],"transitions":[{"from":"a","to":"b","exitTime":1e300}]})", 2},
      {"huge event argument", R"({"states":[{"name":"a","events":[{"time":0.5,"name":"e","arg":1e300}]}]})", 1},
      {"default not a text", R"({"states":[{"name":"a"}],"default":7})", 1},
  };
  for (const Case& k : cases) {
    lines_.clear();
    // Declared outside the macro, since ASSERT_NO_THROW runs its statement in a block of its own
    // and a variable declared there would be gone afterwards.
    std::shared_ptr<const AnimatorController> c;
    ASSERT_NO_THROW(c = Parse(k.json)) << k.what;
    if (k.states == 0) {
      EXPECT_EQ(c, nullptr) << k.what;
      EXPECT_GE(Errors(), 1u) << k.what;
      continue;
    }
    ASSERT_NE(c, nullptr) << k.what;
    EXPECT_EQ(Errors(), 1u) << k.what;
    EXPECT_EQ(c->states().size(), k.states) << k.what;
    // For the "self" and "exitTime" rows this shows that the transition is refused as a whole, not
    // kept with a default in place of the bad member.
    EXPECT_TRUE(c->anyStateTransitions().empty() && c->states()[0].transitions.empty()) << k.what;
  }
}

TEST_F(ControllerTest, ARefusedFileIsLoggedOnceAndEveryAnimatorGetsNoController) {
  // The process id keeps test processes running side by side from sharing, and deleting, one
  // another's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("anim_refused_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "anims");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the engine looks for it.
  std::ofstream(root / "anims" / "bad.json") << R"({"states":[{"name":"k","loop":[]}]})";
  engine::EngineConfig config = MakeConfig();
  config.dataRoot = root.string();
  engine::Engine engine(config);
  std::vector<std::string> errors;
  // This engine is separate from the fixture's engine_, so its errors are gathered by a sink of
  // its own and not through Errors().
  engine.log().AddSink([&](const engine::LogLine& l) {
    if (l.level >= engine::LogLevel::Error) errors.push_back(l.text);
  });
  size_t firstLoad = 0;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& o = engine.CreateObject("unit" + std::to_string(i));
    engine::Animator& a = o.AddComponent<engine::Animator>();
    a.SetControllerPath("bad");
    EXPECT_EQ(a.runtimeAnimatorController(), nullptr);
    // The first refusal may write more than one line, so its count is taken as the baseline; the
    // two later animators must leave it unchanged.
    if (i == 0) firstLoad = errors.size();
  }
  // Removed before the assertions, because a failing ASSERT returns from the test and would leave
  // the folder behind.
  std::filesystem::remove_all(root);
  ASSERT_GE(firstLoad, 1u);
  EXPECT_EQ(errors.size(), firstLoad) << "later animators reuse the cached refusal";
  EXPECT_NE(errors[0].find("anims/bad"), std::string::npos) << errors[0];
}

TEST_F(ControllerTest, EventsAreSortedAndClampedIntoTheClip) {
  // "time" is in seconds and "at" is a fraction of the length: with length 2, "at" 0.25 becomes
  // 0.5 s. The event at 9 s is pulled back to the clip's end at 2 s, and the one without a time is
  // dropped, so five entries give four events.
  auto c = Parse(R"({"states":[{"name":"a","length":2,"events":[
      {"time":1.5,"name":"late"},{"at":0.25,"name":"early","arg":"x"},{"time":9,"name":"past"},
      {"time":1.5,"name":"late2","arg":2.5},{"name":"timeless"}]}]})");
  ASSERT_NE(c, nullptr);
  const auto& events = c->states()[0].events;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "early");
  EXPECT_FLOAT_EQ(events[0].time, 0.5f);
  EXPECT_EQ(events[0].arg.String(), "x");
  EXPECT_EQ(events[1].name, "late");
  EXPECT_EQ(events[2].name, "late2") << "equal times keep file order";
  EXPECT_FLOAT_EQ(events[2].arg.Float(), 2.5f);
  EXPECT_EQ(events[3].name, "past");
  EXPECT_FLOAT_EQ(events[3].time, 2.0f);
  EXPECT_EQ(events[3].message, engine::MessageId("past"));
  EXPECT_EQ(Errors(), 1u) << "the event without a time";
  // LinesAtLeast includes higher levels, so the 2 is made up of the error counted above and one
  // warning.
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning).size(), 2u) << "the clamped one warns";
}

TEST_F(ControllerTest, HashesAreStableAndEmptyIsZero) {
  static_assert(engine::AnimatorHash("") == 0);
  // Being static_asserts, these checks also require the hash functions to be usable in constant
  // expressions.
  static_assert(engine::Animator::StringToHash("idle") == engine::AnimatorHash("idle"));
  // The value is above the largest int, so the hash comes out negative here. A negative hash is
  // therefore an ordinary one and cannot be used to mean "none".
  EXPECT_EQ(engine::AnimatorHash("a"), static_cast<int>(0xe40c292cu));  // FNV-1a of "a"
  EXPECT_NE(engine::AnimatorHash("move"), engine::AnimatorHash("move_up"));
}

}  // namespace
