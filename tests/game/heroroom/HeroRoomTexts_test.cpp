// Every text the hero room, the level-up popup and the upgrade screen show
// exists in every shipped language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Collects the keys of all .lang files directly in one language's folder into one set, so it does
// not matter which file holds a key. Subfolders are not searched.
std::set<std::string> Keys(const std::filesystem::path& folder) {
  std::set<std::string> keys;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".lang") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      // The key is everything before the first '=', with any spaces kept, so "a=b=c" gives "a".
      // Lines without '=' are dropped, and an empty value still counts as present.
      if (const size_t eq = line.find('='); eq != std::string::npos) keys.insert(line.substr(0, eq));
    }
  }
  return keys;
}

// Lists the fixed keys by hand and builds the numbered ones. A new text on these screens is
// checked only once it is added here.
std::vector<std::string> ScreenKeys() {
  std::vector<std::string> keys = {
      "hero/room_title", "hero/level_up", "hero/max_level", "hero/unlock", "hero/tab_info", "hero/tab_skill",
      "hero/tab_skin", "hero/stat_range", "hero/stat_move", "hero/skill_active", "hero/skill_passive",
      "hero/skill_points", "hero/skill_train", "hero/skill_reset", "hero/skin_take", "hero/skin_select",
      "hero/levelup_title", "hero/levelup_heroes", "hero/levelup_runes", "upgrade/title", "upgrade/tab_tower",
      "upgrade/tab_power", "upgrade/button_upgrade", "upgrade/button_reset", "upgrade/crystal_have",
      "button/btnok", "gameplay/level", "worldmap/unlock", "default/success", "popup/require_uplevelhero",
      "popup/notify_maxlevelhero", "popup/require_unlock_hero", "popup/notify_exist_unlock_hero",
      "popup/require_buy_gem", "popup/require_buy_crystal", "popup/notify_maxlevelskill",
      "popup/notify_require_level", "popup/require_buy_skin", "gameplay/namehp", "gameplay/nameatk",
      "gameplay/namedef", "gameplay/nameresistance", "gameplay/nameatk_speed", "gameplay/namecrit_rate",
      "gameplay/namecrit_damage", "gameplay/namehp_regen", "gameplay/name_lifesteal", "gameplay/respawn_name",
      "gameplay/skill_cooldown_name"};
  for (int line = 0; line < 5; ++line) {
    keys.push_back("upgrade/tower_line_" + std::to_string(line));
    keys.push_back("upgrade/power_line_" + std::to_string(line));
    for (int level = 0; level < 5; ++level) {
      const std::string at = std::to_string(line) + "_" + std::to_string(level);
      for (const char* prefix : {"upgrade/", "power_up_upgrade/"}) {
        keys.push_back(std::string(prefix) + "upgrade_name_" + at);
        keys.push_back(std::string(prefix) + "upgrade_description_" + at);
      }
    }
  }
  for (int hero = 0; hero < 10; ++hero) keys.push_back("hero/hero_name" + std::to_string(hero));
  return keys;
}

// Each folder under texts counts as a language. Missing keys are reported without stopping, so one
// run names them all.
TEST(HeroRoomTextsTest, EveryShippedLanguageHasEveryScreenText) {
  const std::filesystem::path root = std::filesystem::path(TD_DATA_DIR) / "texts";
  int languages = 0;
  for (const auto& language : std::filesystem::directory_iterator(root)) {
    if (!language.is_directory()) continue;
    ++languages;
    const std::set<std::string> keys = Keys(language.path());
    for (const std::string& key : ScreenKeys())
      EXPECT_TRUE(keys.count(key)) << key << " is missing in " << language.path().filename();
  }
  // With no language folder the loop would check nothing and pass.
  EXPECT_GE(languages, 1);
}

}  // namespace
