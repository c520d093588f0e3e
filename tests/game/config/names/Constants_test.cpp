/*
 * Pins constants and small lookup tables to literal values, so that a change made by accident
 * fails here. It covers text keys, scene names, enemy lists per map, unit sizes, layers, animator
 * ids and country codes.
 */
#include "ConfigTestSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SortingLayer.h"
#include "game/config/names/AnalyticsConstants.h"
#include "game/config/ConfigStatics.h"
#include "game/config/names/GameConstants.h"
#include "game/config/names/LocalizeKey.h"
#include "game/config/meta/ModeData.h"

namespace {

// The values are compared letter by letter because they differ from what the names suggest: the
// nightmare mode uses the "hard" key and hell the "challenge" key. Changing a value to match its
// name fails here.
TEST(ConstantsTest, KeysThatDoNotFollowTheirNames) {
  EXPECT_EQ(LocalizeKey::MODE_NIGHTMARE, "map/map_mode_hard");
  EXPECT_EQ(LocalizeKey::MODE_HELL, "map/map_mode_challenge");
  EXPECT_EQ(LocalizeKey::QUEST_COMPLETE_MAP_NIGHTMARE, "quest/complete_map_nirghtmare");
  EXPECT_EQ(LocalizeKey::TIME_UNLIMITED, "quest/time_limited");
  EXPECT_EQ(LocalizeKey::QUEST_REWARD_GEM, "gem");
  EXPECT_EQ(AnalyticsConstants::ANALYTICS_EVENT_FACEBOOK_CLICK_SHARE, "facebook_like_share");
  EXPECT_EQ(PlayerPrefsConstants::TOURNAMENT_USER_DATA, "tournament_config_local");
  EXPECT_EQ(SceneNameConstants::TACTICS_ROOM, "CommentLikeScene");
}

TEST(ConstantsTest, EnemiesPerMapHaveAnEntryForEveryCampaignMap) {
  // The index is the map number, 0 to 24. A wrong size must end the test at once, since the lines
  // below index up to 24.
  ASSERT_EQ(ConfigStatics::ENEMY_IN_MAP.size(), 25u);
  for (size_t map : {1, 6, 7, 8, 11, 12, 13, 17, 18, 19, 23}) EXPECT_TRUE(ConfigStatics::ENEMY_IN_MAP[map].empty()) << map;
  // The boss map's boss is met there, though only its script brings it.
  EXPECT_EQ(ConfigStatics::ENEMY_IN_MAP[9], (std::vector<int>{9, 16}));
  EXPECT_EQ(ConfigStatics::ENEMY_IN_MAP[21], (std::vector<int>{18, 19}));
  EXPECT_EQ(ConfigStatics::ENEMY_IN_MAP[24], std::vector<int>{21});
}

TEST(ConstantsTest, UnitSizesLayersAndAnimatorIds) {
  EXPECT_FLOAT_EQ(UnitSizeConstants::GetUnitSize(UnitSize::MINIBOSS), 2.5f);
  // A value that is no known size falls back to 1.
  EXPECT_FLOAT_EQ(UnitSizeConstants::GetUnitSize(static_cast<UnitSize>(7)), 1.0f);
  EXPECT_EQ(SortingLayerConstants::UNIT, engine::SortingLayer::NameToID("unit"));
  EXPECT_EQ(SortingLayerConstants::EFFECT, engine::SortingLayer::NameToID("Effect"));
  // Two names for one animator id, so they have to change together.
  EXPECT_EQ(AnimationConstants::DOWN, AnimationConstants::SOLDIER_DOWN);
  EXPECT_EQ(AnimationConstants::IS_BOSS, engine::AnimatorHash("isBoss"));
  EXPECT_EQ(LayerConstants::ALLY_AND_TOWER, 21);
  EXPECT_EQ(EffectIdConstants::LYNA_EFFECT_AURA_SKILL2, 116);
}

TEST(ConstantsTest, LanguagesShowTheirFlagCountry) {
  EXPECT_EQ(CountryConstants::LanguageCountryCodes.size(), 15u);
  EXPECT_EQ(CountryConstants::CountryOf("es"), "ar");
  // The codes are flag countries, not language codes: "de" gives "at". An unknown language gives
  // empty text, not an error.
  EXPECT_EQ(CountryConstants::CountryOf("de"), "at");
  EXPECT_EQ(CountryConstants::CountryOf("xx"), "");
}

}  // namespace
