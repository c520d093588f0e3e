// The item kinds and picture sets the shell's tiles, icons and popups tell
// apart. They are the numbers the configuration stores (its ItemType and
// ImageType, in the same order): tables and the profile hold these integers,
// so the orders are part of the formats and the application checks at
// compile time that both lists agree.
#pragma once

#include <string>
#include <string_view>

enum class ItemKind : int {
  Gem,
  Power,
  SaleBundle,
  CrystalMineLevel,
  UpLevelHero,
  Enemy,
  Tower,
  Hero,
  Quest,
  Crystal,
  TournamentElo,
  UnlockEncylopedia,
  Rune,
  TournamentEnergy,
  RewardVideo,
  UnlockMap,
  UnlockMapTo,
  RuneKeyOpen,
  SpecialItem,
  RuneResetTimeFree,
  RuneClearAll,
  Invest,
  Vip,
  VipPoint,
  ResetNewDay,
  CrystalMineStorage,
  TimeEndSalebundleChampion,
  ResetBackupRestore,
  ClearData,
  UnlockCheat,
  None,
};
inline constexpr int kItemKindCount = static_cast<int>(ItemKind::None) + 1;

// The member's name ("RuneKeyOpen"); empty for a number outside the kinds.
std::string_view ItemKindName(int itemType);

enum class PictureSet : int {
  None,
  GemShop,
  ShopCrystalItem,
  PowerItem,
  Language,
  EnemyGuide,
  TowerGuide,
  ImgSecret,
  Gem,
  QuestIcon,
  TournamentElo,
  TournamentRank,
  TournamentEnergy,
  RewardVideo,
};
