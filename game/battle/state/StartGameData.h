// The player's choice carried from the menus into the next battle: map, wave
// table, mode, difficulty, heroes and the power-up allowance. One static
// record for the whole application; the world map, hero selection, hero
// trial and tournament screens write it, the battle only reads it.
#pragma once

#include <string_view>
#include <vector>

namespace Gameplay {

enum class GameMode { CAMPAIGN = 0, TOURNAMENT = 1, PvP = 2, HERO_TRIAL = 3, HERO_DEFENSE = 4, CHALLENGE = 5, NONE = 6 };
enum class DifficultyType { NORMAL = 0, NIGHTMARE = 1, HELL = 2 };

std::string_view GameModeName(GameMode mode);
std::string_view DifficultyName(DifficultyType difficulty);

class StartGameData {
 public:
  static int selectedMapId() { return mapId_; }
  static void SetSelectedMapId(int v) { mapId_ = v; }
  static int selectedMapDataId() { return mapDataId_; }
  static void SetSelectedMapDataId(int v) { mapDataId_ = v; }
  static DifficultyType selectedDifficulty() { return difficulty_; }
  static void SetSelectedDifficulty(DifficultyType v) { difficulty_ = v; }
  static GameMode selectedMode() { return mode_; }
  static void SetSelectedMode(GameMode v) { mode_ = v; }
  static std::vector<int>& selectedHeroes() { return heroes_; }
  static int numberItem() { return numberItem_; }
  static void SetNumberItem(int v) { numberItem_ = v; }

  // Setters that log the choice. ChooseMap also points the map data at the map.
  static void ChooseMap(int mapId);
  static void ChooseMapData(int mapDataId);
  static void ChooseDifficulty(DifficultyType difficulty);
  static void ChooseMode(GameMode mode);
  // A missing list is refused with a warning and changes nothing.
  static void ChooseHeroes(const std::vector<int>* heroes);
  static void ChooseNumberItem(int quantity);
  // Map 0, normal, campaign, hero [0], 1000 items; the map data id stays.
  static void Reset();

 private:
  static inline int mapId_ = 0;
  static inline int mapDataId_ = 0;
  static inline DifficultyType difficulty_ = DifficultyType::NORMAL;
  static inline GameMode mode_ = GameMode::CAMPAIGN;
  static inline std::vector<int> heroes_;
  static inline int numberItem_ = 0;
};

}  // namespace Gameplay
