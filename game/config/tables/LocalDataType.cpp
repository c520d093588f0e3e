/*
 * Gives the names of the table, prefab and colour kinds as text. Each ToString uses the
 * enumerator's integer value as an index into its own name array, so an array must follow the
 * declaration order of its enum.
 */
#include "game/config/tables/LocalDataType.h"

#include <array>
#include <string>

#include "game/foundation/text/EnumNames.h"

namespace {

// An enumerator added or moved in the header needs the same change here. ShopGem has value 12 and
// so must stay at index 12; a size larger than the list would leave empty names at the end.
constexpr std::array<std::string_view, 55> kLocalDataTypeNames = {
    "None", "EnemyNormal", "EnemyHard", "EnemyChallenge", "EnemyTournament", "Archer", "Barrack",
    "Mage", "Golem", "ElfBarrack", "Item", "Hero", "ShopGem", "ShopCrystal", "ShopItem",
    "ShopSaleBundle", "ShopExpHero", "ShopUnlockHero", "TowerUpgradeStar", "PowerUpUpgradeStar",
    "TowerUpgrade", "Facebook", "Language", "DailyGift", "Map", "QuestNormal", "QuestAchievement",
    "AdsRewardVideo", "RuneItem", "RuneSummon", "GiftInvest", "ShopInvest", "VipBuffItem",
    "VipItem", "VipCrystalMine", "CrystalMine", "TrialHero", "ChallengeMode", "PowerUpUnlockPrice",
    "PowerUpMeteorUpgradeStat", "PowerUpFrozenUpgradeStat", "PowerUpHealingUpgradeStat",
    "PowerUpGalioUpgradeStat", "PowerUpLandMineUpgradeStat", "TRIPLE_EVENT_GIFT",
    "TRIPLE_EVENT_QUEST", "TRIPLE_EVENT_GIFTCODE0", "TRIPLE_EVENT_GIFTCODE1",
    "TRIPLE_EVENT_GIFTCODE2", "CHALLENGE_SEVEN_EVENT_GIFT", "CHALLENGE_SEVEN_QUEST",
    "ONLINE_EVENT_GIFT", "ONLINE_EVENT_QUEST", "ACTIVITY_EVENT_GIFT", "ACTIVITY_EVENT_QUEST",
};

// The order differs from the table kinds: Hero is 7 and Item 8 here, against 11 and 10 there, so
// the two arrays and their integers cannot be interchanged.
constexpr std::array<std::string_view, 9> kPrefabDataTypeNames = {
    "None", "EnemyNormal", "Archer", "Barrack", "Mage", "Golem", "ElfBarrack", "Hero", "Item",
};

constexpr std::array<std::string_view, 2> kColorTypeNames = {
    "None", "Salebundle",
};

}  // namespace

std::string ToString(LocalDataType type) { return NameOrNumber(kLocalDataTypeNames, static_cast<int>(type)); }
std::string ToString(PrefabDataType type) { return NameOrNumber(kPrefabDataTypeNames, static_cast<int>(type)); }
std::string ToString(ColorType type) { return NameOrNumber(kColorTypeNames, static_cast<int>(type)); }
