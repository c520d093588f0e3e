// The credits screen "CreditScene": a scroll view whose texts and pictures
// fade in from transparent, from the top, every time it is shown, and fade
// out when it is hidden. Opened from the settings.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Graphic;
class ScrollRect;
}  // namespace engine

class CreditScene final : public engine::ComponentT<CreditScene, SSController> {
 public:
  static constexpr float TIME_JUMP_TO_FIRST_ITEM = 1.0f;

  engine::Handle<engine::ScrollRect> _scrollView;

  void OnEnable() override;
  void OnShow() override;
  void OnHide() override;
  // Every graphic under the scroll content, collected on first use.
  const std::vector<engine::Handle<engine::Graphic>>& Contents();

  static void RegisterScene(engine::Engine& engine);

 private:
  void FadeAll(float alpha);
  std::vector<engine::Handle<engine::Graphic>> _contents;
  bool collected_ = false;
};
