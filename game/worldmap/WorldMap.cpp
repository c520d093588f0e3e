/*
 * Registers the world map's scenes with the engine and lends the battle its trial gift service
 * through a shared pointer. Uninstall takes back the tutorial and that pointer and clears the
 * service.
 */
#include "game/worldmap/WorldMap.h"

#include "game/battle/hooks/BattleProfile.h"
#include "game/worldmap/encyclopedia/EncyclopediaScene.h"
#include "game/worldmap/language/SelectLanguageScene.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/modes/ChallengeRuleScene.h"
#include "game/worldmap/modes/TrialHeroConditionService.h"
#include "game/worldmap/modes/TrialHeroScene.h"
#include "game/worldmap/selection/SelectHeroScene.h"
#include "game/worldmap/settings/SettingPopupScene.h"
#include "game/worldmap/settings/WorldMapSettingScene.h"
#include "game/worldmap/tutorial/Tutorials.h"

namespace WorldMap {

void Install(engine::Engine& engine) {
  WorldMapController::RegisterScene(engine);
  SelectHeroScene::RegisterScene(engine);
  TrialHeroScene::RegisterScene(engine);
  ChallengeRuleScene::RegisterScene(engine);
  Tutorial::Install(engine);
  WorldMapSettingScene::RegisterScene(engine);
  SettingPopupScene::RegisterScene(engine);
  SelectLanguageScene::RegisterScenes(engine);
  Encyclopedia::EncyclopediaScene::RegisterScene(engine);
  Gameplay::BattleProfile::trialGifts = &TrialHeroConditionService::Instance();
}

void Uninstall() {
  Tutorial::Uninstall();
  // The pointer is reset only while it still refers to this service, so a provider set by someone
  // else after Install is kept. Clear runs in either case, because the service is a single
  // instance that outlives this call.
  if (Gameplay::BattleProfile::trialGifts == &TrialHeroConditionService::Instance())
    Gameplay::BattleProfile::trialGifts = nullptr;
  TrialHeroConditionService::Instance().Clear();
}

}  // namespace WorldMap
