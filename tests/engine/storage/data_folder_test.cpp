/*
 * Checks the order in which ResolveDataFolder tries its sources: the configured path,
 * TD_DATA_HOME, XDG_DATA_HOME, HOME, and last the bare application name as a relative path. Empty
 * variables and a relative XDG_DATA_HOME are passed over.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

TEST(DataFolderTest, PicksTheFirstAvailableSource) {
  using Env = std::map<std::string, std::string>;
  struct Case { const char* configured; Env env; const char* expected; };
  const Case cases[] = {
      {"/opt/saves", {{"TD_DATA_HOME", "/td"}, {"HOME", "/home/p"}}, "/opt/saves"},
      {"", {{"TD_DATA_HOME", "/td"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/td"},
      {"", {{"TD_DATA_HOME", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/lanes"},
      {"", {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/lanes"},
      {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/lanes"},
      {"", {}, "lanes"},
  };
  for (const Case& c : cases) {
    // The lookup reads the row's map instead of the process environment. Nullopt stands for an
    // unset variable, which differs from one set to an empty text.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(ResolveDataFolder("lanes", c.configured, lookup), std::filesystem::path(c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace engine
