// The shipped enemy tables, enemy skill tables and wave files, read through the
// manifest with the real loaders and the real wave reader, checked against the
// game's constants, the mode tables that name maps, the tower tables and the
// English texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedDataFixture.h"
#include "engine/core/Engine.h"
#include "game/config/tables/BaseData.h"
#include "game/config/ConfigStatics.h"
#include "game/config/loading/Loaders.h"
#include "game/config/meta/ModeData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"

namespace {

using namespace LocalData;
namespace fs = std::filesystem;

using shipped::kDataRoot;

// One spawn entry as the wave reader hands it to the battle.
struct Spawn {
  int wave;
  float delay;  // seconds after the previous spawn of the same gate in the same wave
  int id;
  int gate;
  float increment;
  float moveIncrement;
};

// What the wave reader writes for one map.
class WaveRecord : public Gameplay::IMapDataTarget {
 public:
  int gold = 0, lives = 0, autoNextWave = 0, rate3 = 0, rate2 = 0;
  std::vector<TowerInfo> locks;
  std::vector<Spawn> spawns;

  void ClearListEnemy() override {
    gold = lives = autoNextWave = rate3 = rate2 = 0;
    locks.clear();
    spawns.clear();
  }
  void SetStartGold(int v) override { gold = v; }
  void SetTotalHealth(int v) override { lives = v; }
  void SetTimeShowButtonNextWave(int) override {}
  void SetTimeAutoNextWave(int v) override { autoNextWave = v; }
  void SetRate3Star(int v) override { rate3 = v; }
  void SetRate2Star(int v) override { rate2 = v; }
  void AddLockTower(const TowerInfo& tower) override { locks.push_back(tower); }
  void AddEnemy(int wave, int, float delay, int id, int gate, float increment, float move) override {
    spawns.push_back({wave, delay, id, gate, increment, move});
  }

  int WaveCount() const {
    int count = 0;
    for (const Spawn& s : spawns) count = std::max(count, s.wave + 1);
    return count;
  }
  std::set<int> Gates() const {
    std::set<int> gates;
    for (const Spawn& s : spawns) gates.insert(s.gate);
    return gates;
  }
  std::set<int> Ids() const {
    std::set<int> ids;
    for (const Spawn& s : spawns) ids.insert(s.id);
    return ids;
  }
};

// The skill columns each enemy's code reads, by skill slot; every one must be
// above 0 on every difficulty. Enemies not listed carry no skill table.
const std::map<int, std::vector<std::vector<std::string>>> kSkillColumns = {
    {4, {{"cooldown", "ratio", "time"}}},                    // Tusker: rage
    {6, {{"ratio"}}},                                        // Ash Caller: life drain
    {7, {{"cooldown", "value", "time"}}},                    // Gorefang: bleeding bite
    {8, {{"cooldown", "range", "value", "time"}, {"cooldown"}}},  // Graw: roar, execution
    {9, {{"cooldown", "region", "ratio", "value"}, {"cooldown", "value"}}},  // Skullmaw: chant, tribe
    {11, {{"cooldown", "region", "time"}}},                  // Rubblejaw: slam
    {12, {{"ratio", "time"}}},                               // Glass Slinger: encasing globes
    {13, {{"cooldown", "value", "time", "range"}, {"cooldown", "range"},
          {"cooldown", "range", "value", "ratio", "time"}}},  // Hoarmaw: white-out, fist, bellow
    {15, {{"ratio", "time"}}},                               // Rime Brute: freezing club
    {16, {{"cooldown", "value"}, {"cooldown", "range", "value", "time"}}},  // Veyla: pack, snare
    {17, {{"cooldown", "time", "value_per_time"}}},          // Emberback: searing bite
    {18, {{"cooldown", "time", "value_per_time"}}},          // Blightback: venom
    {20, {{"cooldown", "range", "value", "value1", "value_per_time", "time"}}},  // Cinderoak: roots
    {21, {{"cooldown", "time"}, {"cooldown", "value", "ratio", "time", "value_per_time"}}},  // Broodmother
};

float SkillValue(const Skill::SkillData& data, const std::string& column) {
  static const std::map<std::string, float Skill::SkillData::*> kMembers = {
      {"cooldown", &Skill::SkillData::cooldown}, {"value", &Skill::SkillData::value},
      {"value1", &Skill::SkillData::value1},     {"value_per_time", &Skill::SkillData::value_per_time},
      {"range", &Skill::SkillData::range},       {"time", &Skill::SkillData::time},
      {"region", &Skill::SkillData::region},     {"ratio", &Skill::SkillData::ratio},
  };
  return data.*kMembers.at(column);
}

const std::vector<std::string> kEnemyTextPrefixes = {"enemy/enemy_name", "enemy/enemy_tag_", "enemy/enemy_details",
                                                     "enemy/enemy_skill_", "enemy/enemy_new_details_"};

constexpr int kHeartRule = static_cast<int>(ChallengeConditionType::HEART);
constexpr int kTowerKinds = 4;  // archer, barracks, mage, golem

class ShippedWaveDataTest : public shipped::ShippedDataFixture {
 protected:
  ShippedWaveDataTest() {
    Run<EnemyDataLoader>(enemyProblems_);
    storage_.ReloadData<MapDataLoader>();
    storage_.ReloadData<TrialHeroDataLoader>();
    storage_.ReloadData<ChallengeDataLoader>();
    storage_.ConfigData();
    ReadMapData::Reset();
    ReadMapData::Instance().SetTarget(&record_);
  }
  ~ShippedWaveDataTest() override { ReadMapData::Reset(); }

  std::vector<BaseEnemyDataRef> Enemies(LocalDataType kind) { return All<BaseEnemyData>(kind); }
  int EnemyCount() { return Store().GetNumberFromMap(LocalDataType::EnemyNormal); }

  // Reads one wave text with the real reader; the lines it logged go to `problems`.
  WaveRecord Read(const TextAssetRef& asset, bool tournament, std::vector<std::string>& problems) {
    recording_ = &problems;
    const bool accepted = tournament ? ReadMapData::Instance().ReadMapTournament(asset)
                                     : ReadMapData::Instance().StartReadMap(asset);
    recording_ = nullptr;
    if (!accepted) problems.push_back("refused: " + ReadMapData::Instance().LastError());
    return record_;
  }
  WaveRecord ReadCampaign(int map) {
    std::vector<std::string> problems;
    WaveRecord record = Read(Store().map_data.at(static_cast<size_t>(map)), false, problems);
    EXPECT_TRUE(problems.empty()) << "campaign map " << map << ": " << problems.front();
    return record;
  }
  std::vector<WaveRecord> ReadCampaign() {
    std::vector<WaveRecord> maps;
    for (size_t map = 0; map < Store().map_data.size(); ++map) maps.push_back(ReadCampaign(static_cast<int>(map)));
    return maps;
  }

  // Total health of the spawns of each wave in a difficulty set (no increments).
  std::vector<double> WaveHealth(const WaveRecord& record, LocalDataType kind) {
    const auto enemies = Enemies(kind);
    std::vector<double> health(static_cast<size_t>(record.WaveCount()), 0.0);
    for (const Spawn& s : record.spawns) {
      health[static_cast<size_t>(s.wave)] += enemies.at(static_cast<size_t>(s.id))->health;
    }
    return health;
  }

  WaveRecord record_;
  std::vector<std::string> enemyProblems_;
};

TEST_F(ShippedWaveDataTest, TheFourEnemySetsLoadWholeWithTheSameIdsAndSaneStats) {
  EXPECT_TRUE(enemyProblems_.empty()) << "the enemy loader logged: " << enemyProblems_.front();
  const int count = EnemyCount();
  ASSERT_GT(count, 0);
  EXPECT_EQ(Store().configGuide.MaxNumberEnemy, count);
  int campaignIds = 0;
  for (const auto& map : ConfigStatics::ENEMY_IN_MAP) campaignIds += static_cast<int>(map.size());
  EXPECT_EQ(count, campaignIds) << "every enemy is met in the campaign, once";

  for (LocalDataType kind : {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
                             LocalDataType::EnemyTournament}) {
    const auto enemies = Enemies(kind);
    ASSERT_EQ(static_cast<int>(enemies.size()), count) << ToString(kind);
    for (int id = 0; id < count; ++id) {
      const BaseEnemyData& e = *enemies[static_cast<size_t>(id)];
      const std::string what = ToString(kind) + " enemy " + std::to_string(id);
      EXPECT_EQ(e.Id, id) << what;
      EXPECT_GT(e.health, 0.0f) << what;
      EXPECT_GT(e.moveSpeed, 0.0f) << what;
      EXPECT_GT(e.attackSpeed, 0.0f) << what;
      EXPECT_GT(e.attackRange, 0.0f) << what;
      EXPECT_GT(e.maxDamage, 0.0f) << what;
      EXPECT_LE(e.minDamage, e.maxDamage) << what;
      EXPECT_LE(e.minRangedDamage, e.maxRangedDamage) << what;
      EXPECT_GE(e.armor, 0.0f) << what;
      EXPECT_GE(e.resistance, 0.0f) << what;
      EXPECT_GE(e.GoldDrop(), 1) << what;
      EXPECT_GE(e.Life(), 1) << what;
      EXPECT_GE(e.ExpGain(), 1) << what;
      EXPECT_TRUE(e.ChanceDropGem() >= 0 && e.ChanceDropGem() <= 100) << what;
      // A drop adds gem_drop - 2 to gem_drop + 1 gems: below 2 it could take gems away.
      EXPECT_GE(e.GemDrop(), 2) << what;
    }
  }
  for (int id : ConfigStatics::listBossEnemyId) {
    EXPECT_EQ(Enemies(LocalDataType::EnemyNormal).at(static_cast<size_t>(id))->ChanceDropGem(), 100) << id;
  }
}

TEST_F(ShippedWaveDataTest, EveryEnemyKindHasTheSkillRowsItsCodeReadsOnEveryDifficulty) {
  const int count = EnemyCount();
  ASSERT_GT(count, 0);
  for (LocalDataType kind : {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
                             LocalDataType::EnemyTournament}) {
    const auto enemies = Enemies(kind);
    for (int id = 0; id < count; ++id) {
      BaseEnemyData& e = *enemies.at(static_cast<size_t>(id));
      const std::string what = ToString(kind) + " enemy " + std::to_string(id);
      const auto needs = kSkillColumns.find(id);
      const std::vector<Skill::SkillData>& skills = e.GetSkills();
      if (needs == kSkillColumns.end()) {
        EXPECT_TRUE(skills.empty()) << what << " has a skill table its code never reads";
        continue;
      }
      ASSERT_EQ(skills.size(), needs->second.size()) << what;
      for (size_t slot = 0; slot < skills.size(); ++slot) {
        for (const std::string& column : needs->second[slot]) {
          EXPECT_GT(SkillValue(skills[slot], column), 0.0f) << what << " skill " << slot << " " << column;
        }
        EXPECT_LE(skills[slot].ratio, 100.0f) << what << " skill " << slot << " ratio is a percent";
      }
    }
  }
  // One row per difficulty in every column: normal, nightmare, hell (the tournament uses hell's).
  for (const auto& e : Enemies(LocalDataType::EnemyNormal)) {
    if (!e->Skills()) continue;
    for (const auto& table : *e->Skills()) {
      for (const char* column : {"cooldown", "value", "value1", "value_per_time", "range", "time", "region", "ratio"}) {
        const FloatListRef list = table->Column(column);
        ASSERT_NE(list, nullptr) << "enemy " << e->Id << " lacks " << column;
        EXPECT_EQ(list->size(), 3u) << "enemy " << e->Id << " " << column;
      }
    }
  }
}

TEST_F(ShippedWaveDataTest, EveryListedMapHasAWaveFileTheReaderAccepts) {
  struct List {
    const char* name;
    const std::vector<TextAssetRef>& maps;
    bool tournament;
  };
  const std::vector<List> lists = {{"campaign", Store().map_data, false},
                                   {"challenge", Store().chanllenge_map_data, false},
                                   {"hero trial", Store().trialhero_map_data, false},
                                   {"tournament", Store().tournament_map_data, true}};
  const int count = EnemyCount();
  ASSERT_GT(count, 0);
  ASSERT_EQ(Store().map_data.size(), ConfigStatics::ENEMY_IN_MAP.size());
  ASSERT_FALSE(Store().tournament_map_data.empty());
  for (const List& list : lists) {
    for (size_t i = 0; i < list.maps.size(); ++i) {
      const std::string what = std::string(list.name) + " map " + std::to_string(i);
      ASSERT_NE(list.maps[i], nullptr) << what << " has no wave file";
      std::vector<std::string> problems;
      const WaveRecord record = Read(list.maps[i], list.tournament, problems);
      EXPECT_TRUE(problems.empty()) << what << ": " << problems.front();
      EXPECT_GT(record.WaveCount(), 0) << what;
      EXPECT_GT(record.gold, 0) << what;
      EXPECT_GT(record.lives, 0) << what;
      EXPECT_GT(record.autoNextWave, 0) << what;
      for (const Spawn& s : record.spawns) {
        EXPECT_TRUE(s.id >= 0 && s.id < count) << what << " names enemy " << s.id;
        EXPECT_GE(s.delay, 0.0f) << what;
      }
    }
  }
  // Each trial day's wave file exists.
  for (const auto& day : All<TrialHeroData>(LocalDataType::TrialHero)) {
    EXPECT_LT(day->mapDataId, static_cast<int>(Store().trialhero_map_data.size()));
  }
}

TEST_F(ShippedWaveDataTest, CampaignWavesIntroduceEnemiesMapByMapAsTheNoticesAnnounce) {
  const std::vector<WaveRecord> maps = ReadCampaign();
  // The boss map's boss comes through its map's script, not its waves.
  const std::map<size_t, std::pair<int, std::string>> fromScripts = {{9, {16, "MapEvent9"}}};
  std::set<int> met;
  for (size_t map = 0; map < maps.size(); ++map) {
    const std::vector<int>& fresh = ConfigStatics::ENEMY_IN_MAP[map];
    const auto script = fromScripts.find(map);
    if (script != fromScripts.end()) {
      std::ifstream in(kDataRoot / "templates" / "Maps" / ("map_" + std::to_string(map) + ".json"));
      const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(layout.find("\"type\": \"" + script->second.second + "\""), std::string::npos)
          << "map " << map << "'s layout carries the script that brings enemy " << script->second.first;
    }
    for (int id : fresh) {
      EXPECT_FALSE(met.contains(id)) << "enemy " << id << " is listed for two maps";
      const bool scripted = script != fromScripts.end() && script->second.first == id;
      EXPECT_TRUE(scripted || maps[map].Ids().contains(id)) << "map " << map << " never shows its new enemy " << id;
    }
    met.insert(fresh.begin(), fresh.end());
    for (int id : maps[map].Ids()) EXPECT_TRUE(met.contains(id)) << "map " << map << " shows enemy " << id << " early";
  }
  // Hero trials show only enemies met by the campaign map whose road they use.
  for (const auto& day : All<TrialHeroData>(LocalDataType::TrialHero)) {
    std::set<int> known;
    for (int map = 0; map <= day->mapId; ++map) {
      known.insert(ConfigStatics::ENEMY_IN_MAP[static_cast<size_t>(map)].begin(),
                   ConfigStatics::ENEMY_IN_MAP[static_cast<size_t>(map)].end());
    }
    std::vector<std::string> problems;
    const WaveRecord trial = Read(Store().trialhero_map_data.at(static_cast<size_t>(day->mapDataId)), false, problems);
    for (int id : trial.Ids()) EXPECT_TRUE(known.contains(id)) << "trial " << day->mapDataId << " enemy " << id;
  }
}

TEST_F(ShippedWaveDataTest, MapsFitTheModesScriptsAndRoadsThatUseThem) {
  const std::vector<WaveRecord> maps = ReadCampaign();
  ASSERT_EQ(maps.size(), ConfigStatics::ENEMY_IN_MAP.size());

  // Hell rules that ask for lives left must be reachable on every map.
  int livesAsked = 0;
  for (auto& rules : All<ChallengeData>(LocalDataType::ChallengeMode)) {
    for (const auto& rule : rules->Conditions()) {
      if (static_cast<int>(rule.ConditionType()) == kHeartRule) livesAsked = std::max(livesAsked, rule.ConditionValue);
    }
  }
  ASSERT_GT(livesAsked, 0);
  for (size_t map = 0; map < maps.size(); ++map) {
    const WaveRecord& m = maps[map];
    const std::string what = "map " + std::to_string(map);
    EXPECT_GE(m.lives, livesAsked) << what;
    EXPECT_TRUE(m.rate2 > 0 && m.rate2 < m.rate3 && m.rate3 <= m.lives) << what;
    if (map > 0) { EXPECT_GE(m.gold, maps[map - 1].gold) << what; }
    for (const TowerInfo& lock : m.locks) {
      EXPECT_TRUE(lock.id >= 0 && lock.id < kTowerKinds) << what;
      EXPECT_TRUE(lock.level >= 0 && lock.level <= 3) << what;
      EXPECT_TRUE(lock.branch == 0 || (lock.level == 3 && lock.branch == 1)) << what;
    }
    // Gates are numbered from 0 with none skipped.
    const std::set<int> gates = m.Gates();
    EXPECT_EQ(*gates.rbegin() + 1, static_cast<int>(gates.size())) << what;
  }
  // The first map's lesson speaks on waves 1 to 3; map 7 animates when gate 2
  // first opens; the boss of map 9 comes down on gate 2.
  EXPECT_GE(maps[0].WaveCount(), 4);
  EXPECT_TRUE(maps[7].Gates().contains(2));
  EXPECT_TRUE(maps[9].Gates().contains(2));

  // A hero trial walks the roads of the campaign map it borrows.
  for (const auto& day : All<TrialHeroData>(LocalDataType::TrialHero)) {
    std::vector<std::string> problems;
    const WaveRecord trial = Read(Store().trialhero_map_data.at(static_cast<size_t>(day->mapDataId)), false, problems);
    const std::set<int> roads = maps.at(static_cast<size_t>(day->mapId)).Gates();
    for (int gate : trial.Gates()) EXPECT_TRUE(roads.contains(gate)) << "trial " << day->mapDataId << " gate " << gate;
    EXPECT_GE(trial.lives, 1);
  }
}

TEST_F(ShippedWaveDataTest, DifficultyRisesAcrossTheCampaignTheSetsAndTheEndlessMap) {
  // The mean health of a wave grows from map to map, without jumps.
  const std::vector<WaveRecord> maps = ReadCampaign();
  double previous = 0;
  for (size_t map = 0; map < maps.size(); ++map) {
    const std::vector<double> waves = WaveHealth(maps[map], LocalDataType::EnemyNormal);
    double sum = 0;
    for (double h : waves) sum += h;
    const double mean = sum / static_cast<double>(waves.size());
    if (map > 0) {
      EXPECT_GT(mean, previous) << "map " << map;
      EXPECT_LE(mean, previous * 2.0) << "map " << map;
    }
    previous = mean;
  }

  // Nightmare is tougher than normal and hell tougher than nightmare, enemy by enemy.
  const auto normal = Enemies(LocalDataType::EnemyNormal);
  const auto nightmare = Enemies(LocalDataType::EnemyHard);
  const auto hell = Enemies(LocalDataType::EnemyChallenge);
  const auto tournament = Enemies(LocalDataType::EnemyTournament);
  for (size_t id = 0; id < normal.size(); ++id) {
    const std::string what = "enemy " + std::to_string(id);
    EXPECT_GT(nightmare[id]->health, normal[id]->health) << what;
    EXPECT_GT(hell[id]->health, nightmare[id]->health) << what;
    EXPECT_GE(tournament[id]->health, normal[id]->health) << what;
    EXPECT_GE(nightmare[id]->maxDamage, normal[id]->maxDamage) << what;
    EXPECT_GE(hell[id]->maxDamage, nightmare[id]->maxDamage) << what;
    EXPECT_GE(nightmare[id]->armor, normal[id]->armor) << what;
    EXPECT_GE(hell[id]->armor, nightmare[id]->armor) << what;
    EXPECT_GE(nightmare[id]->moveSpeed, normal[id]->moveSpeed) << what;
  }

  // The endless map only ever gets stronger, wave after wave.
  std::vector<std::string> problems;
  const WaveRecord endless = Read(Store().tournament_map_data.at(0), true, problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  EXPECT_GE(endless.WaveCount(), 50);
  float increment = 0, move = 0;
  int wave = 0;
  for (const Spawn& s : endless.spawns) {
    ASSERT_GE(s.wave, wave) << "waves come in order";
    EXPECT_GE(s.increment, increment) << "wave " << s.wave;
    EXPECT_GE(s.moveIncrement, move) << "wave " << s.wave;
    wave = s.wave;
    increment = s.increment;
    move = s.moveIncrement;
  }
  EXPECT_GT(increment, 1.0f) << "the last waves are more than twice as strong as the written ones";
}

// The first map must be winnable by two copies of the cheapest shooting tower
// (archer, mage or golem at level 0) bought at once with the start gold, with
// no hero, no soldiers and no kill gold spent. The calculation:
// - both towers stand side by side on the map's single road; an enemy is in
//   their reach for chord / move speed seconds, the chord being 1.5 x the
//   tower range (a road passing at two thirds of the range from the towers);
// - enemies reach the towers in spawn order, spaced as they spawn; the towers
//   shoot one enemy at a time with their average damage per second after the
//   enemy's armour or resistance (damage x 100 / (100 + armour)), critical
//   hits left out;
// - every enemy must die with a third of its time in reach still to spare.
TEST_F(ShippedWaveDataTest, TheFirstMapIsWinnableWithTwoCheapTowersBuiltAtOnce) {
  storage_.ReloadData<TowerDataLoader>();
  struct Shooter {
    const char* kind;
    int cost;
    float damagePerSecond, range;
    int damageType;
  };
  std::vector<Shooter> shooters;
  auto add = [&shooters](const char* kind, const auto& rows) {
    if (rows.empty()) return;
    auto& row = *rows.front();
    const float damage = (row.GetTotalMinRangeDamage(0, 0) + row.GetTotalMaxRangeDamage(0, 0)) / 2;
    shooters.push_back({kind, row.cost, damage / row.GetTotalAttackSpeed(0, 0), row.GetTotalAttackRange(0, 0),
                        row.DamageRangeType()});
  };
  add("archer", All<ArcherTowerData>(LocalDataType::Archer));
  add("mage", All<MageTowerData>(LocalDataType::Mage));
  add("golem", All<GolemTowerData>(LocalDataType::Golem));
  ASSERT_EQ(shooters.size(), 3u) << "the tower tables (archer, mage, golem) must be in the data set";

  const Shooter tower = *std::min_element(shooters.begin(), shooters.end(),
                                          [](const Shooter& a, const Shooter& b) { return a.cost < b.cost; });
  ASSERT_GT(tower.damagePerSecond, 0.0f);
  const WaveRecord first = ReadCampaign(0);
  EXPECT_GE(first.gold, 2 * tower.cost) << "two " << tower.kind << " towers cost " << 2 * tower.cost;
  ASSERT_EQ(first.Gates().size(), 1u) << "the calculation assumes a single road";

  const auto enemies = Enemies(LocalDataType::EnemyNormal);
  const float chord = 1.5f * tower.range;
  const float margin = 1.5f;
  for (int wave = 0; wave < first.WaveCount(); ++wave) {
    float arrival = 0, towersFree = 0;
    for (const Spawn& s : first.spawns) {
      if (s.wave != wave) continue;
      const BaseEnemyData& e = *enemies.at(static_cast<size_t>(s.id));
      arrival += s.delay;
      const float defence = tower.damageType == 1 ? e.resistance : e.armor;
      const float killTime = e.health * (100 + defence) / 100 / (2 * tower.damagePerSecond);
      towersFree = std::max(towersFree, arrival) + killTime;
      const float leaves = arrival + chord / e.moveSpeed / margin;
      EXPECT_LE(towersFree, leaves) << "wave " << wave << ": enemy " << s.id << " spawned at " << arrival
                                    << " s gets past two " << tower.kind << " towers";
    }
  }
}

TEST_F(ShippedWaveDataTest, EveryEnemyTextKeyResolvesInEnglish) {
  const int count = EnemyCount();
  ASSERT_GT(count, 0);
  std::set<std::string> expected;
  for (int id = 0; id < count; ++id) {
    for (const std::string& prefix : kEnemyTextPrefixes) {
      const std::string key = prefix + std::to_string(id);
      expected.insert(key);
      ASSERT_TRUE(Texts().HasTextIn("en", key)) << key;
      const std::string text = Texts().GetTextIn("en", key);
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_EQ(text.find('{'), std::string::npos) << key << " is shown unformatted";
    }
    EXPECT_EQ(Enemies(LocalDataType::EnemyHard).at(static_cast<size_t>(id))->MyName,
              Texts().GetTextIn("en", "enemy/enemy_name" + std::to_string(id)));
  }
  // The enemy text file holds these keys and no others (a stray id is a typo).
  std::ifstream file(kDataRoot / "texts" / "en" / "enemies.lang");
  ASSERT_TRUE(file.good());
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string key = line.substr(0, line.find('='));
    EXPECT_TRUE(expected.contains(key)) << key;
  }
}

}  // namespace
