// Reads all local data for the main menu: the configuration tables, the
// whole profile, the permanent upgrades, the description words and the
// profile's refresh (which runs the new-day check). A kept singleton that
// owns the table loaders (DataStorage) other parts reach through it. It also
// answers the application root's asks (IRootServices) from the profile.
#pragma once

#include "engine/core/Component.h"
#include "game/config/loading/DataStorage.h"
#include "game/foundation/shell/ShellHooks.h"

namespace engine {
class Engine;
}

class MainMenuController final : public engine::ComponentT<MainMenuController>, public IRootServices {
 public:
  static inline MainMenuController* Instance = nullptr;

  DataStorage dataStorage;

  MainMenuController() = default;
  // A copy is a new controller with no tables read.
  MainMenuController(const MainMenuController& other) : engine::ComponentT<MainMenuController>(other) {}
  ~MainMenuController() override;

  void Awake() override;
  void OnDestroy() override;

  // Tables, profile, upgrades, description words, refresh. A table that
  // fails is logged by the loaders and the rest still load.
  void Init();
  void ReadUpgradeData();

  void ReloadLocalData() override { Init(); }
  void InitQuests() override;
  float VipCurrent() const override;
  float FreeTournamentPlaysBonus() const override;
  void SetNumberFreeTournament(int plays) override;
  void SendVipToTournament(int level) override;
  void InitSocial() override;

  // Makes the controller on a kept object, unless one exists.
  static MainMenuController& Create(engine::Engine& engine);
};
