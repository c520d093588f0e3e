// The news popup "NewsFeedScene": one label with the news text given as the
// popup's data, faded in from transparent when shown and out when hidden.
// Opened by the main menu's news check and news button, and the settings.
#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

class NewsFeedScene final : public engine::ComponentT<NewsFeedScene, SSController> {
 public:
  static constexpr float TIME_JUMP_TO_FIRST_ITEM = 1.0f;

  engine::Handle<engine::Text> lb;

  // A text datum becomes the label's text; anything else keeps the previous text.
  void OnSet(const std::any& data) override;
  void OnEnable() override;
  void OnShow() override;
  void OnHide() override;

  // Registers the scene "NewsFeedScene" unless one is registered already.
  static void RegisterScene(engine::Engine& engine);
};
