// The kinds of configuration table and the keys of the store's picture,
// template and colour sets. Stored and passed as integers: the declaration
// order is part of the data formats.
#pragma once

#include <string>

#include "game/foundation/ItemKind.h"

enum class LocalDataType {
  None,
  EnemyNormal,
  EnemyHard,
  EnemyChallenge,
  EnemyTournament,
  Archer,
  Barrack,
  Mage,
  Golem,
  ElfBarrack,
  Item,
  Hero,
  ShopGem,
  ShopCrystal,
  ShopItem,
  ShopSaleBundle,
  ShopExpHero,
  ShopUnlockHero,
  TowerUpgradeStar,
  PowerUpUpgradeStar,
  TowerUpgrade,
  Facebook,
  Language,
  DailyGift,
  Map,
  QuestNormal,
  QuestAchievement,
  AdsRewardVideo,
  RuneItem,
  RuneSummon,
  GiftInvest,
  ShopInvest,
  VipBuffItem,
  VipItem,
  VipCrystalMine,
  CrystalMine,
  TrialHero,
  ChallengeMode,
  PowerUpUnlockPrice,
  PowerUpMeteorUpgradeStat,
  PowerUpFrozenUpgradeStat,
  PowerUpHealingUpgradeStat,
  PowerUpGalioUpgradeStat,
  PowerUpLandMineUpgradeStat,
  TRIPLE_EVENT_GIFT,
  TRIPLE_EVENT_QUEST,
  TRIPLE_EVENT_GIFTCODE0,
  TRIPLE_EVENT_GIFTCODE1,
  TRIPLE_EVENT_GIFTCODE2,
  CHALLENGE_SEVEN_EVENT_GIFT,
  CHALLENGE_SEVEN_QUEST,
  ONLINE_EVENT_GIFT,
  ONLINE_EVENT_QUEST,
  ACTIVITY_EVENT_GIFT,
  ACTIVITY_EVENT_QUEST,
};
inline constexpr int kLocalDataTypeCount = static_cast<int>(LocalDataType::ACTIVITY_EVENT_QUEST) + 1;

// The member name ("ShopGem"); the number as text for a value outside the enumeration.
std::string ToString(LocalDataType type);

// The keys of the registered picture sets: the shell's picture sets.
using ImageType = PictureSet;

enum class PrefabDataType { None, EnemyNormal, Archer, Barrack, Mage, Golem, ElfBarrack, Hero, Item };
std::string ToString(PrefabDataType type);

enum class ColorType { None, Salebundle };
std::string ToString(ColorType type);
