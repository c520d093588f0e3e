// The feedback popup "FeedbackBetaScene": the version and player id, a quit
// button and the fan page. Opened from the settings, and at the end of a
// battle with a FeedbackBetaData, whose resume runs once each time it closes.
#pragma once

#include <any>
#include <functional>
#include <optional>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

// What a battle hands the popup: the profile knows no battle types, so the
// battle wraps its result's callback (answering Continue) in `resume`.
struct FeedbackBetaData {
  std::function<void()> resume;
};

class FeedbackBetaScene final : public engine::ComponentT<FeedbackBetaScene, SSController> {
 public:
  engine::Handle<engine::Text> versionLabel;
  engine::Handle<engine::Text> userIdLabel;
  std::optional<FeedbackBetaData> data;

  // A FeedbackBetaData is kept; anything else clears it.
  void OnSet(const std::any& datum) override;
  void OnDisable() override;
  void OnClickQuit();
  void OnClickFbFanpage();

  static void RegisterScene(engine::Engine& engine);
};
