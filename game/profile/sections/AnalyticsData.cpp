/*
 * Keeps running totals for analytics: gems earned and spent, failed plays per map, and usage
 * counters held in one map keyed by text. InitData must run first, because it sizes the fail list
 * and creates the counters that InsertData and the getters rely on. RefreshData then takes the gem
 * balance from the money section, and later gem changes are split by sign into the two totals.
 * Enum overloads of SetSession and GetSession turn their value into a key and end in the string
 * versions.
 */
#include "game/profile/sections/AnalyticsData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {

// A name's position in these arrays is the number of its enumeration member, so a reordered or
// inserted member must be matched here or counts land under another key.
constexpr std::array<std::string_view, 5> kSessionNames = {"HeroScene", "UpgradeScene", "ShopScene", "QuestScene",
                                                           "EncyclopediaScene"};
constexpr std::array<std::string_view, 5> kPowerNames = {"Meteor", "Frozen", "HealingWard", "Galio", "LandMine"};
constexpr std::array<std::string_view, 5> kTowerNames = {"Archer", "Barrack", "Mage", "Golem", "ElfBarrack"};
constexpr std::array<std::string_view, 10> kHeroNames = {"Jarvan", "Galio", "Arryn", "Wukong", "Zelos",
                                                         "Miria",  "Thraldin", "Leon", "Aarendel", "Lyna"};

// Appends the member name to the type prefix, giving an empty string for a value below 0 or past
// the last name. The prefix also keeps kinds apart in the shared map: "Galio" is both a power and
// a hero, giving "PowerTypeGalio" and "HeroTypeGalio".
template <size_t N>
std::string Key(std::string_view type, const std::array<std::string_view, N>& names, int value) {
  if (value < 0 || value >= static_cast<int>(N)) return {};
  return std::string(type) + std::string(names[static_cast<size_t>(value)]);
}

}  // namespace

AnalyticsData::AnalyticsData() : SectionT(std::string(PlayerPrefsConstants::ANALYTICS_DATA)) {}

std::string AnalyticsData::GetKeySession(SessionType value) {
  return Key("Data.SessionType", kSessionNames, static_cast<int>(value));
}
std::string AnalyticsData::GetKeySession(PowerType value) { return Key("PowerType", kPowerNames, static_cast<int>(value)); }
std::string AnalyticsData::GetKeySession(TowerType value) { return Key("TowerType", kTowerNames, static_cast<int>(value)); }
std::string AnalyticsData::GetKeySession(HeroType value) { return Key("HeroType", kHeroNames, static_cast<int>(value)); }

void AnalyticsData::InitData() {
  // A negative map count becomes 0 before the cast; as size_t it would turn into a huge length.
  numberPlayMapFails.assign(static_cast<size_t>(std::max(BaseData::Instance().configMap.MaxNumberMap, 0)), 0);
  _sessionDatas.clear();
  // Indexing a missing key creates its zeroed counter, so these four loops leave 25 entries that
  // GetSession can find.
  for (size_t i = 0; i < kSessionNames.size(); ++i) _sessionDatas[GetKeySession(static_cast<SessionType>(i))];
  for (size_t i = 0; i < kPowerNames.size(); ++i) _sessionDatas[GetKeySession(static_cast<PowerType>(i))];
  for (size_t i = 0; i < kTowerNames.size(); ++i) _sessionDatas[GetKeySession(static_cast<TowerType>(i))];
  for (size_t i = 0; i < kHeroNames.size(); ++i) _sessionDatas[GetKeySession(static_cast<HeroType>(i))];
}

void AnalyticsData::InsertData(const IChildrenData& data) {
  const AnalyticsData* stored = As<AnalyticsData>(data);
  if (!stored) return;
  // The live list keeps its configured length: with 30 live and 20 stored entries, the last 10
  // stay 0; with 40 stored, the surplus is dropped.
  const size_t n = std::min(numberPlayMapFails.size(), stored->numberPlayMapFails.size());
  const auto& fails = stored->numberPlayMapFails;
  std::transform(fails.begin(), fails.begin() + static_cast<std::ptrdiff_t>(n), numberPlayMapFails.begin(),
                 NotNegative);
  GemEarned = Amount(stored->GemEarned);
  GemUse = Amount(stored->GemUse);
  PassMapHeroNotDeads = NotNegative(stored->PassMapHeroNotDeads);
}

void AnalyticsData::RefreshData() {
  Gem = BaseUser::Instance().MoneyData().Gem();
  // With nothing earned so far, the present balance becomes the starting point: a balance of 50
  // gives earned 50, used 0 and a flow of 50.
  if (GemEarned == 0) {
    GemEarned = Gem;
    GemUse = 0;
  }
  numberPlayTournament = 0;
  numberSelectTournament = 0;
}

void AnalyticsData::SetGem(float gem) { AddGemChange(Gem, gem); }

void AnalyticsData::AddGemChange(float oldValue, float newValue) {
  const double change = static_cast<double>(newValue) - oldValue;
  // Going from 100 to 70 gives a change of -30, and subtracting it raises GemUse by 30. An
  // unchanged balance takes the second branch and adds 0.
  if (change > 0) GemEarned = Amount(GemEarned + change);
  else GemUse = Amount(GemUse - change);
  Gem = newValue;
}

void AnalyticsData::SetSession(int count, double seconds, const std::string& key) {
  // Creates the counter when the key is new, so the empty key of an out-of-range value gets an
  // entry of its own.
  AnalyticsSessionData& counter = _sessionDatas[key];
  counter._number += count;
  counter._time += seconds;
}

void AnalyticsData::SetSession(int count, double seconds, SessionType value) {
  SetSession(count, seconds, GetKeySession(value));
}
void AnalyticsData::SetSession(int count, double seconds, PowerType value) {
  SetSession(count, seconds, GetKeySession(value));
}

void AnalyticsData::SetSession(int count, double seconds, TowerType value, int branch) {
  const std::string key = GetKeySession(value);
  SetSession(count, seconds, key);
  // A tower without a branch has already been counted above; only the per-branch list is skipped.
  if (branch < 0) return;
  std::vector<int>& others = _sessionDatas[key]._others;
  // The list is created with two slots on first use, so branch 0 or 1 is counted and a higher one
  // is ignored. A first build with branch 1 gives {0, 1}.
  if (others.empty()) others = {0, 0};
  if (branch < static_cast<int>(others.size())) ++others[static_cast<size_t>(branch)];
}

// Looks up without creating, unlike SetSession. The pointer stays valid while other keys are
// added, but not after InitData clears the map.
AnalyticsSessionData* AnalyticsData::GetSession(const std::string& key) {
  auto it = _sessionDatas.find(key);
  return it == _sessionDatas.end() ? nullptr : &it->second;
}

// Resets the build counts but leaves the accumulated time; the emptied branch list is created
// again by the next SetSession with a branch.
void AnalyticsData::ClearSessionTower() {
  for (size_t i = 0; i < kTowerNames.size(); ++i) {
    if (AnalyticsSessionData* counter = GetSession(static_cast<TowerType>(i))) {
      counter->_others.clear();
      counter->_number = 0;
    }
  }
}

void AnalyticsData::ClearSessionPowerItem() {
  for (size_t i = 0; i < kPowerNames.size(); ++i) {
    if (AnalyticsSessionData* counter = GetSession(static_cast<PowerType>(i))) {
      counter->_others.clear();
      counter->_number = 0;
    }
  }
}

template class SectionT<AnalyticsData>;

}  // namespace Data
