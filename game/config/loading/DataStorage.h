// The storage that runs the configuration loaders in manifest order, then
// their after-load hooks, the tower skills, the pictures, the colours and the
// counts. What the manifest holds is in data/config/README.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "game/config/loading/DataLoader.h"

// A tower skill whose table and prices are read after the loaders; the towers
// register their skill objects here.
class ITowerSkillData {
 public:
  virtual ~ITowerSkillData() = default;
  // Reads the skill's own table into its per-level values.
  virtual void ReadSkillData() = 0;
  // Keeps a copy of its per-level prices when it has none yet.
  virtual void ReadPriceCached() = 0;
};

namespace Shop {
// The four colours of a sale-bundle card.
struct SaleBundleColor {
  engine::Color GradientColor;
  engine::Color GradientColor1;
  engine::Color OulineColor;
  engine::Color ShadowColor;
};
}  // namespace Shop

class DataStorage {
 public:
  static constexpr std::string_view MANIFEST_PATH = "config/manifest.json";

  std::vector<std::unique_ptr<DataLoader>> dataLoaders;
  std::vector<ITowerSkillData*> skillData;
  // Picture paths below the data root (pictures/<path>.png).
  std::vector<std::string> gemSprites, powerUpSprites, questSprites, gemSpriteNames;
  std::string eloSprite, rewardVideoSprite;
  std::vector<Shop::SaleBundleColor> saleBundleColor;

  // Builds the loaders and sets from a manifest text; false (logged, nothing
  // changed) when it is malformed.
  bool Configure(std::string_view manifestText, std::string_view name = MANIFEST_PATH);
  // Reads the manifest at `path` below the data root and configures from it.
  bool ConfigureFromData(std::string_view path = MANIFEST_PATH);

  // The full load: the manifest (when not configured yet), every loader in
  // order, every loader's AfterAllLoaded, the tower skills, the pictures, the
  // colours, then the counts. False when a loader failed or refused its
  // tables (each failure is logged and kept in LoadErrors).
  bool LoadData();
  const std::vector<std::string>& LoadErrors() const { return loadErrors_; }
  void ReadSkillData();
  void ReadSpriteData();
  void ReadColorData();
  void ConfigData();

  template <class T>
  T* GetDataLoader() const {
    for (const auto& loader : dataLoaders) {
      if (auto* typed = dynamic_cast<T*>(loader.get())) return typed;
    }
    return nullptr;
  }
  template <class T>
  void ReloadData() {
    for (const auto& loader : dataLoaders) {
      if (dynamic_cast<T*>(loader.get())) {
        RunLoader(*loader);
        return;
      }
    }
  }

 private:
  void RunLoader(DataLoader& loader);
  void RunAfterLoadHooks();
  bool configured_ = false;
  std::vector<std::string> loadErrors_;
};
