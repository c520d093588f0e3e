/*
 * Starts and stops the game's shared state around an engine that the caller owns. Boot clears the
 * static state first, then builds the services, the kept root and the menu controller, whose Init
 * comes last. Shutdown replaces the battle scene before taking the wiring and services out.
 */
#include "app/wiring/HeadlessGame.h"

#include <filesystem>

#include "app/wiring/BattleWiring.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/state/GameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/startup/MainMenuController.h"

MainMenuController& HeadlessGame::Boot(engine::Engine& e, const std::function<void()>& beforeLoad) {
  Log::IsTest = false;
  Data::BaseData::Reset();
  BaseUser::ResetInstance();
  if (beforeLoad) beforeLoad();
  // This cache is static, so texts from an earlier boot would otherwise outlive the reload below.
  LocalizeUtils::cachedLocalizeTexts.clear();
  e.Service<LocalizationService>().store.LoadFolder(e.resources().root() / "texts");
  e.Service<LocalizationService>().store.SetCurrentLanguage("en");
  ModuleUpdateManager::UpdateManager::Reset();
  Invoke::InvokeCallbackUtils::EnsureInstance();
  Gameplay::GamePlayScene::Register(e);
  // The build limits live on the kept root in the game, so every battle loaded later reads them.
  engine::GameObject& root = e.CreateObject("RootScene");
  e.scenes().DontDestroyOnLoad(root);
  root.AddComponent<LockScene>();
  ProfileServices::Install();
  MainMenuController& menu = MainMenuController::Create(e);
  // Goes between Create and Init: it needs the menu's table store, and the tower skills must be
  // registered there before the start-up load.
  BattleWiring::Install(e, &menu.dataStorage);
  menu.Init();
  return menu;
}

void HeadlessGame::Shutdown(engine::Engine& e) {
  e.scenes().Register("empty", [](engine::Engine&, engine::Scene&) {});
  e.scenes().LoadScene("empty");
  BattleWiring::Uninstall();
  ProfileServices::Uninstall();
  ModuleUpdateManager::UpdateManager::Reset();
  // Boot does not reset GameData itself, so this keeps one run's battle state out of the next.
  Gameplay::GameData::Reset();
  Data::BaseData::Reset();
}
