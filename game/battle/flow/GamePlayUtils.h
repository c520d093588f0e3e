// The end of a battle in the player's profile: SetData writes the result
// (gems with the VIP bonus, map stars and star currencies, the hero-trial
// gifts), saves the changed sections and asks for an automatic backup;
// SaveDataEndGame carries out the player's answer on the result popup.
// Gems are never taken: a negative gem count in a record adds nothing.
// AddForceBullet and UpdatePosition place what is thrown or set on the field.
#pragma once

#include "engine/core/Vector.h"

#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Gameplay {

class GamePlayUtils {
 public:
  // Gives the body (mass 1, already at startPos, at rest, its gravity scale
  // set) one impulse so that under the world's gravity it is at endPos after
  // t seconds, and turns `transform` (may be null) along the launch. Only x
  // and y of the points count. No body, or t not above 0: nothing is
  // launched and the refusal is logged.
  static void AddForceBullet(engine::Transform* transform, engine::Rigidbody2D* rigidBody2D, engine::Vec3 startPos,
                             engine::Vec3 endPos, float t);
  // The point with its drawing depth: lower on the screen is drawn in front.
  static engine::Vec3 UpdatePosition(engine::Vec3 position) { return {position.x, position.y, position.y / 10}; }

  static void SetData(RewardGamePlayData* data);
  static void SaveDataEndGame(PopupCallbackType type, const RewardGamePlayData* data);
  static bool CheckCanAutoSave(GameMode modeGame) {
    return modeGame == GameMode::CAMPAIGN || modeGame == GameMode::HERO_TRIAL;
  }

 private:
  static void Replay();
};

}  // namespace Gameplay
