/*
 * Resolves the asset fields named by the manifest into loaded text assets, for a whole loader and
 * for one entry of a grouped field. It also passes finished tables to the store and records which
 * kinds have arrived, which decides what is emptied after a failure.
 */
#include "game/config/loading/DataLoader.h"

#include "game/foundation/Log.h"

namespace {

// Every asset a field names, in order; none for a field that is not set.
std::vector<TextAssetRef> LoadAssets(const AssetPaths& paths, std::string_view field) {
  std::vector<TextAssetRef> assets;
  auto found = paths.find(field);
  if (found == paths.end()) return assets;
  // Missing files keep their place in the list, so positions still match the manifest.
  for (const std::string& path : found->second) assets.push_back(LoadTextAsset(path));
  return assets;
}

}  // namespace

TextAssetRef DataLoader::Asset(std::string_view field) const {
  auto found = paths_.find(field);
  if (found == paths_.end() || found->second.empty()) {
    Log::Error("[ReadData] " + std::string(Name()) + "." + std::string(field) + " names no asset");
    return nullptr;
  }
  if (found->second.size() > 1) {
    Log::Warning("[ReadData] " + std::string(Name()) + "." + std::string(field) + " names a list; the first is read");
  }
  return LoadTextAsset(found->second.front());
}

std::vector<TextAssetRef> DataLoader::Assets(std::string_view field) const { return LoadAssets(paths_, field); }

const std::vector<AssetGroup>& DataLoader::Groups(std::string_view field) const {
  // The function returns a reference, so the empty answer must outlive the call.
  static const std::vector<AssetGroup> none;
  auto found = groups_.find(field);
  return found == groups_.end() ? none : found->second;
}

TextAssetRef AssetGroup::Asset(std::string_view field) const {
  auto found = paths.find(field);
  if (found == paths.end() || found->second.empty()) {
    Log::Error("[ReadData] Asset group names no " + std::string(field));
    return nullptr;
  }
  return LoadTextAsset(found->second.front());
}

std::vector<TextAssetRef> AssetGroup::Assets(std::string_view field) const { return LoadAssets(paths, field); }

void DataLoader::Store(LocalTable table, LocalDataType type) {
  // The kind is recorded only after the store has taken the table; if that throws, the kind still
  // counts as not stored.
  Data::BaseData::Instance().SetLocalData(std::move(table), type);
  stored_.insert(type);
}
