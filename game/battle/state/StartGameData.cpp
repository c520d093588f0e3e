/*
 * Writes the player's choices into the static record that the next battle reads, and logs each one
 * in readable form. The Choose methods store first and log after; Reset assigns the defaults
 * directly and logs nothing.
 */
#include "game/battle/state/StartGameData.h"

#include <array>
#include <string>

#include "game/foundation/Log.h"

namespace Gameplay {

namespace {
// These names are found by enum value, so their order must follow GameMode and DifficultyType; a
// new enum value needs its name at the same position.
constexpr std::array<std::string_view, 7> kModes = {"CAMPAIGN",   "TOURNAMENT", "PvP", "HERO_TRIAL",
                                                    "HERO_DEFENSE", "CHALLENGE", "NONE"};
constexpr std::array<std::string_view, 3> kDifficulties = {"NORMAL", "NIGHTMARE", "HELL"};
constexpr std::array<std::string_view, 11> kHeroes = {"Jarvan", "Galio",   "Arryn", "Wukong", "Zelos", "Miria",
                                                      "Thraldin", "Leon", "Aarendel", "Lyna", "None"};

template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, int value) {
  // Out-of-range values give "?", so logging an unknown id can't read past the table.
  return value >= 0 && value < static_cast<int>(N) ? names[static_cast<size_t>(value)] : std::string_view("?");
}
}  // namespace

std::string_view GameModeName(GameMode mode) { return NameOf(kModes, static_cast<int>(mode)); }
std::string_view DifficultyName(DifficultyType difficulty) { return NameOf(kDifficulties, static_cast<int>(difficulty)); }

void StartGameData::ChooseMap(int mapId) {
  mapId_ = mapId;
  // This overwrites an earlier wave table choice, so a map that borrows another table needs
  // ChooseMapData after ChooseMap.
  mapDataId_ = mapId;
  Log::Info("Selected map: " + std::to_string(mapId));
}

void StartGameData::ChooseMapData(int mapDataId) {
  mapDataId_ = mapDataId;
  Log::Info("Selected map data: " + std::to_string(mapDataId));
}

void StartGameData::ChooseDifficulty(DifficultyType difficulty) {
  difficulty_ = difficulty;
  Log::Info("Selected difficulty: " + std::string(DifficultyName(difficulty)));
}

void StartGameData::ChooseMode(GameMode mode) {
  mode_ = mode;
  Log::Info("Selected mode: " + std::string(GameModeName(mode)));
}

void StartGameData::ChooseHeroes(const std::vector<int>* heroes) {
  if (!heroes) {
    Log::Warning("Selected heroes is null");
    return;
  }
  // The list is copied, so the caller may change or free its own afterwards. Heroes {3, 12} are
  // stored as given and logged as "Wukong, ?, ".
  heroes_ = *heroes;
  std::string line = "Selected heroes: ";
  for (int id : heroes_) line += std::string(NameOf(kHeroes, id)) + ", ";
  Log::Info(line);
}

void StartGameData::ChooseNumberItem(int quantity) {
  numberItem_ = quantity;
  Log::Info("Selected items: " + std::to_string(numberItem_));
}

void StartGameData::Reset() {
  mapId_ = 0;
  difficulty_ = DifficultyType::NORMAL;
  mode_ = GameMode::CAMPAIGN;
  // Reset leaves one hero, id 0, whereas the list is empty at program start until something fills
  // it.
  heroes_ = {0};
  numberItem_ = 1000;
}

}  // namespace Gameplay
