/*
 * Checks that log lines reach the bound engine just while the switch is on, and that a singleton
 * keeps its state until it is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/Singleton.h"

namespace {

struct Counter : Singleton<Counter> {
  int value = 0;
};

}  // namespace

TEST(LogTest, WritesToTheBoundEngineOnlyWhileSwitchedOn) {
  std::vector<engine::LogLine> lines;
  engine::Engine e;
  e.log().AddSink([&](const engine::LogLine& l) { lines.push_back(l); });
  GameEngineBinding bind(e);
  Log::IsTest = true;
  Log::Error("[Test] shown");
  Log::IsTest = false;
  Log::Error("[Test] hidden");
  // The switch is static and outlives this test, so it is turned back on before an assertion can
  // return early.
  Log::IsTest = true;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "[Test] shown");
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
}

TEST(SingletonTest, InstanceIsSharedUntilReset) {
  Counter& a = Counter::Instance();
  a.value = 5;
  EXPECT_EQ(&Counter::Instance(), &a);
  // The next Instance call builds a new object, so the reference a must not be used after this.
  Counter::Reset();
  EXPECT_EQ(Counter::Instance().value, 0);
}
