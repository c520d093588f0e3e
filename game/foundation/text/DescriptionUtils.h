// The short words and value lists of the tower and skill descriptions: speed
// and range words in the current language (filled by Init, which the data
// reading runs after every language change) and per-level value lists with the
// player's level highlighted in red.
#pragma once

#include <string>
#include <vector>

class DescriptionUtils {
 public:
  static constexpr const char* HIGH_LIGHT_COLOR = "<color=red>";
  static constexpr const char* END_HIGH_LIGHT_COLOR = "</color>";

  static inline std::string m_fast, m_medium, m_slow, m_short, m_long, m_melee;

  // Reads the six words from the texts "gameplay/fast", "gameplay/medium",
  // "gameplay/slow", "gameplay/short", "gameplay/long" and "gameplay/melee".
  static void Init();

  // Speed >= 1 fast, >= 0.5 medium, else slow.
  static std::string GetMoveText(float speed);
  // Seconds between attacks: >= 2 slow, >= 1 medium, else fast.
  static std::string GetAttackSpeedText(float attackSpeed);
  // Range >= 3.5 long, >= 2.8 medium, >= 0.5 short, else melee.
  static std::string GetRangeText(float range);

  // The values (times 100 when percent) as "v1/v2/v3" with the level's value
  // (1-based) in red, or the first value alone when the first three (as many
  // as the list has) are equal. Empty for no list or an empty one.
  static std::string GetSkillValueDesc(int level, const std::vector<float>* values, bool percent = false);
  static std::string GetSkillValueDesc(int level, const std::vector<float>& values, bool percent = false) {
    return GetSkillValueDesc(level, &values, percent);
  }
  // Damage per tick over the effect's time, value x time / interval per
  // level, joined by "/" with the level's entry in red. Empty when a list is
  // missing or there are no values; levels past the shorter time or interval
  // list are left out (logged), and a zero interval writes 0 (logged).
  static std::string GetSkillDPSDesc(int level, const std::vector<float>* times, const std::vector<float>* values,
                                     const std::vector<float>* intervals);
};
