/*
 * Reads the data manifest and runs the load it describes. Configure parses the JSON into a scratch
 * DataStorage and takes it over only when every part is valid. LoadData configures itself if that
 * has not happened yet, runs the loaders in manifest order, then their after-load hooks, and
 * finally publishes skills, pictures, colours and row counts to BaseData. Failures of single
 * loaders are collected in loadErrors_ while the load continues, and the result tells whether
 * there were any.
 */
#include "game/config/loading/DataStorage.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/config/tables/LocalizedRows.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

namespace {

// "config/x.csv" or ["config/a.csv", "config/b.csv"]; false for anything else.
bool ReadPaths(const engine::Json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    // A single path becomes a list of one, so later code handles one shape only.
    out = {value.get<std::string>()};
    return true;
  }
  if (!value.is_array()) return false;
  out.clear();
  for (const engine::Json& entry : value) {
    // The list may be half filled at this point; callers must drop it when the result is false.
    if (!entry.is_string()) return false;
    out.push_back(entry.get<std::string>());
  }
  return true;
}

// Reads hex digits of either case: "7f" gives 7 * 16 + 15 = 127. It does not check the length; the
// caller passes two characters.
std::optional<int> HexByte(std::string_view text) {
  int value = 0;
  for (char c : text) {
    value *= 16;
    if (c >= '0' && c <= '9') value += c - '0';
    else if (c >= 'a' && c <= 'f') value += c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value += c - 'A' + 10;
    else return std::nullopt;
  }
  return value;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ReadColor(const engine::Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1 and stays so for the short form.
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so the index stays inside channels.
  // "#FF8000" becomes 1, about 0.5, 0 and alpha 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    auto byte = HexByte(std::string_view(text).substr(1 + i * 2, 2));
    if (!byte) return std::nullopt;
    channels[i] = static_cast<float>(*byte) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// An object of fields, each a path or a list of paths (one grouped entry).
bool ReadGroup(const engine::Json& value, AssetGroup& out) {
  if (!value.is_object()) return false;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!ReadPaths(it.value(), out.paths[it.key()])) return false;
  }
  return true;
}

// The first element decides how a list is read. An empty list counts as a list of paths, and a
// mixed list fails in whichever reader it is sent to.
bool IsGroupList(const engine::Json& value) {
  return value.is_array() && !value.empty() && value.front().is_object();
}

bool ReadStrings(const engine::Json& manifest, const char* name, std::vector<std::string>& out) {
  auto member = manifest.find(name);
  // A picture entry is optional: when it is absent, the output keeps its value and the read
  // succeeds.
  if (member == manifest.end()) return true;
  return ReadPaths(*member, out);
}

bool ReadString(const engine::Json& manifest, const char* name, std::string& out) {
  auto member = manifest.find(name);
  if (member == manifest.end()) return true;
  if (!member->is_string()) return false;
  out = member->get<std::string>();
  return true;
}

// The "loaders" list: each entry's loader, made by name, with its asset fields.
bool ReadLoaders(const engine::Json& manifest, const std::string& where,
                 std::vector<std::unique_ptr<DataLoader>>& out) {
  auto list = manifest.find("loaders");
  // Unlike the picture and colour entries, this list is required.
  if (list == manifest.end() || !list->is_array()) {
    Log::Error(where + "\"loaders\" must be a list");
    return false;
  }
  for (const engine::Json& entry : *list) {
    auto loaderName = entry.find("loader");
    if (!entry.is_object() || loaderName == entry.end() || !loaderName->is_string()) {
      Log::Error(where + "every loader entry needs a \"loader\" name");
      return false;
    }
    std::unique_ptr<DataLoader> loader = MakeDataLoader(loaderName->get<std::string>());
    // An unknown name refuses the manifest here, instead of leaving tables unfilled during the
    // load.
    if (!loader) {
      Log::Error(where + "no loader named " + loaderName->get<std::string>());
      return false;
    }
    AssetPaths paths;
    std::map<std::string, std::vector<AssetGroup>, std::less<>> groups;
    // A loader without "assets" is accepted and gets empty maps.
    if (auto assets = entry.find("assets"); assets != entry.end()) {
      if (!assets->is_object()) {
        Log::Error(where + loader->Name().data() + " \"assets\" must be an object");
        return false;
      }
      for (auto it = assets->begin(); it != assets->end(); ++it) {
        const std::string field = std::string(loader->Name()) + "." + it.key();
        // Each field goes to one of the two maps: paths for DataLoader::Asset and Assets, objects
        // for Groups.
        if (!IsGroupList(it.value())) {
          if (ReadPaths(it.value(), paths[it.key()])) continue;
          Log::Error(where + field + " must be a path, a list of paths or a list of objects");
          return false;
        }
        for (const engine::Json& member : it.value()) {
          // The group is appended first and filled in place, which keeps the entries in manifest
          // order.
          if (!ReadGroup(member, groups[it.key()].emplace_back())) {
            Log::Error(where + field + " entries must be objects of paths or lists of paths");
            return false;
          }
        }
      }
    }
    loader->SetAssetPaths(std::move(paths));
    loader->SetAssetGroups(std::move(groups));
    out.push_back(std::move(loader));
  }
  return true;
}

// The picture paths of the picture sets.
bool ReadPictures(const engine::Json& manifest, const std::string& where, DataStorage& out) {
  // Reading stops at the first bad entry, and one message covers them all.
  const bool sprites = ReadStrings(manifest, "gemSprites", out.gemSprites) &&
                       ReadStrings(manifest, "powerUpSprites", out.powerUpSprites) &&
                       ReadStrings(manifest, "questSprites", out.questSprites) &&
                       ReadStrings(manifest, "gemSpriteNames", out.gemSpriteNames) &&
                       ReadString(manifest, "eloSprite", out.eloSprite) &&
                       ReadString(manifest, "rewardVideoSprite", out.rewardVideoSprite);
  if (!sprites) Log::Error(where + "picture entries must be paths or lists of paths");
  return sprites;
}

// The "saleBundleColor" list: four colours per card.
bool ReadColors(const engine::Json& manifest, const std::string& where, std::vector<Shop::SaleBundleColor>& out) {
  auto colors = manifest.find("saleBundleColor");
  if (colors == manifest.end()) return true;
  if (!colors->is_array()) {
    Log::Error(where + "\"saleBundleColor\" must be a list");
    return false;
  }
  for (const engine::Json& entry : *colors) {
    Shop::SaleBundleColor color;
    std::pair<const char*, engine::Color*> parts[] = {{"GradientColor", &color.GradientColor},
                                                       {"GradientColor1", &color.GradientColor1},
                                                       {"OulineColor", &color.OulineColor},
                                                       {"ShadowColor", &color.ShadowColor}};
    for (auto& [part, target] : parts) {
      // An entry that is not an object is treated as one without the part, so both cases end in
      // the same message. All four colours are required.
      auto member = entry.is_object() ? entry.find(part) : entry.end();
      std::optional<engine::Color> value = member != entry.end() ? ReadColor(*member) : std::nullopt;
      if (!value) {
        Log::Error(where + "sale-bundle colour " + part + " must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
      }
      *target = *value;
    }
    out.push_back(color);
  }
  return true;
}

}  // namespace

bool DataStorage::Configure(std::string_view manifestText, std::string_view name) {
  const std::string where = "[ReadData] Manifest " + std::string(name) + ": ";
  std::string error;
  std::optional<engine::Json> manifest = engine::ParseJson(manifestText, error);
  if (!manifest || !manifest->is_object()) {
    // The error text is empty when the JSON parsed but its top level is not an object.
    Log::Error(where + (error.empty() ? "not a JSON object" : error));
    return false;
  }
  // Nothing changes unless every part reads.
  DataStorage parsed;
  if (!ReadLoaders(*manifest, where, parsed.dataLoaders) || !ReadPictures(*manifest, where, parsed) ||
      !ReadColors(*manifest, where, parsed.saleBundleColor)) {
    return false;
  }
  // From here on nothing can be refused. The fields are moved one by one, so members that do not
  // come from the manifest, such as skillData and loadErrors_, keep their contents. The previous
  // loaders are destroyed by this assignment.
  dataLoaders = std::move(parsed.dataLoaders);
  gemSprites = std::move(parsed.gemSprites);
  powerUpSprites = std::move(parsed.powerUpSprites);
  questSprites = std::move(parsed.questSprites);
  gemSpriteNames = std::move(parsed.gemSpriteNames);
  eloSprite = std::move(parsed.eloSprite);
  rewardVideoSprite = std::move(parsed.rewardVideoSprite);
  saleBundleColor = std::move(parsed.saleBundleColor);
  configured_ = true;
  return true;
}

bool DataStorage::ConfigureFromData(std::string_view path) {
  std::optional<std::string> text = GameEngine::Get().resources().LoadText(path);
  if (!text) {
    Log::Error("[ReadData] Missing manifest " + std::string(path));
    return false;
  }
  return Configure(StripByteOrderMark(*text), path);
}

// Runs one loader and keeps its failure from stopping the others.
void DataStorage::RunLoader(DataLoader& loader) {
  // Kinds stored by an earlier load must not count as stored in this one, or a failure would leave
  // their old tables in place.
  loader.ResetStored();
  try {
    loader.LoadData();
    return;
  } catch (const DataRefused& e) {
    const std::string error = "[ReadData] " + std::string(loader.Name()) + " refused its tables: " + e.what();
    Log::Error(error);
    loadErrors_.push_back(error);
    return;
  } catch (const std::exception& e) {
    const std::string error = "[ReadData] " + std::string(loader.Name()) + " failed: " + e.what();
    Log::Error(error);
    loadErrors_.push_back(error);
  }
  Data::BaseData& store = Data::BaseData::Instance();
  // If a loader of three kinds fails after storing the first, that table stays and the other two
  // become empty, so old and new rows of one loader do not mix.
  for (LocalDataType kind : loader.Kinds()) {
    if (!loader.StoredKinds().contains(kind)) store.SetLocalData({}, kind);
  }
}

bool DataStorage::LoadData() {
  loadErrors_.clear();
  // A failed configuration is recorded but does not end the load: the steps below still run with
  // the loaders at hand, and the next call tries the manifest again.
  if (!configured_ && !ConfigureFromData()) loadErrors_.push_back("[ReadData] No usable manifest");
  for (const auto& loader : dataLoaders) RunLoader(*loader);
  // The hooks need the tables of all loaders, so they run after the last one; ConfigData comes
  // after them and counts the tables as they finally stand.
  RunAfterLoadHooks();
  ReadSkillData();
  ReadSpriteData();
  ReadColorData();
  ConfigData();
  // The language refresh renames the rows of this store.
  if (!ServiceHooks::localizedRows) ServiceHooks::localizedRows = &LocalizedConfigRows::Shared();
  // Exceptions caught by the guarded hooks and skill reads are not added to loadErrors_, so they
  // do not turn the result to false.
  return loadErrors_.empty();
}

void DataStorage::RunAfterLoadHooks() {
  // Each hook has its own guard, so one that throws does not keep the rest from running.
  for (const auto& loader : dataLoaders) Log::Guarded([&] { loader->AfterAllLoaded(); });
}

void DataStorage::ReadSkillData() {
  for (ITowerSkillData* skill : skillData) {
    if (!skill) continue;
    Log::Guarded([&] {
      // Both reads share one guard: if the skill data throws, the prices of that skill are not
      // read.
      skill->ReadSkillData();
      skill->ReadPriceCached();
    });
  }
}

void DataStorage::ReadSpriteData() {
  Data::BaseData& store = Data::BaseData::Instance();
  engine::Resources& resources = GameEngine::Get().resources();
  // Adds one sprite per path, in order, so a picture's index is its position in the manifest list.
  auto load = [&](const std::vector<std::string>& paths) {
    std::vector<engine::SpriteRef> sprites;
    sprites.reserve(paths.size());
    for (const std::string& path : paths) sprites.push_back(resources.LoadSprite(path));
    return sprites;
  };
  // Drops the pictures of the previous load before the new sets go in.
  store.ClearImage();
  store.SetImage(load(gemSprites), ImageType::GemShop);
  store.SetImage(load(powerUpSprites), ImageType::PowerItem);
  store.SetImage(load(gemSpriteNames), ImageType::Gem);
  store.SetImage(load(questSprites), ImageType::QuestIcon);
  // An empty path means the manifest named no picture; null is stored without asking the resources
  // for it.
  store.SetImage(eloSprite.empty() ? nullptr : resources.LoadSprite(eloSprite), ImageType::TournamentElo);
  store.SetImage(rewardVideoSprite.empty() ? nullptr : resources.LoadSprite(rewardVideoSprite), ImageType::RewardVideo);
}

void DataStorage::ReadColorData() { Data::BaseData::Instance().SetColor(saleBundleColor, ColorType::Salebundle); }

// Needs the loaded tables: run earlier, it would count the tables of the previous load or none.
void DataStorage::ConfigData() {
  Data::BaseData& store = Data::BaseData::Instance();
  store.configHero.MaxNumberHero = store.GetNumberFromMap(LocalDataType::Hero);
  store.configItem.MaxNumberItem = store.GetNumberFromMap(LocalDataType::Item);
  store.configMap.MaxNumberMap = store.GetNumberFromMap(LocalDataType::Map);
  // ReadMapData checks enemy ids against this count; at 0 it skips the upper limit.
  store.configGuide.MaxNumberEnemy = store.GetNumberFromMap(LocalDataType::EnemyNormal);
  // The elf barracks are no tower of their own in the encyclopedia.
  store.configGuide.MaxNumberTower =
      store.GetNumberFromMap(LocalDataType::Archer) + store.GetNumberFromMap(LocalDataType::Barrack) +
      store.GetNumberFromMap(LocalDataType::Mage) + store.GetNumberFromMap(LocalDataType::Golem);
  store.configQuest.MaxNumberQuest = store.GetNumberQuest();
  store.configData.TournamentMaxNumberMap = static_cast<int>(store.tournament_map_data.size());
}
