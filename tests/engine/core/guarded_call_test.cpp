// The one guarded call: whatever user code throws becomes one Exception line
// naming the call site, and the caller goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GuardedCall.h"

namespace {

struct Case {
  const char* name;
  std::function<void()> call;
  const char* subject;
  // Expected result of the guarded call: true when the callable finishes, false when it throws.
  bool returns;
  std::vector<std::string> lines;
};

TEST(GuardedCallTest, ReportsWhatUserCodeThrowsAndGoesOn) {
  // An empty subject drops the quoted name and its colon, leaving "[Update] bad". A thrown int
  // carries no message, so fixed text stands in.
  const Case cases[] = {
      {"returns", [] {}, "unit", true, {}},
      {"std exception", [] { throw std::runtime_error("boom"); }, "unit", false, {"[Update] \"unit\": boom"}},
      {"no subject", [] { throw std::logic_error("bad"); }, "", false, {"[Update] bad"}},
      {"not an exception", [] { throw 42; }, "unit", false, {"[Update] \"unit\": unknown exception"}},
  };
  for (const Case& c : cases) {
    engine::Logger log;
    std::vector<std::string> lines;
    // The sink runs for each line logged, so the level is checked there and the text kept for
    // comparison. A call that returns normally must leave the list empty.
    log.AddSink([&](const engine::LogLine& line) {
      EXPECT_EQ(line.level, engine::LogLevel::Exception) << c.name;
      lines.push_back(line.text);
    });
    EXPECT_EQ(engine::GuardedCall(log, "Update", c.subject, c.call), c.returns) << c.name;
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// Here a callable takes the place of the logger and receives the bare message, without call site
// or subject.
TEST(GuardedCallTest, HandsTheMessageToAReporterOfItsOwn) {
  std::vector<std::string> seen;
  auto report = [&](std::string_view what) { seen.emplace_back(what); };
  EXPECT_FALSE(engine::GuardedCall(report, [] { throw std::runtime_error("first"); }));
  // A string literal is thrown as const char*, not as a std::exception, so its text is not
  // reported.
  EXPECT_FALSE(engine::GuardedCall(report, [] { throw "text"; }));
  EXPECT_TRUE(engine::GuardedCall(report, [] {}));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "unknown exception"}));
}

}  // namespace
