// The campaign's command line: what each option sets, ranges kept, and an
// unknown option named rather than ignored.
#include <gtest/gtest.h>

#include <vector>

#include "app/playthrough/Campaign.h"

namespace {

// Puts the program name and the campaign switch in front, and starts parsing at index 2, just past
// them. "/data" is the root under which the default strategy path is expected.
Playthrough::CampaignOptions Read(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), {"lanedefence", "--campaign"});
  return Playthrough::ReadCampaignOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), 2, "/data",
                                          error);
}

TEST(CampaignOptionsTest, EachOptionSetsItsPartAndMapsStayInTheCampaign) {
  std::string error;
  const auto plain = Read({}, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(plain.firstMap, 0);
  EXPECT_EQ(plain.lastMap, 24);
  EXPECT_TRUE(plain.noDefence);
  EXPECT_FALSE(plain.hard);
  EXPECT_EQ(plain.strategy, std::filesystem::path("/data/playthrough/campaign.json"));

  // The last map is given as 99 to check that it is held at 24. The defence pass takes a value, 0
  // for off, while "--hard" stands alone.
  const auto o = Read({"--first-map", "3", "--last-map", "99", "--no-defence-pass", "0", "--hard", "--heroes", "3,4,5",
                       "--seed", "7", "--strategy", "s.json", "--shots", "out"},
                      error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(o.firstMap, 3);
  EXPECT_EQ(o.lastMap, 24);
  EXPECT_FALSE(o.noDefence);
  EXPECT_TRUE(o.hard);
  EXPECT_EQ(o.heroes, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.strategy, std::filesystem::path("s.json"));
  EXPECT_EQ(o.shots, std::filesystem::path("out"));
}

// The error is cleared between cases, so each check sees only the message of its own call.
TEST(CampaignOptionsTest, AnUnknownOrIncompleteOptionIsNamed) {
  std::string error;
  Read({"--fast"}, error);
  EXPECT_NE(error.find("--fast"), std::string::npos);
  error.clear();
  Read({"--seed"}, error);  // its value is missing
  EXPECT_NE(error.find("--seed"), std::string::npos);
  error.clear();
  // Both numbers are valid alone; the range is refused because it runs backwards, and the message
  // must name the first-map option.
  Read({"--first-map", "9", "--last-map", "4"}, error);
  EXPECT_NE(error.find("--first-map"), std::string::npos);
}

}  // namespace
