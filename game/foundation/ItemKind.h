// The item kinds and picture sets: what a reward, gift or price names, and
// the keys of the registered picture sets. The configuration knows them by
// its own names (ItemType, ImageType: aliases of these). Tables and the
// profile store the numbers, so the declaration orders are part of the formats.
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
