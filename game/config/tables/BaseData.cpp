/*
 * Keeps the configuration tables in one slot per kind and answers a failed lookup with null, zero
 * or a default text instead of throwing. Loaders fill the slots through the setters; the typed
 * lookups in the header then reach rows through FindRow or FindTable, which both check
 * HasLocalData first. Setting a kind again replaces its whole entry. Pictures, object templates
 * and server messages are held apart from the tables.
 */
#include "game/config/tables/BaseData.h"

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/config/meta/BaseItemData.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

namespace Data {

namespace {

// The tables without which no battle can be set up.
constexpr LocalDataType kBattleTables[] = {
    LocalDataType::EnemyNormal, LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage,
    LocalDataType::Golem,       LocalDataType::Item,   LocalDataType::Hero,    LocalDataType::Map,
};

// Guards the array index: a number cast to the enum may lie outside 0 to kLocalDataTypeCount - 1.
bool IsKind(LocalDataType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kLocalDataTypeCount;
}

}  // namespace

void BaseData::SetLocalData(LocalTable table, LocalDataType type) {
  if (!IsKind(type)) {
    Log::Error("[LocalData] No table kind " + ToString(type));
    return;
  }
  // Pointers that FindTable or FindRow gave into the old table are invalid after this, so don't
  // keep them across a reload.
  localDatas_[static_cast<size_t>(type)] = std::move(table);
}

bool BaseData::HasLocalData(LocalDataType type) const {
  return IsKind(type) && localDatas_[static_cast<size_t>(type)].has_value();
}

// An empty table still counts as present and is returned; null means that none was set or the kind
// is out of range.
const LocalTable* BaseData::FindTable(LocalDataType type) const {
  if (!HasLocalData(type)) {
    Log::Exception("[LocalData] No table of kind " + ToString(type));
    Log::Error("[LocalData] Local data null: " + ToString(type));
    return nullptr;
  }
  return &*localDatas_[static_cast<size_t>(type)];
}

const LocalRow* BaseData::FindRow(LocalDataType type, int index) const {
  if (!HasLocalData(type)) {
    LogCastFailure(type, index, "no table of that kind");
    return nullptr;
  }
  const LocalTable& table = *localDatas_[static_cast<size_t>(type)];
  // Tested as signed ints, before the cast: -1 as a size_t would be a huge position.
  if (index < 0 || index >= static_cast<int>(table.size())) {
    Log::Error("[LocalData] Data null:" + ToString(type) + " index: " + std::to_string(index));
    return nullptr;
  }
  return &table[static_cast<size_t>(index)];
}

void BaseData::LogCastFailure(LocalDataType type, int index, std::string_view why) {
  Log::Exception("[LocalData] " + ToString(type) + " index " + std::to_string(index) + ": " + std::string(why));
  Log::Info("[CastType] Cast type exception: " + ToString(type) + "\nindex current: " + std::to_string(index));
}

void BaseData::LogMissingPrefabs(PrefabDataType type) { Log::Error("[Data] Local data null: " + ToString(type)); }

void BaseData::LogColorCastFailure(ColorType type, int index) {
  Log::Exception("[Data] Colour " + ToString(type) + " index " + std::to_string(index) + " is of another class");
  Log::Info("[CastType] Cast type exception: " + ToString(type) + "\nindex current: " + std::to_string(index));
}

int BaseData::GetNumberFromMap(LocalDataType type) const {
  const LocalTable* table = FindTable(type);
  return table ? static_cast<int>(table->size()) : 0;
}

// Counts by the last row's id, not by rows: 10 rows ending in id 14 give 15. This relies on the
// last row having the highest id. A missing table gives 0 without the log entry GetNumberFromMap
// makes.
int BaseData::GetNumberQuest() const {
  if (!HasLocalData(LocalDataType::QuestNormal)) return 0;
  const LocalTable& table = *localDatas_[static_cast<size_t>(LocalDataType::QuestNormal)];
  if (table.empty()) return 0;
  auto last = GetLocalData<LocalData::BaseItemData>(LocalDataType::QuestNormal, static_cast<int>(table.size()) - 1);
  return last ? last->Id() + 1 : 0;
}

LocalDataType BaseData::PowerUpUpgradeKind(int powerType) {
  if (powerType < 0 || powerType > 4) return LocalDataType::PowerUpMeteorUpgradeStat;
  // The power type is added to the meteor kind, so the five upgrade kinds must stay consecutive in
  // the enum, in power-type order.
  return static_cast<LocalDataType>(static_cast<int>(LocalDataType::PowerUpMeteorUpgradeStat) + powerType);
}

std::string BaseData::NotReadyReason() const {
  std::string missing;
  for (LocalDataType type : kBattleTables) {
    // Here an empty table is as bad as a missing one. HasLocalData must come first, since an unset
    // optional may not be dereferenced.
    const bool empty = !HasLocalData(type) || localDatas_[static_cast<size_t>(type)]->empty();
    if (!empty) continue;
    if (!missing.empty()) missing += ", ";
    missing += ToString(type);
  }
  if (missing.empty()) return {};
  return "[LocalData] Battle data not ready, empty tables: " + missing;
}

void BaseData::ClearMap() {
  map_data.clear();
  tournament_map_data.clear();
  trialhero_map_data.clear();
  chanllenge_map_data.clear();
}

// Stores plain pointers and doesn't delete them, so the templates must outlive their entry.
void BaseData::SetData(std::vector<engine::GameObject*> templates, PrefabDataType type) {
  mapsUnit_[type] = std::move(templates);
}

void BaseData::SetImage(std::vector<engine::SpriteRef> sprites, ImageType type) { mapImage_[type] = std::move(sprites); }

void BaseData::SetImage(engine::SpriteRef sprite, ImageType type) {
  mapImage_[type] = std::vector<engine::SpriteRef>{std::move(sprite)};
}

// A miss is not logged, unlike in the table lookups.
engine::SpriteRef BaseData::GetImage(ImageType type, int id) const {
  auto set = mapImage_.find(type);
  if (set == mapImage_.end() || id < 0 || id >= static_cast<int>(set->second.size())) return nullptr;
  return set->second[static_cast<size_t>(id)];
}

void BaseData::ClearImage() { mapImage_.clear(); }

engine::SpriteRef BaseData::GetImageFromResources(std::string_view path, bool cache) {
  // The cache is read even when the caller passes false; the flag only decides whether a new load
  // is stored.
  if (auto cached = mapSprite_.find(path); cached != mapSprite_.end()) return cached->second;
  engine::Resources& resources = GameEngine::Get().resources();
  engine::SpriteRef sprite = resources.LoadSprite(path);
  if (!sprite) sprite = resources.LoadSprite(PLACEHOLDER_PICTURE);
  // The placeholder is stored too, so a path that failed once with caching on isn't loaded again.
  if (cache) mapSprite_.emplace(std::string(path), sprite);
  return sprite;
}

std::string BaseData::DefaultMessage() { return LocalizeUtils::GetText("social/error"); }

std::string BaseData::GetServerMessage(int code) const {
  for (const ServerMessageModel& row : serverMessages_) {
    if (row.code == code) return row.message;
  }
  return DefaultMessage();
}

std::string BaseData::GetServerMessage(ServerMessageKey key) const {
  for (const ServerMessageModel& row : serverMessages_) {
    if (row.key == key) return row.message;
  }
  return DefaultMessage();
}

std::string BaseData::GetServerMessageFromeServerResponse(std::string_view reply) const {
  Log::Info("serverResponse: " + std::string(reply));
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(reply, error);
  if (!json || !json->is_object()) {
    Log::Warning("[ServerMessage] Reply is no JSON object" + (error.empty() ? std::string() : ": " + error));
    return DefaultMessage();
  }
  const auto code = json->find(ServerMessageModel::CODE_KEY);
  // A quoted "200" or a 200.5 is not an integer and gets the default message.
  if (code == json->end() || !code->is_number_integer()) return DefaultMessage();
  const auto value = code->get<std::int64_t>();
  // Without this check a large code could be cut down to a valid one: 4294967497 would become 201
  // as a 32-bit int.
  if (!std::in_range<int>(value)) return DefaultMessage();
  return GetServerMessage(static_cast<int>(value));
}

}  // namespace Data
