// The encyclopedia's tower voices: five clips per tower kind, one per data
// row (levels 0 to 2, then level 3's first and second branch). The clip names
// come from data/config/guide_tower_voices.json; a missing list or clip leaves
// that tower silent. The component on the encyclopedia screen is the
// instance while it lives.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace engine {
class Engine;
}

namespace Encyclopedia {

class GuideTowerVoices final : public engine::ComponentT<GuideTowerVoices> {
 public:
  static constexpr int kClipsPerTower = 5;
  static constexpr const char* kVoicesFile = "config/guide_tower_voices.json";

  static GuideTowerVoices* Instance() { return instance_; }

  std::vector<engine::AudioClipRef> archerTower, barrackTower, golemTower, mageTower;

  // Becomes the instance.
  void Awake() override;
  void OnDestroy() override;
  // Reads the clip names of every kind (a list shorter than five leaves the rest silent).
  void Load(engine::Engine& e);

  // Kind 1 barracks, 2 mage, 3 golem, any other archer; entry `level` for
  // levels 0 to 2, and at level 3 entry 4 on a branch other than 0, else 3.
  // Null (no voice) for a level outside 0 to 3 or an entry the list lacks.
  engine::AudioClipRef GetTowerVoice(int id, int level, int branch) const;
  const std::vector<engine::AudioClipRef>& GetTowerVoices(int id) const;

 private:
  static inline GuideTowerVoices* instance_ = nullptr;
};

}  // namespace Encyclopedia
