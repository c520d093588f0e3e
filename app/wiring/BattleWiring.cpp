#include "app/wiring/BattleWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "app/wiring/PoolPreload.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/foundation/Log.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/HeroesBattle.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaBullets.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/towers/TowerBulletShots.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/TowerSpawner.h"
#include "game/towers/TowerUnits.h"
#include "game/towers/TowersAssets.h"
#include "game/towers/skills/BaseSkill.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/BattleUnits.h"
#include "game/units/LifeHandle.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/auras/TrueshotAura.h"

namespace {

// The towers' auras through the aura pool. A placed aura is answered by a
// small handle that lasts for the aura's life in the pool; handles are kept
// and reused, so a battle allocates one per aura object at most.
class PooledAuras final : public ITowerAuras {
 public:
  ITowerAura* TrueshotAura(int id, engine::Vec3 at, BaseUnit* owner, float radius, int priority, int critChanceBonus,
                           float rangePercentBonus) override {
    if (!AuraSpawner::Instance) return nullptr;
    BaseAura* aura = AuraSpawner::Instance->GetAura(id);
    if (!aura) return nullptr;
    auto* trueshot = dynamic_cast<::TrueshotAura*>(aura);
    if (!trueshot) {
      Log::Error("[Aura] aura " + std::to_string(id) + " is not a trueshot aura");
      AuraSpawner::Instance->PushAura(aura);
      return nullptr;
    }
    trueshot->transform().SetPosition(at);
    trueshot->Init(owner, radius, priority, critChanceBonus, rangePercentBonus);
    Placed& placed = Free();
    placed.aura = LifeHandle<BaseAura>(aura);
    return &placed;
  }

 private:
  struct Placed final : ITowerAura {
    LifeHandle<BaseAura> aura;
    void DestroyAura() override {
      if (BaseAura* a = aura.Get()) a->DestroyAura();
      aura.Reset();
    }
  };
  // A handle whose aura went back to the pool (or is gone), else a new one.
  Placed& Free() {
    for (auto& p : placed_)
      if (!p->aura) return *p;
    return *placed_.emplace_back(std::make_unique<Placed>());
  }
  std::vector<std::unique_ptr<Placed>> placed_;
};

PooledAuras& Auras() {
  static PooledAuras auras;
  return auras;
}

// The start-up services registered before, with the upgrade step answered by the upgrade manager.
class UpgradeStartup final : public ForwardingStartupServices {
 public:
  void ReadUpgradeData() override {
    if (UpgradeManager::Instance) UpgradeManager::Instance->ReadUpgradeData();
  }
  void ApplyUpgrade() override {
    if (UpgradeManager::Instance) UpgradeManager::Instance->ApplyUpgrade();
  }
};

UpgradeStartup& Startup() {
  static UpgradeStartup startup;
  return startup;
}

int ownerKey = 0;  // the wiring's scene builders

bool BuildPools(engine::Engine& engine, engine::Scene& scene, engine::GameObject&, std::string&) {
  // Each pool registers itself as the battle's pool when it wakes and goes with the battle.
  engine.CreateObject("BulletSpawner", scene).AddComponent<BulletSpawner>();
  // The battle's tower menu takes its build templates from the pool as the scene is built, before it wakes.
  Gameplay::BattleHooks::towerPool = &engine.CreateObject("TowerSpawner", scene).AddComponent<TowerSpawner>();
  engine.CreateObject("AuraSpawner", scene).AddComponent<AuraSpawner>();
  return true;
}

}  // namespace

void BattleWiring::Install(engine::Engine& engine, DataStorage* startupTables) {
  TowerUnits::RegisterComponents(engine);
  HeroClasses::RegisterComponents(engine);
  BattleBullets::RegisterComponents(engine);
  AreaBullets::Install();
  PowerUp::BattleItems::Install(engine);  // the bag's items and the tappable map objects
  BattleUnits::Install();  // the enemy and effect pools and the layer pairs of each battle
  TowerUnits::Install();   // answers for the towers too
  TowerBulletShots::Install();
  HeroesBattle::Install();  // the hero pools of each battle and the HUD's hero view
  TowerHooks::auras = &Auras();
  TowersAssets::Install();
  Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey);
  Gameplay::ScreenHooks::AddSceneBuilder(&ownerKey, BuildPools);
  // The skill objects read their tables with the start-up's load, before the templates take their prices.
  if (startupTables) Skill::TowerSkillCatalog::RegisterWith(*startupTables);
  UpgradeManager::Install(engine, startupTables);
  PoolPreload::Install();  // the battle's pools filled at set-up
  Startup().Install();
}

void BattleWiring::Uninstall() {
  Startup().Uninstall();
  AreaBullets::Uninstall();
  PowerUp::BattleItems::Uninstall();
  Gameplay::ScreenHooks::RemoveSceneBuilders(&ownerKey);
  if (TowerHooks::auras == &Auras()) TowerHooks::auras = nullptr;
  TowerBulletShots::Uninstall();
  HeroesBattle::Uninstall();
  TowersAssets::Uninstall();
  TowerUnits::Uninstall();
  BattleUnits::Uninstall();
  PoolPreload::Uninstall();
}
