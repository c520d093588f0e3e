#include "game/foundation/GameObjectUtils.h"

#include "engine/core/Engine.h"

engine::GameObject& GameObjectUtils::AddChildren(const engine::GameObject& prefab, engine::GameObject& parent) {
  engine::GameObject& copy = prefab.engine().Instantiate(prefab, &parent);
  // Overwrites whatever local transform the copy brought from the template.
  copy.transform().SetLocalScale(1.0f);
  copy.transform().SetLocalRotation(0);
  copy.transform().SetLocalPosition(engine::Vec3{});
  return copy;
}

void GameObjectUtils::DestroyAllChildren(engine::GameObject& object) {
  // Counting upwards relies on Destroy leaving the child list alone until the end of the frame;
  // immediate removal would skip every second child.
  for (size_t i = 0; i < object.childCount(); ++i) object.engine().Destroy(object.child(i));
}
