// The build switches the social services read: the test build and the
// platform achievements switch, with the defaults of a build configuration
// when none is loaded.
#pragma once

#include "game/foundation/platform/LockScene.h"

namespace SocialBuild {

inline bool IsTest() { return LockScene::Instance ? LockScene::Instance->IsTest : BuildConfiguration{}.IsTest; }
inline bool OpenAchievements() {
  return LockScene::Instance ? LockScene::Instance->OpenAchievements : BuildConfiguration{}.OpenAchievements;
}

}  // namespace SocialBuild
