// The scripted player's strategy file: defaults under each map's entry, the
// shipped file read whole, and broken files refused with a reason.
#include <gtest/gtest.h>

#include "app/playthrough/Strategy.h"

namespace {

using Playthrough::Strategy;

// Three maps show the layering: map 3 has no entry and takes the defaults, map 5 replaces only
// kinds and keeps core 6, and map 7 leaves kinds at "0002" while changing other settings.
TEST(StrategyTest, AMapEntryChangesOnlyWhatItNamesOverTheDefaults) {
  std::string error;
  const auto s = Strategy::Parse(R"({"research": [2, 0], "researchWhole": true, "heroes": [3, 0], "team": 2, "buyLevels": false,
    "defaults": {"kinds": "0002", "core": 6},
    "maps": [{"map": 5, "kinds": "0000"}, {"map": 7, "callEarly": false, "maxTowers": 4, "powerUps": true}]})",
                                 error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->research, (std::vector<int>{2, 0}));
  EXPECT_TRUE(s->researchWhole);
  EXPECT_EQ(s->heroes, (std::vector<int>{3, 0}));
  EXPECT_EQ(s->team, 2);
  EXPECT_FALSE(s->buyLevels);
  const auto plain = s->For(3), five = s->For(5), seven = s->For(7);
  EXPECT_EQ(plain.kinds, "0002");
  EXPECT_EQ(plain.core, 6);
  // The defaults block does not name callEarly, so this true comes from the built-in plan.
  EXPECT_TRUE(plain.callEarly);
  EXPECT_EQ(five.kinds, "0000");
  EXPECT_EQ(five.core, 6);
  EXPECT_EQ(seven.kinds, "0002");
  EXPECT_FALSE(seven.callEarly);
  EXPECT_EQ(seven.maxTowers, 4);
  EXPECT_TRUE(seven.powerUps);
  // Map 7 turned this on; the check proves that its entry does not leak into other maps.
  EXPECT_FALSE(plain.powerUps);
}

TEST(StrategyTest, AnEmptyFileKeepsTheBuiltInPlan) {
  std::string error;
  const auto s = Strategy::Parse("{}", error);
  ASSERT_TRUE(s) << error;
  // Comparing with a default-constructed plan, not with literals, keeps the test valid when the
  // built-in values change.
  const Playthrough::BattlePlan built;
  EXPECT_EQ(s->For(0).kinds, built.kinds);
  EXPECT_EQ(s->For(0).core, built.core);
  EXPECT_TRUE(s->For(0).defend);
}

// Guards the real data file against edits the parser would refuse, and against an empty hero list.
TEST(StrategyTest, TheShippedFileReads) {
  std::string error;
  const auto s = Strategy::Load(std::filesystem::path(TD_DATA_DIR) / "playthrough" / "campaign.json", error);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->heroes.empty());
}

// Each text breaks a single rule, such as map 3 listed twice or the number 1 where researchWhole
// needs a boolean. Only a fragment of the reason is matched, so the rest of the message may be
// reworded.
TEST(StrategyTest, BrokenFilesAreRefusedWithTheirReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{", "parse"},
      {R"({"defaults": {"kinds": "0192"}})", "kinds"},
      {R"({"defaults": {"kinds": ""}})", "kinds"},
      {R"({"maps": [{"kinds": "0"}]})", "map number"},
      {R"({"maps": [{"map": 3}, {"map": 3}]})", "twice"},
      {R"({"maps": [{"map": 3, "core": -1}]})", "core"},
      {R"({"maps": [{"map": 3, "core": "many"}]})", "core"},
      {R"({"research": [0, 7]})", "research"},
      {R"({"heroes": [12]})", "heroes"},
      {R"({"team": 9})", "team"},
      {R"({"researchWhole": 1})", "researchWhole"},
  };
  for (const auto& c : cases) {
    // A fresh string per case, so an earlier reason cannot satisfy a later check.
    std::string error;
    EXPECT_FALSE(Strategy::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
  // A file that cannot be opened fails before any parsing and has its own reason.
  std::string error;
  EXPECT_FALSE(Strategy::Load("/nonexistent/campaign.json", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
