/*
 * Turns the authored path lists into tower templates and publishes the catalog through the config
 * hook. The family getters, AllTowers and InitAllData all pass through Checked, which loads and
 * tests the listed paths again on each call. Nothing is cached, so a bad entry is logged again
 * each time its list is read.
 */
#include "game/towers/TowersAssets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/towers/BaseTower.h"
#include "game/towers/TowerSpawner.h"

std::vector<engine::GameObject*> TowersAssets::Checked(const std::vector<std::string>& paths, int family) const {
  std::vector<engine::GameObject*> accepted;
  for (const std::string& path : paths) {
    BaseTower* t = TowerSpawner::LoadTemplate(path);
    if (!t) {
      Log::Error("[TowersAssets] " + path + " is no tower template; left out");
      continue;
    }
    // The path is rebuilt from the template's own numbers and must match exactly: a template with
    // id 0, level 2, branch 0 is accepted only under the path Tower(0, 2, 0), and only in the list
    // of family 0.
    if (t->id != family || PrefabPathUtils::Tower(t->id, t->level, t->branch) != path) {
      Log::Error("[TowersAssets] " + path + " says tower " + std::to_string(t->id) + "_" + std::to_string(t->level) +
                 "_" + std::to_string(t->branch) + "; left out");
      continue;
    }
    bool nextOk = true;
    // A level 1 tower may list only level 2 towers of its family. The loop goes on after a failure
    // so that each bad upgrade is logged; an empty list passes.
    for (const std::string& next : t->nextLevelTower) {
      BaseTower* n = TowerSpawner::LoadTemplate(next);
      if (!n || n->id != t->id || n->level != t->level + 1) {
        Log::Error("[TowersAssets] " + path + " upgrades into " + next + ", no next level of its family; left out");
        nextOk = false;
      }
    }
    if (nextOk) accepted.push_back(&t->gameObject());
  }
  return accepted;
}

std::vector<BaseTower*> TowersAssets::AllTowers() const {
  std::vector<BaseTower*> towers;
  for (const auto& list : {GetAllPrefabArcher(), GetAllPrefabBarrack(), GetAllPrefabMage(), GetallPrefabGolem(),
                           GetAllElfSentinePrefab()})
    for (engine::GameObject* o : list) towers.push_back(o->GetComponent<BaseTower>());
  return towers;
}

void TowersAssets::InitAllData() const {
  for (BaseTower* t : AllTowers()) t->InitData();
}

TowersAssets* TowersAssets::Install() {
  engine::Engine* engine = GameEngine::TryGet();
  engine::GameObject* holder = engine ? engine->templates().Load(kPath) : nullptr;
  auto* assets = holder ? holder->GetComponent<TowersAssets>() : nullptr;
  if (!assets) {
    Log::Error("[TowersAssets] no catalog at " + std::string(kPath));
    return nullptr;
  }
  ConfigHooks::towersAssets = assets;
  return assets;
}

void TowersAssets::Uninstall() {
  // The cast also yields null for an empty hook, and a catalog of another type stays registered.
  if (dynamic_cast<const TowersAssets*>(ConfigHooks::towersAssets)) ConfigHooks::towersAssets = nullptr;
}

void TowersAssets::VisitFields(engine::FieldVisitor& v) {
  v.Field("archerTower", archerTower);
  v.Field("barrackTower", barrackTower);
  v.Field("mageTower", mageTower);
  v.Field("golemTower", golemTower);
  v.Field("elfBarrackTower", elfBarrackTower);
}
