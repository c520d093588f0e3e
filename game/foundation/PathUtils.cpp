/*
 * Builds resource paths by joining fixed folder prefixes with ids, and turns item kinds into
 * pictures. The path builders only make strings: they load nothing and do not check that an id
 * exists. Lookups go through the registered store, ShellHooks::gameAssets; without one,
 * LoadPicture falls back to the bound engine's resources, while the numbered picture sets give
 * null. GetIcon and GetEventIcon choose a path or set for the kind, load it and replace a null
 * result with the placeholder. The literals must match the resource names, so a changed prefix
 * still compiles but finds no picture.
 */
#include "game/foundation/PathUtils.h"

#include <array>
#include <cctype>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/text/LanguageType.h"
#include "game/foundation/shell/ShellHooks.h"

namespace {

// Does no range check: a negative id keeps its minus sign, so -1 gives "-1" inside the path.
std::string Num(int value) { return std::to_string(value); }

// Compares ranges directly, so the answer does not depend on the C locale and a negative char is
// simply not a letter.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

engine::SpriteRef PictureOfSet(PictureSet set, int index) {
  // The set number and index go to the store as they are. Null without a store, which GetIcon
  // turns into the placeholder.
  return ShellHooks::gameAssets ? ShellHooks::gameAssets->GetImage(static_cast<int>(set), index) : nullptr;
}

}  // namespace

std::string_view ItemKindName(int itemType) {
  // Indexed by the enum's number, so the entries must stay in ItemKind's declaration order. Too
  // many entries fail to compile, but a missing one leaves an empty name at the end, and a swapped
  // pair goes unnoticed.
  static constexpr std::array<std::string_view, kItemKindCount> kNames = {"Gem",
                                                                          "Power",
                                                                          "SaleBundle",
                                                                          "CrystalMineLevel",
                                                                          "UpLevelHero",
                                                                          "Enemy",
                                                                          "Tower",
                                                                          "Hero",
                                                                          "Quest",
                                                                          "Crystal",
                                                                          "TournamentElo",
                                                                          "UnlockEncylopedia",
                                                                          "Rune",
                                                                          "TournamentEnergy",
                                                                          "RewardVideo",
                                                                          "UnlockMap",
                                                                          "UnlockMapTo",
                                                                          "RuneKeyOpen",
                                                                          "SpecialItem",
                                                                          "RuneResetTimeFree",
                                                                          "RuneClearAll",
                                                                          "Invest",
                                                                          "Vip",
                                                                          "VipPoint",
                                                                          "ResetNewDay",
                                                                          "CrystalMineStorage",
                                                                          "TimeEndSalebundleChampion",
                                                                          "ResetBackupRestore",
                                                                          "ClearData",
                                                                          "UnlockCheat",
                                                                          "None"};
  if (itemType < 0 || itemType >= kItemKindCount) return {};
  return kNames[static_cast<size_t>(itemType)];
}

// ---- picture paths ----

bool PathUtils::IsCountryCode(std::string_view countryCode) {
  // The size test comes first so that both index reads are valid. "us" and "US" both pass, and
  // CountryImagePath keeps the letter case it was given.
  return countryCode.size() == 2 && IsAsciiLetter(countryCode[0]) && IsAsciiLetter(countryCode[1]);
}

std::string PathUtils::CountryImagePath(std::string_view countryCode) {
  if (!IsCountryCode(countryCode)) return GuideUnknown();
  return std::string(COUNTRY_IMAGE) + std::string(countryCode);
}

std::string PathUtils::EncyclopediaTips(int id) { return "GameplayTips/" + Num(id); }
std::string PathUtils::SaleBundleHeroBorder(int heroId) { return "SaleBundleHeroBorders/heroborder_" + Num(heroId); }
std::string PathUtils::HeroIcon(int heroId) { return "HerosIcons/Hero_" + Num(heroId) + "/hero_icon_" + Num(heroId); }
std::string PathUtils::HeroLargeIcon(int heroId) {
  return "HerosIcons/Hero_" + Num(heroId) + "/hero_large_" + Num(heroId);
}
std::string PathUtils::HeroSkillIcon(int heroId, int skillIndex) {
  // The hero id appears in both folder and file name, after the skill index in the latter: hero 2,
  // skill 1 gives "HerosIcons/Hero_2/hero_skill_icon1_2".
  return "HerosIcons/Hero_" + Num(heroId) + "/hero_skill_icon" + Num(skillIndex) + "_" + Num(heroId);
}
std::string PathUtils::EnemyMiniIcon(int enemyId) { return "EnemiesIcons/enemy_miniicon_" + Num(enemyId); }
std::string PathUtils::TournamentRankIcon(int rankType) { return "TournamentRanksIcons/rank_" + Num(rankType); }
std::string PathUtils::GuideEnemyIcon(int enemyId) { return "GuideEnemies/guide_" + Num(enemyId); }
std::string PathUtils::GuideTowerIcon(int level, int branch) {
  return "GuideTowers/tower_" + Num(level) + "_" + Num(branch);
}
std::string PathUtils::GuideRuneIcon(int id) { return "GuideRunes/rune_guide_" + Num(id); }
// The star comes before the id in the file name, the reverse of the parameters: RuneIcon(7, 3)
// gives "RunesIcons/rune_3_7".
std::string PathUtils::RuneIcon(int id, int star) { return "RunesIcons/rune_" + Num(star) + "_" + Num(id); }
std::string PathUtils::RuneBg(int star) { return "RunesIcons/rune_" + Num(star) + "_bg"; }
std::string PathUtils::MapIcon(int id) { return "MapsIcons/map_icon_" + Num(id); }

std::string PathUtils::TournamentMapIcon(int id) {
  // Ids 1 to 4 use the same map numbers (14, 4, 8, 23) as PrefabPathUtils::EndlessMap; change both
  // together or the icon will show a different map from the one loaded.
  switch (id) {
    case 0:
      return "MapsIcons/map_icon_3_5";
    case 1:
      return "MapsIcons/map_icon_14";
    case 2:
      return "MapsIcons/map_icon_4";
    case 3:
      return "MapsIcons/map_icon_8";
    case 4:
      return "MapsIcons/map_icon_23";
    default:
      return "MapsIcons/tournament_map_icon_0";
  }
}

std::string PathUtils::LanguageIcon(int index) {
  std::string_view code = Language::LanguageCode(static_cast<Language::LanguageType>(index));
  // With an empty code the index is written twice, so 99 without a code would give
  // "LanguagesIcons/99_99".
  return "LanguagesIcons/" + Num(index) + "_" + (code.empty() ? Num(index) : std::string(code));
}

std::string PathUtils::ShopCrystalImage(int id) { return "Crystals/ShopCrystalImage_" + Num(id); }
std::string PathUtils::ShopGemImage(int id) { return "Gems/ShopGemImage_" + Num(id); }

std::string PathUtils::RandomRuneStar(int star) {
  if (star == 3) return "DailysIcons/rune_random_3_star";
  if (star == 5) return "DailysIcons/rune_random_5_star";
  // GetIcon asks only for stars 3 and 5, so it never loads this empty path.
  return {};
}

std::string PathUtils::EventIcon(int itemType, int id, int star) {
  std::string name;
  // ItemKind has a fixed underlying type, so casting an unknown number is well defined and lands
  // in the default case. The id and star affect only the Rune name.
  switch (static_cast<ItemKind>(itemType)) {
    case ItemKind::Gem:
      name = "gem";
      break;
    case ItemKind::RuneKeyOpen:
      name = "runekeyopen";
      break;
    case ItemKind::Crystal:
      name = "crystal";
      break;
    case ItemKind::Rune:
      name = "rune_" + Num(star) + "_" + Num(id);
      break;
    default: {
      std::string_view member = ItemKindName(itemType);
      // A number outside the kinds becomes the name itself: 40 gives "EventsIcons/40", while Hero
      // gives "EventsIcons/hero".
      name = member.empty() ? Num(itemType) : std::string(member);
      // std::tolower needs a value in unsigned char range, hence the inner cast.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return "EventsIcons/" + name;
}

// ---- pictures ----

engine::SpriteRef PathUtils::LoadPicture(std::string_view path, bool cache) {
  // The store's answer is returned as it is, even if null. The cache flag matters only on this
  // branch; the fallback below ignores it.
  if (ShellHooks::gameAssets) return ShellHooks::gameAssets->GetImageFromResources(path, cache);
  // Get aborts when no engine is bound, so a lookup without a store needs a bound engine.
  engine::Resources& resources = GameEngine::Get().resources();
  engine::SpriteRef sprite = resources.LoadSprite(path);
  // Still null when the placeholder cannot be loaded either, so callers cannot count on a picture.
  return sprite ? sprite : resources.LoadSprite(GuideUnknown());
}

// Single-picture kinds load a fixed path with caching and ignore the index; the others pass it to
// a picture set. Each case may leave the sprite null, since the last line handles that for all of
// them.
engine::SpriteRef PathUtils::GetIcon(int itemType, int index) {
  engine::SpriteRef sprite;
  switch (static_cast<ItemKind>(itemType)) {
    case ItemKind::Gem:
      sprite = LoadPicture(GemIcon(), true);
      break;
    case ItemKind::Power:
      sprite = PictureOfSet(PictureSet::PowerItem, index);
      break;
    case ItemKind::Crystal:
      sprite = LoadPicture(CrystalIcon(), true);
      break;
    case ItemKind::TournamentElo:
      sprite = PictureOfSet(PictureSet::TournamentElo, index);
      break;
    case ItemKind::TournamentEnergy:
      sprite = PictureOfSet(PictureSet::TournamentEnergy, index);
      break;
    case ItemKind::RewardVideo:
      sprite = PictureOfSet(PictureSet::RewardVideo, index);
      break;
    case ItemKind::RuneKeyOpen:
      sprite = LoadPicture(CrystalKeyOpen(), true);
      break;
    case ItemKind::SpecialItem:
      // The index is not the star count: 1 means the 3-star picture and 0 the 5-star one. Another
      // index, such as 2, leaves the sprite null and ends as the placeholder.
      if (index == 1)
        sprite = LoadPicture(RandomRuneStar(3), true);
      else if (index == 0)
        sprite = LoadPicture(RandomRuneStar(5), true);
      break;
    case ItemKind::VipPoint:
      sprite = LoadPicture(VipPointIcon(), true);
      break;
    default:
      // Kinds without a case of their own, and unknown numbers, ask the store for set None.
      sprite = PictureOfSet(PictureSet::None, index);
  }
  return sprite ? sprite : LoadPicture(GuideUnknown(), true);
}

engine::SpriteRef PathUtils::GetEventIcon(int itemType, int id, int star) {
  engine::SpriteRef sprite = LoadPicture(EventIcon(itemType, id, star), false);
  // Needed when a store returns null for the event path. The placeholder is loaded with caching
  // on, unlike the event picture.
  return sprite ? sprite : LoadPicture(GuideUnknown(), true);
}

// ---- template paths ----

std::string PrefabPathUtils::Enemy(int id) { return "Enemies/enemy_" + Num(id); }
std::string PrefabPathUtils::Soldier(int id) { return "Soldiers/soldier_" + Num(id); }
std::string PrefabPathUtils::Tower(int id, int level, int branch) {
  // Tower 2 at level 3, branch 1 gives "Towers/tower_2_3_1". GuideTowerIcon has no tower id in its
  // name, only level and branch.
  return "Towers/tower_" + Num(id) + "_" + Num(level) + "_" + Num(branch);
}
std::string PrefabPathUtils::Bullet(int id) { return "Bullets/bullet_" + Num(id); }
std::string PrefabPathUtils::Effect(int id) { return "Effects/effect_" + Num(id); }
std::string PrefabPathUtils::Map(int id) { return "Maps/map_" + Num(id); }

std::string PrefabPathUtils::EndlessMap(int id) {
  // Ids 1 to 4 reuse templates that Map also names, so EndlessMap(1) equals Map(14). Id 0 has no
  // case and takes the default, as do unknown ids.
  switch (id) {
    case 1:
      return "Maps/map_14";
    case 2:
      return "Maps/map_4";
    case 3:
      return "Maps/map_8";
    case 4:
      return "Maps/map_23";
    default:
      return "EndlessMaps/tournament_map_0";
  }
}

std::string PrefabPathUtils::PvPMap(int id) { return "PvPMaps/pvp_map_" + Num(id); }
std::string PrefabPathUtils::Item(int id) { return "Items/item_" + Num(id); }
std::string PrefabPathUtils::UI(int id) { return "UI/UI_" + Num(id); }
std::string PrefabPathUtils::Hero(int id) { return "Heros/hero_" + Num(id); }
std::string PrefabPathUtils::SkillHero(int id) { return "SkillHeros/skillhero_" + Num(id); }
std::string PrefabPathUtils::Aura(int id) { return "Aura/aura_" + Num(id); }
