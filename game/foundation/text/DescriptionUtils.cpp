/*
 * Turns tower and skill numbers into display text, either as a word chosen by thresholds or as a
 * "/" list with one level marked. The words are static strings shared by the three word getters
 * and stay empty until Init has run; they keep the language of that run. The list functions need
 * no Init: they turn values into entries, which JoinWithLevel then joins.
 */
#include "game/foundation/text/DescriptionUtils.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/Log.h"

namespace {

// Up to 7 significant digits, as the game writes a float ("30", "0.5", "1.25").
std::string Number(float value) { return engine::ToText(engine::FormatArg(value)); }

// Entries joined by "/", the level's one (1-based) in red.
std::string JoinWithLevel(const std::vector<std::string>& entries, int level) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += "/";
    // Level 2 marks index 1, so 10, 20, 30 gives 10/<color=red>20</color>/30. A level of 0 or past
    // the end marks nothing.
    const bool current = static_cast<int>(i) == level - 1;
    if (current) text += DescriptionUtils::HIGH_LIGHT_COLOR;
    text += entries[i];
    if (current) text += DescriptionUtils::END_HIGH_LIGHT_COLOR;
  }
  return text;
}

}  // namespace

void DescriptionUtils::Init() {
  m_fast = LocalizeUtils::GetText("gameplay/fast");
  m_medium = LocalizeUtils::GetText("gameplay/medium");
  m_slow = LocalizeUtils::GetText("gameplay/slow");
  m_short = LocalizeUtils::GetText("gameplay/short");
  m_long = LocalizeUtils::GetText("gameplay/long");
  m_melee = LocalizeUtils::GetText("gameplay/melee");
}

std::string DescriptionUtils::GetMoveText(float speed) {
  // The highest threshold is tested first; in the other order a speed of 1.2 would already stop at
  // medium.
  if (speed >= 1) return m_fast;
  if (speed >= 0.5f) return m_medium;
  return m_slow;
}

std::string DescriptionUtils::GetAttackSpeedText(float attackSpeed) {
  // The input is a delay, so the words run opposite to GetMoveText: 2.5 is slow and 0.8 is fast.
  if (attackSpeed >= 2) return m_slow;
  if (attackSpeed >= 1) return m_medium;
  return m_fast;
}

std::string DescriptionUtils::GetRangeText(float range) {
  if (range >= 3.5f) return m_long;
  if (range >= 2.8f) return m_medium;
  if (range >= 0.5f) return m_short;
  return m_melee;
}

std::string DescriptionUtils::GetSkillValueDesc(int level, const std::vector<float>* values, bool percent) {
  if (!values || values->empty()) return {};
  const float scale = percent ? 100.0f : 1.0f;
  // A list shorter than three compares the values it has.
  const size_t compared = std::min<size_t>(3, values->size());
  // The comparison is exact and uses the unscaled values.
  const bool allEqual = std::all_of(values->begin(), values->begin() + static_cast<std::ptrdiff_t>(compared),
                                    [&](float v) { return v == values->front(); });
  if (allEqual) return Number(scale * values->front());
  std::vector<std::string> entries;
  for (float value : *values) entries.push_back(Number(value * scale));
  return JoinWithLevel(entries, level);
}

std::string DescriptionUtils::GetSkillDPSDesc(int level, const std::vector<float>* times,
                                              const std::vector<float>* values, const std::vector<float>* intervals) {
  if (!times || !values || !intervals || values->empty()) return {};
  // Bounding the loop by the shortest list keeps every index below valid in all three.
  const size_t count = std::min({values->size(), times->size(), intervals->size()});
  if (count < values->size())
    Log::Error("[Description] " + std::to_string(values->size() - count) + " damage levels have no time or interval");
  std::vector<std::string> entries;
  for (size_t i = 0; i < count; ++i) {
    const float interval = (*intervals)[i];
    if (interval == 0) {
      Log::Error("[Description] Damage level " + std::to_string(i + 1) + " has a tick interval of 0");
      // The placeholder keeps later entries at their level's position, so the highlight still
      // falls on the right one.
      entries.push_back("0");
      continue;
    }
    // A value of 10 over a time of 3 with an interval of 0.5 gives 60.
    entries.push_back(Number((*values)[i] * (*times)[i] / interval));
  }
  return JoinWithLevel(entries, level);
}
