// The one store of all configuration: per table kind (LocalDataType) the list
// of its rows, the map wave texts, the tower templates, registered picture
// sets and a picture cache, colour sets, the country list, the server-message
// table and the count holders. The loaders fill it; everything else reads it
// by table kind and position. A reload replaces whole tables; rows are shared
// objects, so a holder of an old row keeps it valid.
//
// Lookups never fail: a position outside the table, a kind with no table or a
// row of another class is logged and gives the default (null, 0, 0.0, "").
// Main thread only.
#pragma once

#include <any>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/config/ConfigStatics.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/tables/RowObject.h"
#include "game/config/meta/ServerMessage.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/Singleton.h"

// One row of a table: a row object, or a plain number or text for the tables
// of numbers (VipCrystalMine, PowerUpUnlockPrice) and gift codes.
using LocalRow = std::variant<std::shared_ptr<LocalData::RowObject>, int, float, std::string>;
using LocalTable = std::vector<LocalRow>;

namespace LocalData {
class TowerUpgradeData;
class PowerUpUpgradeData;
}  // namespace LocalData

// A table from a list of row objects, in list order.
template <class T>
LocalTable MakeLocalTable(const std::vector<std::shared_ptr<T>>& rows) {
  LocalTable table;
  table.reserve(rows.size());
  // Rows are shared read-mostly objects; const rows (map texts) are stored as they are.
  for (const auto& row : rows) {
    table.emplace_back(std::shared_ptr<LocalData::RowObject>(std::const_pointer_cast<std::remove_const_t<T>>(row)));
  }
  return table;
}
template <class T>
  requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
LocalTable MakeLocalTable(const std::vector<T>& values) {
  return LocalTable(values.begin(), values.end());
}

// What a lookup of row class T gives: a shared row for classes, the value for
// numbers and texts.
template <class T>
using LocalValue = std::conditional_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>, T, std::shared_ptr<T>>;

namespace Data {

class BaseData : public Singleton<BaseData> {
 public:
  ConfigHero configHero;
  ConfigMap configMap;
  ConfigItem configItem;
  ConfigGuide configGuide;
  ConfigQuest configQuest;
  ConfigStatics config;
  ConfigData configData;

  // Wave texts; the position is the map id (campaign, tournament) or the map
  // data id (hero trial, challenge).
  std::vector<TextAssetRef> map_data;
  std::vector<TextAssetRef> tournament_map_data;
  std::vector<TextAssetRef> trialhero_map_data;
  std::vector<TextAssetRef> chanllenge_map_data;

  // ---- tables ----
  void SetLocalData(LocalTable table, LocalDataType type);
  bool HasLocalData(LocalDataType type) const;

  template <class T>
  LocalValue<T> GetLocalData(LocalDataType type, int index) const;
  // Every row in order, or nullopt (logged) when the kind has no table.
  template <class T>
  std::optional<std::vector<LocalValue<T>>> GetAllLocalData(LocalDataType type) const;
  // Row count; 0 (logged) for a kind with no table.
  int GetNumberFromMap(LocalDataType type) const;
  // Id of the last QuestNormal row + 1; 0 when missing or empty.
  int GetNumberQuest() const;
  // The research row of an upgrade type (table TowerUpgrade at that position).
  template <class T = LocalData::TowerUpgradeData>
  std::shared_ptr<T> GetTowerUpgradeData(int upgradeType) const {
    return GetLocalData<T>(LocalDataType::TowerUpgrade, upgradeType);
  }
  // The research step of a power-up: table 39 + power type for the five
  // power-ups (0 to 4); any other power type reads the meteor table.
  template <class T = LocalData::PowerUpUpgradeData>
  std::shared_ptr<T> GetPowerUpUpgradeData(int powerType, int stepIndex) const {
    return GetLocalData<T>(PowerUpUpgradeKind(powerType), stepIndex);
  }
  static LocalDataType PowerUpUpgradeKind(int powerType);

  // Rebuilds the stat cache of hero heroId, or of every hero for a negative
  // id, from the player's records (ConfigHooks::heroStats): hero level, the
  // hero research level and the worn runes. Without a registered source
  // nothing is rebuilt (logged); a hero the profile has no record of is
  // rebuilt at level 0 (logged).
  void UpdateCacheHero(int heroId);

  // Whether the tables a battle needs are loaded and not empty; when not,
  // NotReadyReason says which and battles refuse to start.
  bool IsReadyForBattle() const { return NotReadyReason().empty(); }
  std::string NotReadyReason() const;

  // ---- map texts ----
  void ClearMap();

  // ---- object templates (tower families) ----
  void SetData(std::vector<engine::GameObject*> templates, PrefabDataType type);
  // The component T of every template of the set, or nullopt (logged).
  template <class T>
  std::optional<std::vector<T*>> GetAllPrefabData(PrefabDataType type) const;

  // ---- pictures ----
  void SetImage(std::vector<engine::SpriteRef> sprites, ImageType type);
  void SetImage(engine::SpriteRef sprite, ImageType type);
  // Sprite number id of the set; null when the set or the id is missing.
  engine::SpriteRef GetImage(ImageType type, int id) const;
  void ClearImage();
  // The picture at a resource path, else the placeholder item picture;
  // cached under the requested path when asked. The cache is never emptied.
  engine::SpriteRef GetImageFromResources(std::string_view path, bool cache);

  // ---- colours ----
  template <class T>
  void SetColor(const std::vector<T>& colors, ColorType type);
  // Entry index of the set as T, or nullopt (a wrong class is logged).
  template <class T>
  std::optional<T> GetColor(ColorType type, int index) const;

  // ---- countries (code -> name, in table order) ----
  using CountryTable = std::vector<std::pair<std::string, std::string>>;
  void SetCountries(CountryTable countries) { countries_ = std::move(countries); }
  const CountryTable& GetCountries() const { return countries_; }

  // ---- server messages ----
  void SetServerMessages(std::vector<ServerMessageModel> messages) { serverMessages_ = std::move(messages); }
  const std::vector<ServerMessageModel>& ServerMessages() const { return serverMessages_; }
  std::string GetServerMessage(int code) const;
  // The first row in table order with that key.
  std::string GetServerMessage(ServerMessageKey key) const;
  // The message of the reply's "code" member; the default message for a reply
  // that is no JSON object or whose code the table lacks.
  std::string GetServerMessageFromeServerResponse(std::string_view reply) const;
  // The localised text of "social/error".
  static std::string DefaultMessage();

  static constexpr std::string_view PLACEHOLDER_PICTURE = "SpentsIcons/item_unknown";

 private:
  friend class Singleton<BaseData>;
  BaseData() = default;

  const LocalTable* FindTable(LocalDataType type) const;
  // The row at the position; logs and gives null when out of range or no table.
  const LocalRow* FindRow(LocalDataType type, int index) const;
  static void LogCastFailure(LocalDataType type, int index, std::string_view why);
  static void LogMissingPrefabs(PrefabDataType type);
  static void LogColorCastFailure(ColorType type, int index);
  template <class T>
  static std::optional<LocalValue<T>> Cast(const LocalRow& row);

  std::array<std::optional<LocalTable>, kLocalDataTypeCount> localDatas_;
  std::map<ImageType, std::vector<engine::SpriteRef>> mapImage_;
  std::map<PrefabDataType, std::vector<engine::GameObject*>> mapsUnit_;
  std::map<ColorType, std::vector<std::any>> mapColor_;
  std::map<std::string, engine::SpriteRef, std::less<>> mapSprite_;
  CountryTable countries_;
  std::vector<ServerMessageModel> serverMessages_;
};

// ---- implementation ----

template <class T>
std::optional<LocalValue<T>> BaseData::Cast(const LocalRow& row) {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    if (const T* value = std::get_if<T>(&row)) return *value;
  } else {
    if (const auto* object = std::get_if<std::shared_ptr<LocalData::RowObject>>(&row)) {
      if (!*object) return std::shared_ptr<T>();
      if (auto typed = std::dynamic_pointer_cast<T>(*object)) return typed;
    }
  }
  return std::nullopt;
}

template <class T>
LocalValue<T> BaseData::GetLocalData(LocalDataType type, int index) const {
  const LocalRow* row = FindRow(type, index);
  if (!row) return LocalValue<T>{};
  if (auto value = Cast<T>(*row)) return *value;
  LogCastFailure(type, index, "row of another class");
  return LocalValue<T>{};
}

template <class T>
std::optional<std::vector<LocalValue<T>>> BaseData::GetAllLocalData(LocalDataType type) const {
  const LocalTable* table = FindTable(type);
  if (!table) return std::nullopt;
  std::vector<LocalValue<T>> rows;
  rows.reserve(table->size());
  for (size_t i = 0; i < table->size(); ++i) {
    auto value = Cast<T>((*table)[i]);
    if (!value) LogCastFailure(type, static_cast<int>(i), "row of another class");
    rows.push_back(value ? *value : LocalValue<T>{});
  }
  return rows;
}

template <class T>
std::optional<std::vector<T*>> BaseData::GetAllPrefabData(PrefabDataType type) const {
  auto set = mapsUnit_.find(type);
  if (set == mapsUnit_.end()) {
    LogMissingPrefabs(type);
    return std::nullopt;
  }
  std::vector<T*> components;
  components.reserve(set->second.size());
  for (engine::GameObject* object : set->second) components.push_back(object ? object->GetComponent<T>() : nullptr);
  return components;
}

template <class T>
void BaseData::SetColor(const std::vector<T>& colors, ColorType type) {
  mapColor_[type] = std::vector<std::any>(colors.begin(), colors.end());
}

template <class T>
std::optional<T> BaseData::GetColor(ColorType type, int index) const {
  auto set = mapColor_.find(type);
  if (set == mapColor_.end() || index < 0 || index >= static_cast<int>(set->second.size())) return std::nullopt;
  if (const T* value = std::any_cast<T>(&set->second[index])) return *value;
  LogColorCastFailure(type, index);
  return std::nullopt;
}

}  // namespace Data
