// The loaders of the configuration tables (DataStorage.h runs them).
//
// Each loader reads one group of tables and hands the built rows to the store
// (BaseData). Which files a loader reads comes from the data manifest
// (data/config/manifest.json, described in data/config/README.md): for each
// loader, in load order, its asset fields, each naming one file or an ordered
// list of files below the data root.
//
// A cell that does not parse throws TableError inside a loader; DataStorage
// catches it per loader, logs it, and stores empty tables for the kinds that
// loader had not stored yet, so one broken table never stops the load. A
// loader that refuses its tables as a whole throws DataRefused before storing
// anything; the tables of the previous load then stay. Either way the load
// reports the failure. A core table that ends up empty (or was never stored)
// makes BaseData::IsReadyForBattle false.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/tables/TextAsset.h"

// Tables a loader refuses as a whole (inconsistent with each other); thrown
// before anything is stored, so the previous tables stay.
class DataRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asset field name -> one path, or an ordered list of paths.
using AssetPaths = std::map<std::string, std::vector<std::string>, std::less<>>;

// One entry of a grouped asset field (the files of one hero, say).
struct AssetGroup {
  AssetPaths paths;
  // The one asset of a field; null (logged) when the entry names none or the file is missing.
  TextAssetRef Asset(std::string_view field) const;
  // Every asset of a list field in order; null entries for missing files.
  std::vector<TextAssetRef> Assets(std::string_view field) const;
};

class DataLoader {
 public:
  virtual ~DataLoader() = default;

  // The loader's class name as the manifest writes it.
  virtual std::string_view Name() const = 0;
  // The table kinds the loader fills (set empty when it fails).
  virtual std::vector<LocalDataType> Kinds() const { return {}; }
  // Reads the loader's assets and replaces its tables in the store.
  virtual void LoadData() = 0;
  // Called once every loader of a full load has run, for work that needs
  // tables of later loaders. What it throws is logged; the load goes on.
  virtual void AfterAllLoaded() {}

  // The asset fields: name -> one path, or an ordered list of paths.
  void SetAssetPaths(AssetPaths paths) { paths_ = std::move(paths); }
  // The grouped asset fields: name -> the entries in manifest order.
  void SetAssetGroups(std::map<std::string, std::vector<AssetGroup>, std::less<>> groups) {
    groups_ = std::move(groups);
  }
  // The kinds stored since the last ResetStored (DataStorage's failure handling).
  const std::set<LocalDataType>& StoredKinds() const { return stored_; }
  void ResetStored() { stored_.clear(); }

 protected:
  // The one text asset of a field; null (logged) when the manifest names none
  // or the file is missing.
  TextAssetRef Asset(std::string_view field) const;
  // Every asset of a list field, in manifest order; an entry is null when its
  // file is missing.
  std::vector<TextAssetRef> Assets(std::string_view field) const;
  // The entries of a grouped field; empty when the manifest names none.
  const std::vector<AssetGroup>& Groups(std::string_view field) const;
  // Stores a table under its kind and remembers that it did.
  void Store(LocalTable table, LocalDataType type);
  template <class T>
  void Store(const std::vector<T>& rows, LocalDataType type) {
    Store(MakeLocalTable(rows), type);
  }

 private:
  AssetPaths paths_;
  std::map<std::string, std::vector<AssetGroup>, std::less<>> groups_;
  std::set<LocalDataType> stored_;
};

// A loader made by class name, or null for a name no loader has.
std::unique_ptr<DataLoader> MakeDataLoader(std::string_view name);
