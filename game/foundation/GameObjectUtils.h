// Scene object helpers: instantiating a template under a parent with a clean
// local transform, and clearing an object's children.
#pragma once

#include "engine/core/GameObject.h"

class GameObjectUtils {
 public:
  // A copy of the template under the parent at local position 0, no local
  // rotation and local scale 1, in the template's engine.
  static engine::GameObject& AddChildren(const engine::GameObject& prefab, engine::GameObject& parent);
  // The same from a component of a template; returns the copy's component of that type.
  template <class T>
  static T* AddChildren(const T& prefab, engine::GameObject& parent) {
    return AddChildren(prefab.gameObject(), parent).template GetComponent<T>();
  }

  // Destroys (at the end of the frame) every direct child of the object.
  static void DestroyAllChildren(engine::GameObject& object);
};
