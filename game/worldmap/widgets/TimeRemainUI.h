// A countdown label: counts down once a second of game time (so it stands
// still while the battle or the game is paused) and shows the time left as
// hours, minutes and seconds, or with days and localised units. The count
// runs on below zero, showing zero, until it is stopped. Used by the trial
// screen, the world map's invest and champion-offer buttons, the rune
// chest's free timer and the event tabs.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

enum class TimeRemainFormatType { HHMMSS = 0, DDHHMMSS = 1 };

class TimeRemainUI final : public engine::ComponentT<TimeRemainUI> {
 public:
  engine::Handle<engine::Text> TimeLb;  // may be absent
  std::int64_t timeRemain = 0;
  TimeRemainFormatType formatType = TimeRemainFormatType::HHMMSS;

  // Shows the label and counts down from `seconds`: the first tick (at the
  // scheduler's next frame) shows `seconds`, then one second less each
  // second. Starting again replaces the running count.
  void SetTimeRemain(std::int64_t seconds, TimeRemainFormatType format);
  // Cancels every pending callback of this label.
  void StopUpdateTimeRemain();
  // Writes the label without touching the count.
  void SetText(std::string_view text);
  // One second of the count.
  void UpdateTimeRemain();
  void OnDestroy() override { StopUpdateTimeRemain(); }
  void VisitFields(engine::FieldVisitor& visitor) override;
};
