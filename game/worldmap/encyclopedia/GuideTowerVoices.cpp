/*
 * Loads a list of audio clips for each of four tower kinds from a JSON file and picks one by kind,
 * level and branch. Load replaces all four lists, so until it succeeds GetTowerVoice finds them
 * empty and returns null. The instance pointer follows the component: Awake sets it and OnDestroy
 * releases it.
 */
#include "game/worldmap/encyclopedia/GuideTowerVoices.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/foundation/Log.h"

namespace Encyclopedia {

namespace {

struct VoiceNames {
  std::vector<std::string> archer, barracks, mage, golem;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("archer", archer);
    f.Field("barracks", barracks);
    f.Field("mage", mage);
    f.Field("golem", golem);
  }
};

std::vector<engine::AudioClipRef> Clips(engine::Engine& e, const std::vector<std::string>& names) {
  std::vector<engine::AudioClipRef> clips;
  // One clip is pushed for each name, whatever LoadClip returns, so a clip keeps its name's place,
  // by which GetTowerVoice finds it.
  for (const std::string& name : names) clips.push_back(e.resources().LoadClip(name));
  return clips;
}

}  // namespace

void GuideTowerVoices::Awake() { instance_ = this; }

void GuideTowerVoices::OnDestroy() {
  // A component that awoke later has already taken the pointer and keeps it.
  if (instance_ == this) instance_ = nullptr;
}

void GuideTowerVoices::Load(engine::Engine& e) {
  // Emptied before reading, so a failed reload leaves silence rather than the earlier clips.
  archerTower.clear();
  barrackTower.clear();
  mageTower.clear();
  golemTower.clear();
  const std::optional<std::string> text = e.resources().LoadText(kVoicesFile);
  if (!text) {
    Log::Warning(std::string("[Encyclopedia] no tower voices at ") + kVoicesFile + "; towers are silent");
    return;
  }
  std::string error;
  const std::optional<VoiceNames> names = engine::FromJsonText<VoiceNames>(*text, error);
  if (!names) {
    Log::Error(std::string("[Encyclopedia] cannot read ") + kVoicesFile + ": " + error);
    return;
  }
  archerTower = Clips(e, names->archer);
  barrackTower = Clips(e, names->barracks);
  mageTower = Clips(e, names->mage);
  golemTower = Clips(e, names->golem);
}

const std::vector<engine::AudioClipRef>& GuideTowerVoices::GetTowerVoices(int id) const {
  switch (id) {
    case 1: return barrackTower;
    case 2: return mageTower;
    case 3: return golemTower;
    default: return archerTower;
  }
}

engine::AudioClipRef GuideTowerVoices::GetTowerVoice(int id, int level, int branch) const {
  if (level < 0 || level > 3) return nullptr;
  // Level 3 with branch 1 gives entry 4; a list of four clips has no such entry and yields null.
  const size_t entry = level < 3 ? static_cast<size_t>(level) : (branch != 0 ? 4u : 3u);
  const std::vector<engine::AudioClipRef>& clips = GetTowerVoices(id);
  return entry < clips.size() ? clips[entry] : nullptr;
}

}  // namespace Encyclopedia
