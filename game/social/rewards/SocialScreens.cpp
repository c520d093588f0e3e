/*
 * Connects the social screens to the rest of the game by registering two scenes and filling hook
 * pointers with the rating service and a panel builder. Install sets the hooks, and Uninstall
 * takes back only those that still point here, so a replacement set by someone else in between
 * survives.
 */
#include "game/social/rewards/SocialScreens.h"

#include "engine/core/Engine.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/shop/hooks/ShopHooks.h"
#include "game/social/comments/CommentLikeScene.h"
#include "game/social/rating/RatingController.h"
#include "game/social/rating/RatingService.h"
#include "game/social/rewards/FacebookScene.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace {

// The start-up services registered before, with the rating step answered.
class RatingStartup final : public ForwardingStartupServices {
 public:
  void InitRating() override { RatingService::Instance().Init(); }
};

// Install and Uninstall must reach the same object, which therefore lives in a function static,
// created on first use.
RatingStartup& Startup() {
  static RatingStartup startup;
  return startup;
}

}  // namespace

namespace SocialScreens {

void Install(engine::Engine& engine) {
  FacebookScene::RegisterScene(engine);
  Comment::CommentLikeScene::RegisterScene(engine);
  Startup().Install();
  HeroRoom::HeroRoomHooks::rating = &RatingService::Instance();
  Shop::ShopHooks::rating = &RatingService::Instance();
  WorldMap::WorldMapHooks::buildRatingPanel = &RatingController::BuildWorldMapPanel;
}

void Uninstall() {
  Startup().Uninstall();
  // Without this test, Instance() could create the service during teardown merely to compare
  // pointers.
  if (RatingService::HasInstance()) {
    if (HeroRoom::HeroRoomHooks::rating == &RatingService::Instance()) HeroRoom::HeroRoomHooks::rating = nullptr;
    if (Shop::ShopHooks::rating == &RatingService::Instance()) Shop::ShopHooks::rating = nullptr;
  }
  if (WorldMap::WorldMapHooks::buildRatingPanel == &RatingController::BuildWorldMapPanel)
    WorldMap::WorldMapHooks::buildRatingPanel = nullptr;
}

}  // namespace SocialScreens
