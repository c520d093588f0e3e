// The root component of the loading overlay scene "LoadingScene": a
// full-screen blocker with a picture that may be hidden (a bare blocker).
// The screen manager keeps the scene above everything and counts its uses.
#pragma once

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class LoadingScene final : public engine::ComponentT<LoadingScene, SSController> {
 public:
  engine::Handle<engine::GameObject> img;
  bool isShowImage = true;

  // The back key reaches this overlay (and does nothing); the picture follows isShowImage.
  void OnEnable() override;
  void SetShowImage(bool show);
  void VisitFields(engine::FieldVisitor& visitor) override;

  // Registers the scene "LoadingScene" (a canvas, a full-screen blocker and
  // its picture) unless one is registered already.
  static void RegisterScene(engine::Engine& engine);
};
