/*
 * Points the profile's hero hook at the one shared HeroRules and registers the four screens with
 * the engine.
 */
#include "game/heroroom/HeroRoom.h"

#include "game/heroroom/heroes/HeroRules.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/heroroom/levelup/LevelUpScene.h"
#include "game/heroroom/runes/RuneScene.h"
#include "game/heroroom/upgrades/UpgradeScene.h"
#include "game/profile/ProfileHooks.h"

namespace HeroRoom {

void Install(engine::Engine& engine) {
  ProfileHooks::heroes = &HeroRules::Instance();
  HeroScene::RegisterScene(engine);
  LevelUpScene::RegisterScene(engine);
  UpgradeScene::RegisterScene(engine);
  RuneScene::RegisterScene(engine);
}

void Uninstall() {
  // Clears the hook only while it still holds these rules, so another object set there since
  // stays.
  if (ProfileHooks::heroes == &HeroRules::Instance()) ProfileHooks::heroes = nullptr;
}

}  // namespace HeroRoom
