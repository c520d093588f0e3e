// What a reward, gift or price names. Stored as integers in tables and in the
// profile: the declaration order is part of the formats.
#pragma once

enum class ItemType {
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

enum class SpecialItemType { Rune5Star, RandomRune3Star, RandomRune4Star, RandomRune5Star, None };

// The event kind a triple-event gift belongs to (its record id).
namespace GameEvent {
enum class TripleEventType { COMPLETE_MAP_5_3_STAR, EQUIP_6_RUNE_3_STAR_ANY_HERO, EQUIP_6_RUNE_5_STAR_ANY_HERO, NONE };
}  // namespace GameEvent
using GameEvent::TripleEventType;
