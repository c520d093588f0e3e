/*
 * Checks the functions that turn ids and values into resource paths, icons and short description
 * words. Most of it is one table of cases, each a function to call and the string it must give.
 * The icon tests put a fake asset store behind the shell hook; it returns sprites that carry their
 * own path, so the path that was asked for can be read from the result. The last test fills the
 * description words from the text store, where the table test assigns them by hand.
 */
#include "game/foundation/PathUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/shell/ShellHooks.h"

namespace {

// The path and icon functions take the item kind as a plain int, so the enum is converted here.
int Kind(ItemKind kind) { return static_cast<int>(kind); }

struct PathCase {
  const char* what;
  // Held as a function so that the call happens in the loop, after the description words are set
  // and while the captured lists are in scope.
  std::function<std::string()> path;
  const char* expected;
};

// A country code has to be two ASCII letters, in either case. It becomes part of a path, so a
// slash, dots, a wrong length or a two-byte accented letter lead to the placeholder picture
// instead.
TEST(PathUtilsTest, PathsAndDescriptionsFollowTheirPatterns) {
  // These words are static and normally filled by Init. Setting them directly lets the range and
  // speed cases run without an engine or a text store.
  DescriptionUtils::m_fast = "fast";
  DescriptionUtils::m_medium = "medium";
  DescriptionUtils::m_slow = "slow";
  DescriptionUtils::m_short = "short";
  DescriptionUtils::m_long = "long";
  DescriptionUtils::m_melee = "melee";
  // The lists cover the forms of a value text: differing values are joined with the current level
  // in red, three equal values shrink to one, and a single value stands alone. With the percent
  // flag, 0.1 is shown as 10.
  const std::vector<float> rising{10, 20, 30}, flat{0.1f, 0.1f, 0.1f}, two{5, 6}, one{4};
  // Damage over time is duration / interval * damage per tick: 2 / 0.5 = 4 ticks, so 5 and 6 give
  // 20 and 24. The shorter duration list has one level, so one total is left, and asking for level
  // 2 still gives 20 without a highlight.
  const std::vector<float> times{2, 2}, ticks{5, 6}, intervals{0.5f, 0.5f}, shortTimes{2};
  // Watch the argument order: RuneIcon(4, 5) gives rune_5_4, with the second argument first in the
  // name, while GuideTowerIcon(2, 1) keeps its order. The tournament and endless maps use a fixed
  // choice of pictures and prefabs, and an index outside it falls back to number 0. The word cases
  // sit on their limits: range 2.8 is medium and 2.79 short, move 0.5 is medium and 0.49 slow.
  // Attack speed runs the other way, since 2 is slow and 0.9 is fast.
  const PathCase cases[] = {
      {"country", [] { return PathUtils::CountryImagePath("vn"); }, "CountryImage/vn"},
      {"country upper case", [] { return PathUtils::CountryImagePath("US"); }, "CountryImage/US"},
      {"country climbing out", [] { return PathUtils::CountryImagePath("../../etc"); }, "SpentsIcons/item_unknown"},
      {"country with a slash", [] { return PathUtils::CountryImagePath("a/"); }, "SpentsIcons/item_unknown"},
      {"country too long", [] { return PathUtils::CountryImagePath("usa"); }, "SpentsIcons/item_unknown"},
      {"country empty", [] { return PathUtils::CountryImagePath(""); }, "SpentsIcons/item_unknown"},
      {"country not ascii", [] { return PathUtils::CountryImagePath("\xc3\xa9"); }, "SpentsIcons/item_unknown"},
      {"tips", [] { return PathUtils::EncyclopediaTips(4); }, "GameplayTips/4"},
      {"border", [] { return PathUtils::SaleBundleHeroBorder(2); }, "SaleBundleHeroBorders/heroborder_2"},
      {"hero icon", [] { return PathUtils::HeroIcon(3); }, "HerosIcons/Hero_3/hero_icon_3"},
      {"hero large", [] { return PathUtils::HeroLargeIcon(3); }, "HerosIcons/Hero_3/hero_large_3"},
      {"hero skill", [] { return PathUtils::HeroSkillIcon(3, 1); }, "HerosIcons/Hero_3/hero_skill_icon1_3"},
      {"enemy mini", [] { return PathUtils::EnemyMiniIcon(12); }, "EnemiesIcons/enemy_miniicon_12"},
      {"rank", [] { return PathUtils::TournamentRankIcon(7); }, "TournamentRanksIcons/rank_7"},
      {"guide enemy", [] { return PathUtils::GuideEnemyIcon(0); }, "GuideEnemies/guide_0"},
      {"guide tower", [] { return PathUtils::GuideTowerIcon(2, 1); }, "GuideTowers/tower_2_1"},
      {"guide rune", [] { return PathUtils::GuideRuneIcon(9); }, "GuideRunes/rune_guide_9"},
      {"rune", [] { return PathUtils::RuneIcon(4, 5); }, "RunesIcons/rune_5_4"},
      {"rune bg", [] { return PathUtils::RuneBg(3); }, "RunesIcons/rune_3_bg"},
      {"map", [] { return PathUtils::MapIcon(21); }, "MapsIcons/map_icon_21"},
      {"tournament map 0", [] { return PathUtils::TournamentMapIcon(0); }, "MapsIcons/map_icon_3_5"},
      {"tournament map 4", [] { return PathUtils::TournamentMapIcon(4); }, "MapsIcons/map_icon_23"},
      {"tournament map -1", [] { return PathUtils::TournamentMapIcon(-1); }, "MapsIcons/tournament_map_icon_0"},
      {"language", [] { return PathUtils::LanguageIcon(14); }, "LanguagesIcons/14_tr"},
      {"language en", [] { return PathUtils::LanguageIcon(0); }, "LanguagesIcons/0_en"},
      {"shop crystal", [] { return PathUtils::ShopCrystalImage(2); }, "Crystals/ShopCrystalImage_2"},
      {"shop gem", [] { return PathUtils::ShopGemImage(2); }, "Gems/ShopGemImage_2"},
      {"random rune 3", [] { return PathUtils::RandomRuneStar(3); }, "DailysIcons/rune_random_3_star"},
      {"random rune 4", [] { return PathUtils::RandomRuneStar(4); }, ""},
      {"event gem", [] { return PathUtils::EventIcon(Kind(ItemKind::Gem)); }, "EventsIcons/gem"},
      {"event key", [] { return PathUtils::EventIcon(Kind(ItemKind::RuneKeyOpen)); }, "EventsIcons/runekeyopen"},
      {"event rune", [] { return PathUtils::EventIcon(Kind(ItemKind::Rune), 6, 4); }, "EventsIcons/rune_4_6"},
      {"event elo", [] { return PathUtils::EventIcon(Kind(ItemKind::TournamentElo)); }, "EventsIcons/tournamentelo"},
      {"event power", [] { return PathUtils::EventIcon(Kind(ItemKind::Power), 2); }, "EventsIcons/power"},
      {"enemy", [] { return PrefabPathUtils::Enemy(3); }, "Enemies/enemy_3"},
      {"soldier", [] { return PrefabPathUtils::Soldier(1); }, "Soldiers/soldier_1"},
      {"tower", [] { return PrefabPathUtils::Tower(1, 2, 0); }, "Towers/tower_1_2_0"},
      {"bullet", [] { return PrefabPathUtils::Bullet(10); }, "Bullets/bullet_10"},
      {"effect", [] { return PrefabPathUtils::Effect(5); }, "Effects/effect_5"},
      {"map prefab", [] { return PrefabPathUtils::Map(0); }, "Maps/map_0"},
      {"endless 0", [] { return PrefabPathUtils::EndlessMap(0); }, "EndlessMaps/tournament_map_0"},
      {"endless 2", [] { return PrefabPathUtils::EndlessMap(2); }, "Maps/map_4"},
      {"endless 7", [] { return PrefabPathUtils::EndlessMap(7); }, "EndlessMaps/tournament_map_0"},
      {"pvp", [] { return PrefabPathUtils::PvPMap(1); }, "PvPMaps/pvp_map_1"},
      {"item", [] { return PrefabPathUtils::Item(4); }, "Items/item_4"},
      {"ui", [] { return PrefabPathUtils::UI(2); }, "UI/UI_2"},
      {"hero", [] { return PrefabPathUtils::Hero(9); }, "Heros/hero_9"},
      {"skill hero", [] { return PrefabPathUtils::SkillHero(9); }, "SkillHeros/skillhero_9"},
      {"aura", [] { return PrefabPathUtils::Aura(0); }, "Aura/aura_0"},
      {"move fast", [] { return DescriptionUtils::GetMoveText(1); }, "fast"},
      {"move medium", [] { return DescriptionUtils::GetMoveText(0.5f); }, "medium"},
      {"move slow", [] { return DescriptionUtils::GetMoveText(0.49f); }, "slow"},
      {"attack slow", [] { return DescriptionUtils::GetAttackSpeedText(2); }, "slow"},
      {"attack medium", [] { return DescriptionUtils::GetAttackSpeedText(1); }, "medium"},
      {"attack fast", [] { return DescriptionUtils::GetAttackSpeedText(0.9f); }, "fast"},
      {"range long", [] { return DescriptionUtils::GetRangeText(3.5f); }, "long"},
      {"range medium", [] { return DescriptionUtils::GetRangeText(2.8f); }, "medium"},
      {"range short", [] { return DescriptionUtils::GetRangeText(2.79f); }, "short"},
      {"range melee", [] { return DescriptionUtils::GetRangeText(0.4f); }, "melee"},
      {"values", [&] { return DescriptionUtils::GetSkillValueDesc(2, rising); }, "10/<color=red>20</color>/30"},
      {"equal percent", [&] { return DescriptionUtils::GetSkillValueDesc(1, flat, true); }, "10"},
      {"two values", [&] { return DescriptionUtils::GetSkillValueDesc(1, two); }, "<color=red>5</color>/6"},
      {"one value", [&] { return DescriptionUtils::GetSkillValueDesc(1, one); }, "4"},
      {"no values", [] { return DescriptionUtils::GetSkillValueDesc(1, nullptr); }, ""},
      {"dps", [&] { return DescriptionUtils::GetSkillDPSDesc(1, &times, &ticks, &intervals); },
       "<color=red>20</color>/24"},
      {"dps short times", [&] { return DescriptionUtils::GetSkillDPSDesc(2, &shortTimes, &ticks, &intervals); }, "20"},
      {"dps no list", [&] { return DescriptionUtils::GetSkillDPSDesc(1, nullptr, &ticks, &intervals); }, ""},
  };
  // The label is printed on failure, as the path alone would not tell which case broke. EXPECT
  // lets the remaining cases run.
  for (const PathCase& c : cases) EXPECT_EQ(c.path(), c.expected) << c.what;
}

struct Assets : IGameAssets {
  engine::SpriteRef GetImageFromResources(std::string_view path, bool) override {
    requested.emplace_back(path);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = std::string(path);
    return sprite;
  }
  // Knows a single picture, number 2 of the power set. Other requests return null, which lets a
  // test reach the placeholder branch.
  engine::SpriteRef GetImage(int set, int index) const override {
    if (set != static_cast<int>(PictureSet::PowerItem) || index != 2) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "power set 2";
    return sprite;
  }
  // Required by the interface but not needed for icons, so it returns an empty text.
  std::string GetServerMessage(int) const override { return {}; }
  std::string HeroTypeName(int) const override { return {}; }
  std::vector<std::string> requested;
};

class PathIconTest : public FoundationFixture {
 protected:
  PathIconTest() { ShellHooks::gameAssets = &assets; }
  // The destructor body runs before the members are destroyed, so the hook is cleared while assets
  // still exists.
  ~PathIconTest() override { ShellHooks::Clear(); }
  // Turns a missing sprite into an empty string, so a null result fails the comparison instead of
  // crashing the test.
  std::string Icon(ItemKind kind, int index) {
    engine::SpriteRef sprite = PathUtils::GetIcon(Kind(kind), index);
    return sprite ? sprite->path : "";
  }
  // The shell hook points at this member, so it has to stay in place for the whole test.
  Assets assets;
};

TEST_F(PathIconTest, ItemKindsGiveTheirPicturesOrThePlaceholder) {
  EXPECT_EQ(Icon(ItemKind::Gem, 0), "SpentsIcons/gem_large");
  EXPECT_EQ(Icon(ItemKind::Crystal, 0), "SpentsIcons/crystal_large");
  EXPECT_EQ(Icon(ItemKind::RuneKeyOpen, 0), "SpentsIcons/crystal_key_open_large");
  EXPECT_EQ(Icon(ItemKind::VipPoint, 0), "SpentsIcons/vip_point_icon");
  EXPECT_EQ(Icon(ItemKind::SpecialItem, 0), "DailysIcons/rune_random_5_star");
  // For special items the index picks the picture and is not the star count: 0 is the five-star
  // rune, 1 the three-star one, and 2 has no picture.
  EXPECT_EQ(Icon(ItemKind::SpecialItem, 1), "DailysIcons/rune_random_3_star");
  EXPECT_EQ(Icon(ItemKind::SpecialItem, 2), "SpentsIcons/item_unknown");
  EXPECT_EQ(Icon(ItemKind::Power, 2), "power set 2");
  // The store returns null for power picture 3, and GetIcon then asks for the placeholder by path.
  EXPECT_EQ(Icon(ItemKind::Power, 3), "SpentsIcons/item_unknown");
  EXPECT_EQ(Icon(ItemKind::Hero, 1), "SpentsIcons/item_unknown");
}

TEST_F(PathIconTest, WithoutTheStoreMissingPicturesLoadNothingRatherThanFail) {
  // With no store even the placeholder cannot be fetched, so the result is null and callers must
  // be ready for that.
  ShellHooks::gameAssets = nullptr;
  EXPECT_EQ(PathUtils::GetIcon(Kind(ItemKind::Gem), 0), nullptr);
  EXPECT_EQ(PathUtils::GetEventIcon(Kind(ItemKind::Rune), 1, 3), nullptr);
}

TEST_F(PathIconTest, DescriptionWordsComeFromTheTexts) {
  auto* store = LocalizeUtils::Store();
  // The store comes from the engine that the base fixture has bound, which is why this test needs
  // the fixture.
  ASSERT_NE(store, nullptr);
  store->SetText("en", "gameplay/long", "Long");
  store->SetText("en", "gameplay/melee", "Melee");
  // Cached texts are dropped before Init reads the words, so the new entries are seen. Without the
  // Init call the static words would keep their earlier values.
  LocalizeUtils::ClearCachedLocalize();
  DescriptionUtils::Init();
  // 4 is above the 3.5 limit for a long range, and 0 falls in the melee band, so both ends of the
  // scale are read from the texts.
  EXPECT_EQ(DescriptionUtils::GetRangeText(4), "Long");
  EXPECT_EQ(DescriptionUtils::GetRangeText(0), "Melee");
}

}  // namespace
