// The rate-the-app panel inside a screen: when the screen shows (after its
// delay) and when the game comes back to the front, it appears if a prompt
// of its kind is due. Yes rates for good and opens the store page, No waits
// a day, Later (or leaving it unanswered) starts that trigger's count again.
// The world map holds a victory panel (1 s after it shows), the video gifts
// screen a video panel, the tournament screen a tournament panel (1 s), and
// the level-up popup a hero and a rune panel. Main thread only.
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/social/rating/RatingService.h"

namespace engine {
class GameObject;
}

class RatingController final : public engine::ComponentT<RatingController> {
 public:
  static constexpr std::int64_t kWaitAfterNoSeconds = 86400;
  static constexpr float kWorldMapDelay = 1;
  static constexpr float kTournamentDelay = 1;

  RatingType ratingType = RatingType::VICTORY;
  engine::Handle<engine::GameObject> go;
  float timeDelay = 0;
  bool canResetRating = false;

  // A hidden panel of that kind on the parent (a screen's root); its holder
  // is left switched off when `switchOn` is false.
  static RatingController& Build(engine::GameObject& parent, RatingType type, float delay, bool switchOn = true);
  // The world map's panel (WorldMapHooks::buildRatingPanel).
  static void BuildWorldMapPanel(engine::GameObject& mapRoot) { Build(mapRoot, RatingType::VICTORY, kWorldMapDelay); }
  // The tournament screen's, for a battle that reached its wave.
  static void BuildTournamentPanel(engine::GameObject& screenRoot) {
    Build(screenRoot, RatingType::TOURNAMENT_RESULT, kTournamentDelay);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void SetData();
  void OnClickBtnYes();
  void OnClickBtnNo();
  void OnClickBtnLater();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Show(bool shown);
  void OnRewardVideo(engine::Component* sender, const std::any& param);
};
