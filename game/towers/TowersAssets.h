// The authored catalog of tower templates, one list of template paths per
// family, kept on the template "Towers/towers_assets". The tower loader stores
// the listed templates in the data store; they are the very objects the pool
// loads by path, so InitData on them reaches every tower made afterwards.
// A template whose level or branch disagrees with its path, or whose next
// level is of another family, is logged when the catalog is read and left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/config/ConfigHooks.h"

class BaseTower;

class TowersAssets : public engine::ComponentT<TowersAssets>, public ITowersAssets {
 public:
  static constexpr std::string_view kPath = "Towers/towers_assets";

  std::vector<std::string> archerTower, barrackTower, mageTower, golemTower, elfBarrackTower;

  std::vector<engine::GameObject*> GetAllPrefabArcher() const override { return Checked(archerTower, 0); }
  std::vector<engine::GameObject*> GetAllPrefabBarrack() const override { return Checked(barrackTower, 1); }
  std::vector<engine::GameObject*> GetAllPrefabMage() const override { return Checked(mageTower, 2); }
  std::vector<engine::GameObject*> GetallPrefabGolem() const override { return Checked(golemTower, 3); }
  std::vector<engine::GameObject*> GetAllElfSentinePrefab() const override { return Checked(elfBarrackTower, 4); }

  // Every template the catalog lists and accepts, of all families.
  std::vector<BaseTower*> AllTowers() const;
  // Runs InitData on every accepted template (after the skill tables were read).
  void InitAllData() const;

  // The catalog template's component, registered as the config hook; null (logged) when missing.
  static TowersAssets* Install();
  static void Uninstall();

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<engine::GameObject*> Checked(const std::vector<std::string>& paths, int family) const;
};
