// Resource paths of pictures (PathUtils) and object templates
// (PrefabPathUtils). A path is a folder-and-prefix literal followed by ids in
// decimal without leading zeros, joined by "_" where there are several.
// PathUtils also turns a reward kind into its picture; every lookup that
// finds no picture gives the placeholder "SpentsIcons/item_unknown".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Resources.h"

class PathUtils {
 public:
  static constexpr std::string_view COUNTRY_IMAGE = "CountryImage/";

  // "CountryImage/" + code for a code of two ASCII letters (from the server
  // or a restored profile, so it is checked); anything else gives the
  // placeholder picture's path.
  static std::string CountryImagePath(std::string_view countryCode);
  static bool IsCountryCode(std::string_view countryCode);
  static std::string EncyclopediaTips(int id);
  static std::string SaleBundleHeroBorder(int heroId);
  static std::string HeroIcon(int heroId);
  static std::string HeroLargeIcon(int heroId);
  static std::string HeroSkillIcon(int heroId, int skillIndex);
  static std::string EnemyMiniIcon(int enemyId);
  // "TournamentRanksIcons/rank_" + the RankType number.
  static std::string TournamentRankIcon(int rankType);
  static std::string GuideEnemyIcon(int enemyId);
  static std::string GuideTowerIcon(int level, int branch);
  static std::string GuideRuneIcon(int id);
  static std::string RuneIcon(int id, int star);
  static std::string RuneBg(int star);
  static std::string GemIcon() { return "SpentsIcons/gem_large"; }
  static std::string CrystalIcon() { return "SpentsIcons/crystal_large"; }
  static std::string CrystalKeyOpen() { return "SpentsIcons/crystal_key_open_large"; }
  static std::string VipPointIcon() { return "SpentsIcons/vip_point_icon"; }
  static std::string GuideUnknown() { return "SpentsIcons/item_unknown"; }
  static std::string PowerItemUnknown() { return "SpentsIcons/power_item_unknown"; }
  static std::string MapIcon(int id);
  // Ids 0 to 4 name the endless maps' icons; any other the default icon.
  static std::string TournamentMapIcon(int id);
  // "LanguagesIcons/" + index + "_" + the language code (the number again outside the languages).
  static std::string LanguageIcon(int index);
  static std::string ShopCrystalImage(int id);
  static std::string ShopGemImage(int id);
  // Stars 3 and 5 have a picture; any other star gives the empty path.
  static std::string RandomRuneStar(int star);
  // "EventsIcons/" + the kind's name: gem, runekeyopen, crystal, rune_<star>_<id>,
  // or the kind's name in lower case.
  static std::string EventIcon(int itemType, int id = 0, int star = 0);

  // The picture of an item kind (an ItemKind number) and index; the placeholder when none.
  static engine::SpriteRef GetIcon(int itemType, int index = 0);
  // The picture at EventIcon (not cached), or the placeholder.
  static engine::SpriteRef GetEventIcon(int itemType, int id, int star);
  // A picture by path through the configuration store (cached when asked), or the placeholder.
  static engine::SpriteRef LoadPicture(std::string_view path, bool cache);
};

class PrefabPathUtils {
 public:
  static std::string Enemy(int id);
  static std::string Soldier(int id);
  static std::string Tower(int id, int level, int branch);
  static std::string Bullet(int id);
  static std::string Effect(int id);
  static std::string Map(int id);
  // Ids 0 to 4 name the endless maps; any other the first one.
  static std::string EndlessMap(int id);
  static std::string PvPMap(int id);
  static std::string Item(int id);
  static std::string UI(int id);
  static std::string Hero(int id);
  static std::string SkillHero(int id);
  static std::string Aura(int id);
};
