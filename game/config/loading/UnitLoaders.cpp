/*
 * Turns CSV tables into typed rows for enemies, towers, power-ups, heroes, research and runes, and
 * hands the finished lists to Store under their LocalDataType. The position of a row or asset
 * often serves as the identity of the unit, so several loaders keep a place for missing data
 * instead of leaving it out. The hero and tower loaders must run before the research loader, which
 * attaches its bonuses to their stored rows. Power-ups look up their research steps in the store
 * instead, and keep their unmodified rows so that the bonuses can be applied afresh.
 */
#include "game/config/loading/UnitLoaders.h"

#include <algorithm>
#include <array>

#include "game/config/names/BuildLimits.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/ConfigHooks.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/Log.h"

using namespace LocalData;

namespace {

// "config/tables/enemy4_skill1.csv" -> "enemy4_skill1".
std::string_view AssetStem(std::string_view path) {
  // The directory goes first, so a dot in a folder name is not taken for the extension. The result
  // is a view into path and lives no longer than that text.
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.find_last_of('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

std::string AssetName(const TextAssetRef& asset) { return asset ? asset->name : std::string("(missing asset)"); }

}  // namespace

// ---- enemies ----

std::vector<LocalDataType> EnemyDataLoader::Kinds() const {
  return {LocalDataType::EnemyNormal, LocalDataType::EnemyHard, LocalDataType::EnemyChallenge,
          LocalDataType::EnemyTournament};
}

int EnemyDataLoader::GetEnemySkillIndex(std::string_view enemySkillName) const {
  // Searches enemySkills_, so LoadData has to fill that list first. Null assets are passed over,
  // and of two assets with the same stem the first wins.
  for (size_t i = 0; i < enemySkills_.size(); ++i) {
    if (enemySkills_[i] && AssetStem(enemySkills_[i]->name) == enemySkillName) return static_cast<int>(i);
  }
  return -1;
}

void EnemyDataLoader::LoadData() {
  const std::array<TableRows, 4> tables = {CSVReader::Read(Asset("enemy")), CSVReader::Read(Asset("enemyHard")),
                                           CSVReader::Read(Asset("enemyChallenge")),
                                           CSVReader::Read(Asset("enemyTournament"))};
  // The normal table sets the number of enemies; the other three are measured against it.
  const size_t count = tables[0].size();
  if (tables[1].size() != count) Log::Error("[ReadEnemy] Error enemy and enemy hard match count mismatch");
  // Row i is enemy i in every table: a shorter table would leave enemies without rows.
  if (std::any_of(tables.begin(), tables.end(), [count](const TableRows& t) { return t.size() != count; })) {
    // Thrown before enemySkills_ or the store is touched, which is what keeps the previous tables
    // in place.
    throw DataRefused("enemy tables of different lengths (normal " + std::to_string(tables[0].size()) + ", nightmare " +
                      std::to_string(tables[1].size()) + ", hell " + std::to_string(tables[2].size()) +
                      ", tournament " + std::to_string(tables[3].size()) + "); the previous enemy tables stay");
  }

  enemySkills_ = Assets("enemySkills");
  // One parsed table per asset in the same order, so an index from GetEnemySkillIndex fits both
  // lists.
  std::vector<SkillAllLevelDataRef> skillTables;
  for (const TextAssetRef& asset : enemySkills_) {
    auto table = std::make_shared<SkillAllLevelData>();
    const TableRows rows = CSVReader::Read(asset);
    table->ParseData(&rows);
    skillTables.push_back(std::move(table));
  }

  // Tournament enemies use the hell level of their skills.
  constexpr std::array<EnemyDataType, 4> kTypes = {EnemyDataType::NORMAL, EnemyDataType::NIGHMARE,
                                                   EnemyDataType::CHALLENGE, EnemyDataType::CHALLENGE};
  std::array<std::vector<BaseEnemyDataRef>, 4> lists;
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<EnemySkillTables> skills;
    // For enemy 7 this looks up enemy7_skill0 to enemy7_skill3. A number that is not found leaves
    // no hole: with only skills 0 and 2 present, the list has two tables and skill 2 sits at
    // position 1. An enemy with none keeps a null skills pointer.
    for (int s = 0; s <= 3; ++s) {
      const int found = GetEnemySkillIndex("enemy" + std::to_string(i) + "_skill" + std::to_string(s));
      if (found < 0) continue;
      if (!skills) skills = std::make_shared<EnemySkillTables>();
      skills->push_back(skillTables[static_cast<size_t>(found)]);
    }
    // The four variants of an enemy share one skill list; they differ in their table row and in
    // the type given to the constructor.
    for (size_t t = 0; t < lists.size(); ++t) {
      auto row = std::make_shared<BaseEnemyData>(kTypes[t]);
      row->ParseData(tables[t][i]);
      row->SetSkills(skills);
      // The name is looked up by Id, so ParseData has to come first.
      row->MyName = LocalizeUtils::GetEnemyName(row->Id);
      lists[t].push_back(std::move(row));
    }
  }
  // Stored only after all rows of all four lists are parsed, so an exception during parsing
  // replaces none of them.
  Store(lists[0], LocalDataType::EnemyNormal);
  Store(lists[1], LocalDataType::EnemyHard);
  Store(lists[2], LocalDataType::EnemyChallenge);
  Store(lists[3], LocalDataType::EnemyTournament);
}

// ---- towers ----

std::vector<LocalDataType> TowerDataLoader::Kinds() const {
  return {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem,
          LocalDataType::ElfBarrack};
}

void TowerDataLoader::LoadData() {
  ReadTowerData();
  ReadTowerPrefab();
}

namespace {

// Builds the rows of one tower family. The id cell, and with writeLevels the level and branch
// cells, are overwritten before ParseData sees them, so those values come from familyId and the
// row position and not from the file.
template <class Row>
std::vector<std::shared_ptr<Row>> ReadFamily(const TextAssetRef& asset, int familyId, bool writeLevels) {
  const std::string prefix = std::to_string(familyId) + "_";
  std::vector<std::shared_ptr<Row>> rows;
  TableRows table = CSVReader::Read(asset);
  for (size_t i = 0; i < table.size(); ++i) {
    TableRow& cells = table[i];
    cells.Set("id", std::to_string(familyId));
    // Positions 0 to 4 get levels 0, 1, 2, 3, 3 and branches 0, 0, 0, 0, 1, so the fifth row is a
    // second branch at level 3. A sixth row would get level 3 too.
    if (writeLevels) {
      // The position is branch + level; rows past the five keep their own branch.
      cells.Set("level", std::to_string(std::min<size_t>(i, 3)));
      if (i <= 4) cells.Set("branch", i == 4 ? "1" : "0");
    }
    auto row = std::make_shared<Row>();
    row->ParseData(cells);
    row->MyName = LocalizeUtils::GetTowerName(prefix, static_cast<int>(i));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void TowerDataLoader::ReadTowerData() {
  Store(ReadFamily<ArcherTowerData>(Asset("archerTower"), 0, true), LocalDataType::Archer);
  Store(ReadFamily<BarrackTowerData>(Asset("barrackTower"), 1, true), LocalDataType::Barrack);
  Store(ReadFamily<MageTowerData>(Asset("mageTower"), 2, true), LocalDataType::Mage);
  Store(ReadFamily<GolemTowerData>(Asset("golemTower"), 3, true), LocalDataType::Golem);
  // With writeLevels false, this family keeps the level and branch cells of its own table; only
  // the id is overwritten.
  Store(ReadFamily<ElfSentinelTowerData>(Asset("elfBarrackTower"), 4, false), LocalDataType::ElfBarrack);
}

void TowerDataLoader::ReadTowerPrefab() {
  const ITowersAssets* assets = ConfigHooks::towersAssets;
  // The stat rows were stored by ReadTowerData before this point, so a missing catalog costs the
  // templates only.
  if (!assets) {
    Log::Warning("[ReadData] No tower template catalog registered; tower templates not set");
    return;
  }
  Data::BaseData& store = Data::BaseData::Instance();
  // Templates go straight into BaseData under PrefabDataType, apart from the stat rows filed under
  // LocalDataType.
  store.SetData(assets->GetAllPrefabArcher(), PrefabDataType::Archer);
  store.SetData(assets->GetAllPrefabBarrack(), PrefabDataType::Barrack);
  store.SetData(assets->GetAllPrefabMage(), PrefabDataType::Mage);
  store.SetData(assets->GetallPrefabGolem(), PrefabDataType::Golem);
  store.SetData(assets->GetAllElfSentinePrefab(), PrefabDataType::ElfBarrack);
}

// ---- power-ups ----

std::vector<LocalDataType> PowerUpDataLoader::Kinds() const { return {LocalDataType::Item}; }

void PowerUpDataLoader::LoadData() {
  tableRows_.clear();
  const std::vector<TextAssetRef> assets = Assets("powerUpItem");
  // Position i is the power-up type, so each asset yields a row even if its table is empty or its
  // type is not below kPowerTypeCount; skipping one would shift the types after it. Only the first
  // row of a table is used.
  for (size_t i = 0; i < assets.size(); ++i) {
    const int type = static_cast<int>(i);
    PowerUpItemDataRef row = MakePowerUpItem(type);
    const TableRows table = CSVReader::Read(assets[i]);
    if (table.empty()) {
      Log::Error("[ReadData] Power-up table " + AssetName(assets[i]) + " has no data row; power-up " +
                 std::to_string(type) + " keeps all values 0");
    } else if (type < kPowerTypeCount) {
      row->ParseData(table.front());
    }
    tableRows_.push_back(std::move(row));
  }
  ApplyResearch();
}

// Rebuilds the stored power-ups from clones of tableRows_, so a repeated call starts from the
// plain values and does not add the same bonus twice. The stored rows do not follow later changes
// to the research levels or upgrade tables; they need another call for that.
void PowerUpDataLoader::ApplyResearch() {
  const IPowerUpResearchLevels* research = ConfigHooks::powerUpResearch;
  Data::BaseData& store = Data::BaseData::Instance();
  std::vector<PowerUpItemDataRef> rows;
  rows.reserve(tableRows_.size());
  for (size_t i = 0; i < tableRows_.size(); ++i) {
    PowerUpItemDataRef row = tableRows_[i]->Clone();
    const int type = static_cast<int>(i);
    row->MyName = LocalizeUtils::GetPowerUpName(type);
    // Without a research source the level is 0 and the row keeps its plain values.
    const int steps = research && type < kPowerTypeCount ? research->PowerUpResearchLevel(type) : 0;
    const LocalDataType kind = Data::BaseData::PowerUpUpgradeKind(type);
    // A level of 2 applies steps 0 and 1, in that order. If the upgrade table is not stored, the
    // loop does not start; a step missing from the table ends it, with the earlier steps kept.
    for (int step = 0; step < steps && store.HasLocalData(kind); ++step) {
      auto upgrade = store.GetPowerUpUpgradeData<PowerUpUpgradeData>(type, step);
      if (!upgrade) break;  // logged by the lookup
      upgrade->ApplyUpgrade(*row);
    }
    rows.push_back(std::move(row));
  }
  Store(rows, LocalDataType::Item);
}

// ---- heroes ----

std::vector<LocalDataType> HeroDataLoader::Kinds() const {
  return {LocalDataType::Hero, LocalDataType::ShopExpHero, LocalDataType::ShopUnlockHero};
}

void HeroDataLoader::LoadData() {
  ReadHeroLocalData();
  ReadHeroRoomLocalData();
}

void HeroDataLoader::ReadHeroLocalData() {
  const std::vector<AssetGroup>& heroes = Groups("heroes");
  // The limit is raised to at least 0 before the cast, because a negative int would become a huge
  // size_t and lift the limit. With 10 groups and a limit of 8, heroes 0 to 7 are read.
  const size_t count = std::min<size_t>(heroes.size(), static_cast<size_t>(std::max(BuildLimits().LimitNumberHero, 0)));
  std::vector<BaseHeroDataRef> rows;
  for (size_t h = 0; h < count; ++h) {
    const AssetGroup& assets = heroes[h];
    auto row = std::make_shared<BaseHeroData>();
    row->ParseData(CSVReader::Read(assets.Asset("heroBase")));
    // Growth values use the same type as the base row but hang on that row; they are not stored as
    // a hero of their own.
    auto growth = std::make_shared<BaseHeroData>();
    growth->ParseData(CSVReader::Read(assets.Asset("heroUpgrade")));

    std::vector<ISkillDataRef> skills;
    const std::vector<TextAssetRef> skillAssets = assets.Assets("heroSkills");
    // At most four skills are read, each class chosen by hero position and skill position. A skill
    // without a class leaves no placeholder, so if skill 1 is skipped, skill 2 lands at index 1.
    for (int i = 0; i < 4 && i < static_cast<int>(skillAssets.size()); ++i) {
      ISkillDataRef skill = GetSkillHero(static_cast<HeroType>(h), i);
      if (!skill) {
        Log::Error("[ReadHero] Hero " + std::to_string(h) + " has no skill class for skill " + std::to_string(i) +
                   "; table " + AssetName(skillAssets[static_cast<size_t>(i)]) + " skipped");
        continue;
      }
      const TableRows table = CSVReader::Read(skillAssets[static_cast<size_t>(i)]);
      skill->ParseData(&table);
      skills.push_back(std::move(skill));
    }
    row->SetUpgradeLevelData(std::move(growth));
    row->SetSkillsData(std::move(skills));
    row->MyName = LocalizeUtils::GetHeroName(row->Id);
    // A differing id is only reported: the row stays at position h, while its name was looked up
    // by the id it carries.
    if (row->Id != static_cast<int>(h)) {
      Log::Error("[ReadHero] The base row of hero " + std::to_string(h) + " has id " + std::to_string(row->Id));
    }
    rows.push_back(std::move(row));
  }
  Store(rows, LocalDataType::Hero);
}

void HeroDataLoader::ReadHeroRoomLocalData() {
  std::vector<std::shared_ptr<ShopItemData>> packs;
  for (const TableRow& row : CSVReader::Read(Asset("heroExp"))) {
    auto pack = std::make_shared<ShopItemData>(row);
    // The item type follows from which table the pack comes from, so the loader sets it on each
    // pack.
    pack->SetItemType(::ItemType::UpLevelHero);
    packs.push_back(std::move(pack));
  }
  Store(packs, LocalDataType::ShopExpHero);

  std::vector<std::shared_ptr<ShopUnlockHeroItemData>> unlocks;
  for (const TableRow& row : CSVReader::Read(Asset("heroUnlock"))) {
    auto unlock = std::make_shared<ShopUnlockHeroItemData>(row);
    unlock->SetItemType(::ItemType::Hero);
    unlocks.push_back(std::move(unlock));
  }
  Store(unlocks, LocalDataType::ShopUnlockHero);
}

// ---- research ----

std::vector<LocalDataType> UpgradeDataLoader::Kinds() const {
  return {LocalDataType::TowerUpgradeStar,
          LocalDataType::PowerUpUpgradeStar,
          LocalDataType::TowerUpgrade,
          LocalDataType::PowerUpUnlockPrice,
          LocalDataType::PowerUpMeteorUpgradeStat,
          LocalDataType::PowerUpFrozenUpgradeStat,
          LocalDataType::PowerUpHealingUpgradeStat,
          LocalDataType::PowerUpGalioUpgradeStat,
          LocalDataType::PowerUpLandMineUpgradeStat};
}

// ReadTowerUpgradeUnitData changes rows that the tower and hero loaders stored, so those must have
// run before. The other steps read only their own tables and store the results.
void UpgradeDataLoader::LoadData() {
  ReadTowerUpgradeStarRequire();
  ReadTowerUpgradeUnitData();
  ReadPowerUpgradeStarRequire();
  ReadPowerUpUpgradeUnlockPrice();
  ReadPowerUpUpgradeStats();
}

namespace {

std::vector<std::shared_ptr<UpgradeItemData>> ReadStarPrices(const TextAssetRef& asset) {
  std::vector<std::shared_ptr<UpgradeItemData>> rows;
  for (const TableRow& row : CSVReader::Read(asset)) {
    auto prices = std::make_shared<UpgradeItemData>();
    prices->ParseData(row);
    rows.push_back(std::move(prices));
  }
  return rows;
}

// Row 0 of a research table into a new research row; an empty (no bonus) row
// when the table has none.
template <class Research>
std::shared_ptr<Research> ReadResearch(const TextAssetRef& asset) {
  // Both returns give a non-null object, so the caller can attach it to unit rows without a test.
  auto research = std::make_shared<Research>();
  const TableRows rows = CSVReader::Read(asset);
  if (rows.empty()) {
    Log::Error("[ReadData] Research table " + AssetName(asset) + " has no data row; its research gives no bonus");
    return research;
  }
  research->ParseData(rows.front());
  return research;
}

// The rows of a unit table, or none (logged) when its loader has not run.
template <class Row>
std::vector<std::shared_ptr<Row>> UnitRows(LocalDataType type) {
  Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(type)) {
    Log::Error("[ReadData] No " + ToString(type) +
               " table to attach its research to; the research loader must come "
               "after the hero and tower loaders");
    return {};
  }
  // Callers attach research to the units through these pointers. A failed lookup counts as no
  // rows, and null entries are removed because the callers dereference each one.
  std::vector<std::shared_ptr<Row>> rows =
      store.GetAllLocalData<Row>(type).value_or(std::vector<std::shared_ptr<Row>>{});
  std::erase(rows, nullptr);
  return rows;
}

}  // namespace

void UpgradeDataLoader::ReadTowerUpgradeStarRequire() {
  Store(ReadStarPrices(Asset("towerUpgradeStarRequire")), LocalDataType::TowerUpgradeStar);
}

void UpgradeDataLoader::ReadPowerUpgradeStarRequire() {
  Store(ReadStarPrices(Asset("powerUpUpgradeStarRequire")), LocalDataType::PowerUpUpgradeStar);
}

void UpgradeDataLoader::ReadPowerUpUpgradeUnlockPrice() {
  std::vector<int> prices;
  // A bad price cell throws before Store is reached, and since nothing here catches it, LoadData
  // ends before ReadPowerUpUpgradeStats.
  for (const TableRow& row : CSVReader::Read(Asset("powerUpUpgradeUnlockPrice")))
    prices.push_back(row.RequireInt("price"));
  Store(prices, LocalDataType::PowerUpUnlockPrice);
}

void UpgradeDataLoader::ReadTowerUpgradeUnitData() {
  std::vector<TextAssetRef> assets = Assets("towerUpgradeStats");
  assets.resize(5);  // a missing entry reads as a missing table

  // The position in towerUpgradeStats decides the family. The resize above makes indexes 0 to 4
  // valid even for a shorter list.
  auto archer = ReadResearch<UpgradeArcherTowerData>(assets[0]);
  auto barrack = ReadResearch<UpgradeBarrackTowerData>(assets[1]);
  auto mage = ReadResearch<UpgradeMageTowerData>(assets[2]);
  auto golem = ReadResearch<UpgradeGolemTowerData>(assets[3]);
  auto hero = ReadResearch<UpgradeHeroData>(assets[4]);

  // One research object per family, shared by every row of it.
  for (auto& row : UnitRows<BaseUnitData>(LocalDataType::Archer)) row->SetUpgradeUnitData(archer);
  for (auto& row : UnitRows<BaseUnitData>(LocalDataType::Barrack)) row->SetUpgradeUnitData(barrack);
  for (auto& row : UnitRows<BaseUnitData>(LocalDataType::Mage)) row->SetUpgradeUnitData(mage);
  for (auto& row : UnitRows<BaseUnitData>(LocalDataType::Golem)) row->SetUpgradeUnitData(golem);
  for (auto& row : UnitRows<BaseUnitData>(LocalDataType::Hero)) row->SetUpgradeUnitData(hero);
  // Elf rows take the archer and the barrack research together, from the same objects those two
  // families use.
  for (auto& row : UnitRows<ElfSentinelTowerData>(LocalDataType::ElfBarrack)) {
    row->SetUpgradeArcherData(archer);
    row->SetUpgradeBarrackData(barrack);
  }
  // The list holds the very objects attached to the unit rows, with hero last, so a change made
  // through one shows in the other.
  Store(std::vector<TowerUpgradeDataRef>{archer, barrack, mage, golem, hero}, LocalDataType::TowerUpgrade);
}

void UpgradeDataLoader::ReadPowerUpUpgradeStats() {
  const std::vector<TextAssetRef> assets = Assets("powerUpUpgradeStats");
  // Types beyond the asset list store nothing, a case the HasLocalData test in ApplyResearch
  // covers. Row order matters, since ApplyResearch asks for step 0, then 1, and so on.
  for (int type = 0; type < kPowerTypeCount && type < static_cast<int>(assets.size()); ++type) {
    std::vector<PowerUpUpgradeDataRef> steps;
    for (const TableRow& row : CSVReader::Read(assets[static_cast<size_t>(type)])) {
      PowerUpUpgradeDataRef step = MakePowerUpUpgrade(type);
      step->ParseData(row);
      steps.push_back(std::move(step));
    }
    Store(steps, Data::BaseData::PowerUpUpgradeKind(type));
  }
}

// ---- runes ----

std::vector<LocalDataType> RuneDataLoader::Kinds() const {
  return {LocalDataType::RuneItem, LocalDataType::RuneSummon};
}

void RuneDataLoader::LoadData() {
  auto prices = std::make_shared<RunePriceList>();
  for (const TableRow& row : CSVReader::Read(Asset("runeCompose"))) prices->push_back(std::make_shared<RunePrice>(row));
  auto enhance = std::make_shared<RuneEnhanceList>();
  for (const TableRow& row : CSVReader::Read(Asset("runeEnhance"))) {
    enhance->push_back(std::make_shared<RuneEnhanceItemData>(row));
  }

  std::vector<RuneItemDataRef> kinds;
  const std::vector<TextAssetRef> assets = Assets("runesData");
  for (size_t i = 0; i < assets.size(); ++i) {
    const int kind = static_cast<int>(i);
    const TableRows table = CSVReader::Read(assets[i]);
    if (table.empty()) {
      Log::Error("[ReadRune] Rune table " + AssetName(assets[i]) + " has no data row; rune kind " +
                 std::to_string(kind) + " gives no bonus");
    }
    // The position is the kind: a kind without data keeps its place with an empty row.
    TableRow emptyRow;
    // The id is the one cell an empty row needs, so that a kind without data can still match its
    // position in the check below.
    emptyRow.Set("id", std::to_string(kind));
    RuneItemDataRef row = InitRuneData(kind, table.empty() ? emptyRow : table.front());
    // A null row must not enter kinds, because the loop after this one dereferences each entry.
    if (!row) {
      Log::Error("[ReadRune] No rune kind " + std::to_string(kind) + "; table " + AssetName(assets[i]) + " skipped");
      continue;
    }
    // A mismatch is logged and the row kept; the position in runesData, not the id in the table,
    // chose its kind.
    if (row->Id() != kind) {
      Log::Error("[ReadRune] Rune table " + AssetName(assets[i]) + " has id " + std::to_string(row->Id()) +
                 " at kind " + std::to_string(kind));
    }
    kinds.push_back(std::move(row));
  }
  // Every kind holds the same two lists.
  for (const RuneItemDataRef& row : kinds) {
    row->SetRuneEnhance(enhance);
    row->SetRuneCompose(prices);
  }
  Store(kinds, LocalDataType::RuneItem);

  std::vector<std::shared_ptr<RuneSummomItemData>> chests;
  // Chests keep the order of their table rows and need nothing from the rune kinds; a table
  // without rows stores an empty list.
  for (const TableRow& row : CSVReader::Read(Asset("runeSummon"))) {
    chests.push_back(std::make_shared<RuneSummomItemData>(row));
  }
  Store(chests, LocalDataType::RuneSummon);
}
