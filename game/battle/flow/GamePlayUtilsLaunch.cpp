// The ballistic launch of every thrown projectile, troop and creature.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/foundation/Log.h"

namespace Gameplay {

void GamePlayUtils::AddForceBullet(engine::Transform* transform, engine::Rigidbody2D* rigidBody2D,
                                   engine::Vec3 startPos, engine::Vec3 endPos, float t) {
  if (!rigidBody2D) {
    Log::Warning("[GamePlay] ballistic launch without a body; nothing thrown");
    return;
  }
  if (!(t > 0)) {
    Log::Warning("[GamePlay] ballistic launch of \"" + rigidBody2D->name() + "\" with flight time " +
                 std::to_string(t) + "; nothing thrown");
    return;
  }
  float dx = endPos.x - startPos.x;
  const float dy = endPos.y - startPos.y;
  if (dx == 0) dx = 0.01f;  // an almost vertical throw
  const float g = rigidBody2D->engine().Service<engine::PhysicsWorld>().gravity().y;
  const float s = rigidBody2D->gravityScale();
  // The vertical speed that covers dy in t under gravity, over dx / t.
  const float rise = dy - 0.5f * g * s * t * t;
  const float angle = std::atan(rise / dx);
  if (transform) transform->SetRotation(angle * 57.29578f);
  // The launch direction times dx / cos / t, written out: near a vertical
  // throw the cosine is tiny and an approximate one would miss the end point.
  rigidBody2D->AddForce(engine::Vec2{dx / t, rise / t}, engine::ForceMode2D::Impulse);
}

}  // namespace Gameplay
