// Game-wide limits and ids, the count holders that each configuration load
// refills, and the small constant sets of units, runes and the tournament.
// The values are part of the game's data and formats.
#pragma once

#include <cstdint>
#include <vector>

// Gathers compile-time limits, a few shared id lists and small structs of counts. The constexpr
// values are fixed at build time, while the count structs are plain mutable data that start mostly
// at 0 and mean little before a configuration load fills them.
struct ConfigStatics {
  static constexpr int NUMBER_TIPS_LOADING = 3;
  static constexpr int DAILY_GIFT_PER_WEEK = 7;
  static constexpr int DAILY_GIFT_NUMBER_DAY = 28;
  static constexpr int TOURNAMENT_NAME_MIN_LENGTH = 4;
  static constexpr int TOURNAMENT_NAME_MAX_LENGTH = 20;
  static constexpr int TOURNAMENT_REQUIRED_MAP = 2;
  static constexpr int COUNTRY_CODE_LENGTH = 2;
  static constexpr int LANGUAGE_MAX_NUMBER_PER_LINE = 4;
  static constexpr int COUNTRY_MAX_NUMBER_PER_LINE = 7;
  static constexpr int SALE_BUNDLE_0_REQUIRED_MAP = 5;
  static constexpr int SALE_BUNDLE_CHAMPION_REQUIRED_MAP = 5;
  // 24 hours.
  static constexpr std::int64_t SALE_BUNDLE_CHAMPION_DURATION = 86400;  // seconds
  static constexpr int REWARD_VIDEO_MAX_VIEW = 3;
  static constexpr int GIFT_CODE_MIN_LENGTH = 4;
  static constexpr int GIFT_CODE_MAX_LENGTH = 32;
  // 2 hours.
  static constexpr int REWARD_VIDEO_CRYSTAL_MINE_DECREASE_TIME = 7200;  // seconds
  static constexpr int TRIALHERO_MAXDAY = 7;
  static constexpr int TRIALHERO_MAXNUMBERPLAY = 2;
  static constexpr int REQUIRED_MAP_TO_BACK_UP = 3;
  static constexpr int RUNE_MAX_NUMBER_COMPOSE = 3;
  static constexpr float RUNE_RATIO_BONUS_FAIL = 0.5f;
  static constexpr int RUNE_SUMMON_STAR_BONUS = 2;
  // 4 hours.
  static constexpr int RUNE_FREE_OPEN_TIME = 14400;  // seconds
  // Rune::RuneConstants::MAX_RUNE_EQUIPPED holds the same 6 separately, so changing one does not
  // change the other.
  static constexpr int RUNE_MAX_NUMBER_EQUIP = 6;
  static constexpr int INVEST_MAX_NUMBER_DAY = 30;
  static constexpr int TOWER_MAX_LEVEL = 5;
  static constexpr int TOWER_UPGRADE_MAX_LEVEL = 3;
  static constexpr int UPGRADE_MAX_LEVEL = 5;
  static constexpr int UPGRADE_MAX_NUMBER = 5;
  static constexpr int COMMENT_INTERVAL = 5;
  static constexpr int COMMENT_MIN_LENGTH = 10;
  static constexpr int COMMENT_MAX_LENGTH = 500;
  static constexpr int MAX_SKILL_ACTIVE = 1;
  static constexpr int MAX_SKILL_PASSIVE = 3;
  // Equals MAX_SKILL_ACTIVE plus MAX_SKILL_PASSIVE, 1 + 3, but is written out; keep the three in
  // step.
  static constexpr int MAX_SKILL_HERO = 4;
  static constexpr int REQUIRE_OPEN_WORLD_MAP_2 = 19;
  static constexpr int NUMBER_MAP_WORLDMAP_0 = 20;
  static constexpr int NUMBER_MAP_WORLDMAP_1 = 20;

  // Hero ids that hero lists do not show.
  static inline const std::vector<int> HERO_ID_SKIP = {1};
  // Built at program start, unlike the constexpr values, so static initialisers in other source
  // files should not count on it being filled. ConfigGuide::bossIds is a separate list without 21.
  static inline const std::vector<int> listBossEnemyId = {8, 9, 13, 16, 21};
  static inline const std::vector<int> listFlyEnemyId = {14};
  // Per campaign map index, the enemy ids that map shows for the first time.
  static inline const std::vector<std::vector<int>> ENEMY_IN_MAP = {
      {0, 1, 2}, {}, {4, 6}, {3, 10}, {7, 8}, {5}, {}, {}, {}, {9, 16}, {11, 12}, {}, {}, {},
      {13},      {14}, {15}, {}, {}, {}, {17}, {18, 19}, {20}, {}, {21},
  };
};

// Count holders owned by the configuration store, refilled by every load.
struct ConfigHero {
  int MaxNumberHero = 0;
};

struct ConfigMap {
  // Stays 0 until a load, while the star limits below already start at 3, 6 and 9.
  int MaxNumberMap = 0;
  int MaxNumberStarNormal = 3;
  int MaxNumberStarHard = 6;
  int MaxNumberStarChallenge = 9;
};

struct ConfigItem {
  int MaxNumberItem = 0;
};

struct ConfigGuide {
  // Enemy ids run from 0 to one below this. At 0 the new-enemy popup rejects every id and no
  // notices are listened for.
  int MaxNumberEnemy = 0;
  int MaxNumberTower = 0;
  std::vector<int> bossIds = {8, 9, 13, 16};
};

struct ConfigQuest {
  int MaxNumberQuest = 0;
  int MaxNumberTripleEventQuest = 0;
  int MaxNumberChallengeSevenQuest = 0;
  int maxNumberOnlineQuest = 0;
  int MaxNumberActivityGiftQuest = 0;
};

struct ConfigData {
  int TournamentMaxNumberMap = 0;
};

struct Constants {
  // Summoned units that are no table rows.
  static constexpr int ID_CLONE_WUKONG = -100;
  // Negative, so it cannot meet a table id counted up from 0.
  static constexpr int ID_SKELETON = -107;
  static constexpr float MOVE_SPEED_FAST = 1.0f;
  static constexpr float MOVE_SPEED_MEDIUM = 0.5f;
  // FAST is the smaller number here but the larger one for movement, so the two pairs compare in
  // opposite directions.
  static constexpr float ATK_SPEED_FAST = 1.0f;
  static constexpr float ATK_SPEED_MEDIUM = 2.0f;
  static constexpr float RANGE_LONG = 3.5f;
  static constexpr float RANGE_MEDIUM = 2.8f;
  static constexpr float RANGE_SHORT = 0.5f;
  // Exact as a float and within a 32-bit int, though three such hits added up as int would
  // overflow.
  static constexpr float DAMAGE_KILL = 1000000000.0f;
  static constexpr float TIMEOUT_SKILL_HERO = 2.0f;
  static constexpr float TIME_INIT_READY_ATTACK = 0.1f;
};

namespace Rune {
struct RuneConstants {
  static constexpr float INCREMENT_PER_LEVEL = 1.1f;
  static constexpr int MAX_RUNE_EQUIPPED = 6;
};
}  // namespace Rune

struct TournamentConstants {
  static constexpr int NUMBER_SEASON_PER_GRAND_SEASON = 4;
  // Season ids start at 0, so the two ranges stay apart while season ids are below 1000000.
  static constexpr int GRAND_SEASON_START_ID = 1000000;
  static constexpr int SEASON_START_ID = 0;
};
