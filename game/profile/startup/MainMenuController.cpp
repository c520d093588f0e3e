/*
 * Loads the local data in a fixed order and forwards the application root's requests to the
 * profile and the hooks. Init is the one entry for loading, and ReloadLocalData runs it again in
 * full, so its steps have to bear repetition. The object survives scene loads, and the first
 * controller to awake stays the shared Instance.
 */
#include "game/profile/startup/MainMenuController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/profile/startup/StartupHooks.h"

MainMenuController::~MainMenuController() {
  if (Instance == this) Instance = nullptr;
}

void MainMenuController::Awake() {
  if (!Instance) Instance = this;
  engine().scenes().DontDestroyOnLoad(gameObject());
}

void MainMenuController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MainMenuController::Init() {
  // A failed table is not fatal: the error is logged and the profile is still loaded, with that
  // table at its defaults.
  if (!dataStorage.LoadData()) Log::Error("[MainMenu] Some tables failed to load; their defaults stay");
  BaseUser::Instance().LoadData();
  ReadUpgradeData();
  DescriptionUtils::Init();
  BaseUser::Instance().RefreshData();
}

void MainMenuController::ReadUpgradeData() {
  StartupHooks::Get().ReadUpgradeData();
  StartupHooks::Get().ApplyUpgrade();
}

void MainMenuController::InitQuests() { StartupHooks::Get().InitQuests(); }

float MainMenuController::VipCurrent() const { return BaseUser::Instance().MoneyData().VipCurrent(); }

float MainMenuController::FreeTournamentPlaysBonus() const {
  return ProfileHooks::VipBonus(0, VipBuffType::BonusTournamentEnergyNewDay);
}

void MainMenuController::SetNumberFreeTournament(int plays) {
  Data::Daily& daily = BaseUser::Instance().Daily();
  daily.SetNumberFreeTournament(plays);
  // Saved at once, so the new count does not depend on a later save of the section.
  daily.SaveData();
}

void MainMenuController::SendVipToTournament(int level) {
  // Without a tournament hook the level is dropped, not queued for later.
  if (ProfileHooks::tournament) ProfileHooks::tournament->SetVip(level);
}

void MainMenuController::InitSocial() { StartupHooks::Get().StartSocial(); }

MainMenuController& MainMenuController::Create(engine::Engine& e) {
  if (Instance) return *Instance;
  engine::GameObject& holder = e.CreateObject("MainMenuController");
  return holder.AddComponent<MainMenuController>();
}
