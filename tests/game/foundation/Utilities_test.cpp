/*
 * Checks the small helpers that the game code leans on: random draws, range and map tests, text
 * formatting, list splitting, scene object helpers, shared waits and device set-up. Most tests run
 * a table of cases through one function, with SCOPED_TRACE naming the failing row. Pure functions
 * use plain TEST, while those that log or touch the engine use a fixture derived from
 * FoundationFixture. Some helpers keep static state, such as the random seed and the device flags,
 * so the tests set it before they rely on it.
 */
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "game/foundation/platform/DeviceUtils.h"
#include "game/foundation/GameObjectUtils.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/text/StringUtils.h"
#include "game/foundation/events/WaitUtils.h"

namespace {

using engine::Vec3;

TEST(RandomUtilsTest, WholeNumbersExcludeTheUpperBound) {
  RandomUtils::Seed(7);
  struct Case {
    int min, max, only;
  };
  // Each row can give only one value. An empty range (5, 5) or a reversed one (5, 3) gives the
  // lower bound argument, 5, and (-2, -1) leaves only -2 because -1 is excluded.
  for (Case c : {Case{0, 1, 0}, Case{5, 5, 5}, Case{5, 3, 5}, Case{-2, -1, -2}}) {
    SCOPED_TRACE(c.min);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtils::Range(c.min, c.max), c.only);
  }
  std::set<int> seen;
  // With 2000 draws over four values each is sure to appear in practice, while 3, the upper bound,
  // must not.
  for (int i = 0; i < 2000; ++i) seen.insert(RandomUtils::Range(-1, 3));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
}

TEST(RandomUtilsTest, FractionsStayInTheRangeAndRepeatWithTheSeed) {
  RandomUtils::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 1000; ++i) {
    float v = RandomUtils::Range(2.0f, 3.0f);
    EXPECT_GE(v, 2.0f);
    EXPECT_LT(v, 3.0f);
    first.push_back(v);
  }
  // The float form treats empty and reversed ranges the same way, returning the first argument.
  EXPECT_EQ(RandomUtils::Range(4.0f, 4.0f), 4.0f);
  EXPECT_EQ(RandomUtils::Range(4.0f, 1.0f), 4.0f);
  // Seeding again restarts the sequence, so the two draws just above don't shift the comparison.
  RandomUtils::Seed(42);
  for (float v : first) EXPECT_EQ(RandomUtils::Range(2.0f, 3.0f), v);
}

TEST(RandomUtilsTest, EnumValuesSkipNoneAndRandom) {
  enum class Kind { Power, Random, Guard, NONE, Speed };
  // The names must stand in the order of the enumerators, because a drawn position becomes the
  // value: position 2 is Guard.
  constexpr std::array<std::string_view, 5> names = {"Power", "Random", "Guard", "NONE", "Speed"};
  RandomUtils::Seed(3);
  std::set<Kind> seen;
  for (int i = 0; i < 500; ++i) seen.insert(RandomUtils::RandomEnumValue<Kind>(names));
  EXPECT_EQ(seen, (std::set<Kind>{Kind::Power, Kind::Guard, Kind::Speed}));
  // With each name skipped there is nothing to draw, and the result falls back to the enumerator
  // with value 0, here Power. "None" is skipped as well as "NONE".
  constexpr std::array<std::string_view, 1> onlyNone = {"None"};
  EXPECT_EQ(RandomUtils::RandomEnumValue<Kind>(onlyNone), Kind::Power);
}

TEST(MathUtilsTest, RangeTests) {
  struct Case {
    const char* name;
    Vec3 a, b;
    float range;
    bool smaller, inCircle;
  };
  // The comparison is strict: (3, 4) lies exactly 5 away and fails a range of 5. In the depth row
  // the 3-D distance is about 10.05, over 2, but the circle test ignores z and sees 1.
  const Case cases[] = {
      {"inside", {0, 0, 0}, {1, 1, 0}, 2, true, true},
      {"exactly on the range is outside", {0, 0, 0}, {3, 4, 0}, 5, false, false},
      {"depth counts in 3-D only", {0, 0, 0}, {1, 0, 10}, 2, false, true},
      {"a range of 0 is never met", {1, 1, 1}, {1, 1, 1}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MathUtils::IsSmallerThanRange(c.a, c.b, c.range), c.smaller);
    EXPECT_EQ(MathUtils::IsInCircleRange(c.a, c.b, c.range), c.inCircle);
  }
}

TEST(MathUtilsTest, MapLimits) {
  struct Case {
    Vec3 p;
    float w, h;
    bool outside;
  };
  // A width or height of 0 turns the check off, so (100, 100) passes. Otherwise the point may
  // reach the limit on either side: (5, 5) is still inside, while -6 and 5.5 are out.
  const Case cases[] = {{{100, 100}, 0, 5, false}, {{100, 100}, 5, 0, false}, {{4, -4}, 5, 5, false},
                        {{-6, 0}, 5, 5, true},     {{0, 5.5f}, 5, 5, true},    {{5, 5}, 5, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(MathUtils::CheckLimitPositionMap(c.p, c.w, c.h), c.outside);
}

TEST(MathUtilsTest, FastTrigonometryIsCloseToTheRealOne) {
  EXPECT_NEAR(MathUtils::FastSin(0), 0, 1e-6);
  EXPECT_NEAR(MathUtils::FastSin(MathUtils::HALF_PI), 1, 0.001);
  EXPECT_NEAR(MathUtils::FastCos(0), 1, 0.001);
  // Sweeps two full turns, negative angles included, so the wrapping of angles is tested too.
  // ASSERT stops at the first bad angle instead of reporting hundreds.
  for (float a = -MathUtils::DOUBLE_PI; a <= MathUtils::DOUBLE_PI; a += 0.01f) {
    SCOPED_TRACE(a);
    ASSERT_NEAR(MathUtils::FastSin(a), std::sin(a), 0.0015);
    ASSERT_NEAR(MathUtils::FastCos(a), std::cos(a), 0.0015);
  }
}

class GlobalFunctionTest : public FoundationFixture {};

TEST_F(GlobalFunctionTest, FormatNeverThrows) {
  EXPECT_EQ(GlobalFunction::Format("{0} of {1}", {3, 5}), "3 of 5");
  // With an argument missing, the format string comes back unchanged, and the failure shows only
  // in the log, as one error line and one exception line.
  EXPECT_EQ(GlobalFunction::Format("{0} of {1}", {3}), "{0} of {1}");
  EXPECT_TRUE(HasLine(engine::LogLevel::Error, "[String] Format string error:{0} of {1}"));
  EXPECT_EQ(CountLines(engine::LogLevel::Exception, "[String] "), 1);
}

TEST_F(GlobalFunctionTest, VersionTextFollowsTheIdentifier) {
  EXPECT_EQ(GlobalFunction::GetVersionText(), "FREE VERSION");
  // The text is worked out on each call, so a changed identifier takes effect at once.
  engine().app().identifier = GlobalFunction::PremiumIdentifier;
  EXPECT_EQ(GlobalFunction::GetVersionText(), "PREMIUM VERSION");
}

TEST_F(GlobalFunctionTest, DetailsOfValueLists) {
  const std::map<int, std::vector<float>> table = {
      {0, {10, 20, 30}}, {1, {0.5f, 0.5f, 0.5f, 2}}, {2, {7}}, {3, {1.25f, 2}}, {4, {3, 3}}, {5, {}}};
  struct Case {
    int type, level;
    const char* text;
  };
  // The level counts from 1: level 2 of 10, 20, 30 colours the 20, and levels 0 and 9 colour
  // nothing. Lists that open with equal values shrink to that one value, so type 1 gives "0.5"
  // without its final 2. A single value stays uncoloured; an empty list and an unknown type give
  // "".
  const Case cases[] = {
      {0, 2, "10/<color=red>20</color>/30"}, {0, 0, "10/20/30"}, {0, 9, "10/20/30"},
      {1, 1, "0.5"},                         {2, 1, "7"},        {3, 2, "1.25/<color=red>2</color>"},
      {4, 1, "3"},                           {5, 1, ""},         {6, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(GlobalFunction::GetDetailsFrom(c.type, c.level, &table), c.text);
  }
  EXPECT_EQ(GlobalFunction::GetDetailsFrom(0, 1, nullptr), "");
}

TEST(SplitListTest, GroupsOfAFixedSize) {
  const std::vector<int> seven = {1, 2, 3, 4, 5, 6, 7};
  struct Case {
    const char* name;
    const std::vector<int>* items;
    int size;
    std::optional<int> max;
    std::vector<std::vector<int>> groups;
  };
  const std::vector<int> none;
  // The maximum limits where a group may start, not how many items are taken. With groups of 3 and
  // a maximum of 4, groups start at 0 and 3 and are taken whole, giving six items; the next would
  // start at 6 and is left out. A maximum of 0 rules out even the first start.
  const Case cases[] = {
      {"three, three and one", &seven, 3, std::nullopt, {{1, 2, 3}, {4, 5, 6}, {7}}},
      {"no group starts past the maximum", &seven, 3, 4, {{1, 2, 3}, {4, 5, 6}}},
      {"a maximum of 0 takes nothing", &seven, 3, 0, {}},
      {"not longer than a group", &seven, 10, std::nullopt, {{1, 2, 3, 4, 5, 6, 7}}},
      {"group size 0", &seven, 0, std::nullopt, {}},
      {"empty", &none, 3, std::nullopt, {}},
      {"no sequence", nullptr, 3, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GlobalFunction::SplitList(c.items, c.size, c.max), c.groups);
  }
}

TEST_F(GlobalFunctionTest, ConnectionFollowsReachability) {
  // Mobile data counts as connected just as another network would; only NotReachable means
  // offline.
  engine().app().internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(GlobalFunction::IsConnect());
  engine().app().internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_FALSE(GlobalFunction::IsConnect());
}

TEST(StringUtilsTest, FlattensNestedExceptions) {
  try {
    try {
      throw std::runtime_error("inner");
    } catch (...) {
      // Must be thrown inside the handler, since that is where the current exception, "inner", is
      // attached to the new one.
      std::throw_with_nested(std::logic_error("outer"));
    }
  } catch (const std::exception& e) {
    // Messages run from the outermost exception inwards, each followed by four line breaks, the
    // last one included. The reference and the exception_ptr must give the same text.
    EXPECT_EQ(StringUtils::FlattenException(e), "outer\n\n\n\ninner\n\n\n\n");
    EXPECT_EQ(StringUtils::FlattenException(std::current_exception()), "outer\n\n\n\ninner\n\n\n\n");
  }
  EXPECT_EQ(StringUtils::FlattenException(std::exception_ptr()), "");
}

struct Panel : engine::ComponentT<Panel> {
  void Refresh() {}
};

class StringUtilsComponentTest : public FoundationFixture {};

TEST_F(StringUtilsComponentTest, FlattensListenerLists) {
  auto& panel = engine().CreateObject("CurrencyBar").AddComponent<Panel>();
  MulticastDelegate<> callbacks;
  EXPECT_EQ(StringUtils::FlattenInvocationList(callbacks), "");
  callbacks.Add(Delegate<>(&panel, MethodId::Named("Refresh"), [] {}));
  callbacks.Add(Delegate<>(&panel, &Panel::Refresh));
  // A listener added with a MethodId shows that name, while one made from a bare member pointer
  // shows the general word "method". The separator follows the last entry too.
  EXPECT_EQ(StringUtils::FlattenInvocationList(callbacks), "CurrencyBar.Refresh / CurrencyBar.method / ");
}

class SceneHelpersTest : public FoundationFixture {};

TEST_F(SceneHelpersTest, AddChildrenResetsTheLocalTransformAndDestroyAllChildrenClears) {
  engine::GameObject* prefab = nullptr;
  engine().templates().Register("UI/cell", [&](engine::Engine&, engine::GameObject& root) {
    root.AddComponent<Panel>();
    // The template gets a position, scale and rotation far from the defaults, so that a missing
    // reset would show in the copy.
    root.transform().SetLocalPosition(Vec3{4, 5, 6});
    root.transform().SetLocalScale(3.0f);
    root.transform().SetLocalRotation(45);
  });
  prefab = engine().templates().Load("UI/cell");
  ASSERT_NE(prefab, nullptr);
  auto& list = engine().CreateObject("list");
  list.transform().SetLocalPosition(Vec3{10, 0, 0});

  engine::GameObject& cell = GameObjectUtils::AddChildren(*prefab, list);
  // The component overload copies the whole object and returns the matching component on the copy,
  // so the list gains a second child.
  Panel* second = GameObjectUtils::AddChildren(*prefab->GetComponent<Panel>(), list);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cell.parent(), &list);
  EXPECT_EQ(cell.transform().localPosition(), Vec3{});
  EXPECT_EQ(cell.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(cell.transform().localRotation(), 0);
  EXPECT_EQ(list.childCount(), 2u);

  GameObjectUtils::DestroyAllChildren(list);
  // The children are counted after a step, which gives the destruction time to take effect.
  engine().Step(0.02);
  EXPECT_EQ(list.childCount(), 0u);
}

// `trace` is held by reference, so the caller's vector must outlive the routine. `wait` is taken
// by value, which keeps the shared wait alive in the coroutine while it is suspended.
engine::Routine Pause(std::vector<std::string>& trace, Wait::WaitUtils::SharedWait wait) {
  trace.push_back("before");
  co_await wait;
  trace.push_back("after");
}

TEST_F(SceneHelpersTest, SharedWaitsOnePerDelay) {
  auto half = Wait::WaitUtils::Wait(0.5f);
  // Equal delays share one wait object and different delays do not. Zero and negative delays give
  // an empty pointer, which a routine can still await.
  EXPECT_EQ(half.get(), Wait::WaitUtils::Wait(0.5f).get());
  EXPECT_NE(half.get(), Wait::WaitUtils::Wait(0.25f).get());
  EXPECT_FALSE(Wait::WaitUtils::Wait(0));
  EXPECT_FALSE(Wait::WaitUtils::Wait(-1));

  std::vector<std::string> timed, none;
  engine().routines().Run(Pause(timed, half));
  engine().routines().Run(Pause(none, Wait::WaitUtils::Wait(0)));
  // At 0.2 seconds the empty wait is over but the half-second one is not. Two more steps bring the
  // total to 0.6, past 0.5.
  engine().Step(0.2);
  EXPECT_EQ(none, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(timed, (std::vector<std::string>{"before"}));
  engine().Step(0.2);
  engine().Step(0.2);
  EXPECT_EQ(timed, (std::vector<std::string>{"before", "after"}));
}

class DeviceUtilsTest : public FoundationFixture {
 protected:
  // The flag is static, so it is set again for each test; otherwise the outcome would depend on
  // which test ran first.
  DeviceUtilsTest() { DeviceUtils::isFirstSetup = true; }
};

TEST_F(DeviceUtilsTest, QualityLevelsAndResolution) {
  auto& app = engine().app();
  app.screenWidth = 1280;
  app.screenHeight = 720;
  struct Case {
    int quality;
    int level, width, height;
  };
  // The order of the rows matters. The first three shrink the screen to 960 by 540, three quarters
  // of 1280 by 720, and the last must get the full size back, which works only if sizes come from
  // the stored native ones. An unknown quality such as 7 is treated like 0.
  const Case cases[] = {{1, 1, 960, 540}, {0, 0, 960, 540}, {7, 0, 960, 540}, {2, 1, 1280, 720}};
  for (Case c : cases) {
    SCOPED_TRACE(c.quality);
    // Lines are cleared for each row, so each call has to log its own collection message.
    ClearLines();
    DeviceUtils::SetUpQualityLevel(c.quality);
    EXPECT_EQ(app.qualityLevel, c.level);
    EXPECT_EQ(app.screenWidth, c.width);
    EXPECT_EQ(app.screenHeight, c.height);
    EXPECT_TRUE(HasLine(engine::LogLevel::Info, "Manual run GC"));
  }
  EXPECT_EQ(DeviceUtils::nativeScreenWidth, 1280);
}

TEST_F(DeviceUtilsTest, BatteryBackgroundAndLowEndChecks) {
  DeviceUtils::SetUpBatterySave(true);
  EXPECT_EQ(engine().app().targetFrameRate, 30);
  DeviceUtils::SetUpBatterySave(false);
  EXPECT_EQ(engine().app().targetFrameRate, 50);
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "Set target frame rate to 50"));

  LockScene lock;
  lock.RunInBackground = true;
  LockScene::Instance = &lock;
  DeviceUtils::AutoSetupDevice();
  // `lock` is a local, so the static pointer is reset before it can dangle. AutoSetupDevice has
  // already copied the setting to the engine by then.
  LockScene::Instance = nullptr;
  EXPECT_EQ(engine().app().sleepTimeout, -1);
  EXPECT_TRUE(engine().app().runInBackground);
  EXPECT_EQ(engine().app().vSyncCount, 0);

  DeviceUtils::graphicsMemorySize = 512;
  EXPECT_TRUE(DeviceUtils::IsLowEndDevice());
  // The limit lies above 512 and no higher than 1024, since 1024 already counts as good enough.
  DeviceUtils::graphicsMemorySize = 1024;
  EXPECT_FALSE(DeviceUtils::IsLowEndDevice());
  EXPECT_TRUE(HasLine(engine::LogLevel::Info, "GPU: 1024"));
}

TEST_F(DeviceUtilsTest, NativeHelperAsksTheAndroidAdapter) {
  auto& native = engine().CreateObject("NativeHelper").AddComponent<NativeHelper>();
  ASSERT_EQ(NativeHelper::Instance, &native);
  EXPECT_FALSE(native.CheckFacebookIsPresent());
  // Another package comes first, so the check must search the list and not just look at its first
  // entry.
  native.androidHelper->installedPackages = {"com.example.other", "com.facebook.katana"};
  EXPECT_TRUE(native.CheckFacebookIsPresent());
  native.ShowToast("Saved", true);
  EXPECT_EQ(engine().app().toasts().back(), "Saved");
  EXPECT_EQ(native.androidHelper->lastToastLength, AndroidHelper::longToast);
  // The iOS adapter answers yes without any list of packages being set.
  EXPECT_TRUE(native.iosHelper->CheckFacebookIsPresent());
}

}  // namespace
