// What the configuration rows ask of parts of the game built after them: the
// player's heroes, skills, worn runes and VIP bonus (for the hero stat cache),
// the bought power-up research (for the power-up rows) and the tower object
// templates (for the tower tables). Each is a small interface that the later
// part implements and registers at start-up (ConfigHooks::heroStats = &x) and
// clears when it goes. Until one is registered the rows do the least, as noted
// on each member. Main thread only.
#pragma once

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

// One rune a hero wears, as the stat cache needs it: its kind (RuneType
// number), star and enhance level.
struct WornRune {
  int Id = 0;
  int Star = 0;
  int Level = 0;
};

// The player's side of the hero stat cache.
class IHeroStatsSource {
 public:
  virtual ~IHeroStatsSource() = default;
  // The hero's level in the profile; nullopt when the profile has no record of that hero.
  virtual std::optional<int> HeroLevel(int heroId) const = 0;
  // The profile level of a skill (1 = first learned level, 0 = a passive not
  // learned); nullopt when the profile has no record of that skill.
  virtual std::optional<int> SkillLevel(int heroId, int skillIndex) const = 0;
  // The bought hero research steps, one count shared by all heroes.
  virtual int HeroResearchLevel() const = 0;
  // The runes the hero wears in the current rune set, in the order they were put on.
  virtual std::vector<WornRune> HeroRunes(int heroId) const = 0;
  // Seconds taken off a hero's revive time at the player's VIP level.
  virtual float RespawnTimeBonusFromVip() const = 0;
};

// The player's bought power-up research.
class IPowerUpResearchLevels {
 public:
  virtual ~IPowerUpResearchLevels() = default;
  // Research steps bought for a power-up (PowerType 0 to 4).
  virtual int PowerUpResearchLevel(int powerType) const = 0;
};

// The authored catalog of tower object templates, one list per family.
class ITowersAssets {
 public:
  virtual ~ITowersAssets() = default;
  virtual std::vector<engine::GameObject*> GetAllPrefabArcher() const = 0;
  virtual std::vector<engine::GameObject*> GetAllPrefabBarrack() const = 0;
  virtual std::vector<engine::GameObject*> GetAllPrefabMage() const = 0;
  virtual std::vector<engine::GameObject*> GetallPrefabGolem() const = 0;
  virtual std::vector<engine::GameObject*> GetAllElfSentinePrefab() const = 0;
};

struct ConfigHooks {
  // None: UpdateCacheHero logs and rebuilds nothing.
  static inline const IHeroStatsSource* heroStats = nullptr;
  // None: the power-up rows keep their table values.
  static inline const IPowerUpResearchLevels* powerUpResearch = nullptr;
  // None: the tower loader registers no templates.
  static inline const ITowersAssets* towersAssets = nullptr;

  static void Clear() {
    heroStats = nullptr;
    powerUpResearch = nullptr;
    towersAssets = nullptr;
  }
};
