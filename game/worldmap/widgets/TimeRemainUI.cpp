/*
 * Runs a countdown through the shared scheduler: SetTimeRemain stores the count and registers a
 * one-second tick, and each tick lowers the count and redraws the label until the callback is
 * cancelled.
 */
#include "game/worldmap/widgets/TimeRemainUI.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/text/LocalizeUtils.h"

void TimeRemainUI::SetTimeRemain(std::int64_t seconds, TimeRemainFormatType format) {
  if (TimeLb) TimeLb->gameObject().SetActive(true);
  // One extra second, because the tick subtracts before it draws: 90 is stored as 91 and first
  // shown as 90.
  timeRemain = seconds + 1;
  formatType = format;
  // A first delay of 0 runs at the scheduler's next frame, then every second.
  Invoke::InvokeCallbackUtils::EnsureInstance().InvokeRepeating(this, &TimeRemainUI::UpdateTimeRemain, 0, 1);
}

void TimeRemainUI::StopUpdateTimeRemain() {
  // Uses the existing scheduler rather than EnsureInstance, so stopping or destroying a label
  // never creates one.
  if (Invoke::InvokeCallbackUtils::Instance) Invoke::InvokeCallbackUtils::Instance->CancelInvoke(this);
}

// While a count is running, its next tick overwrites this text.
void TimeRemainUI::SetText(std::string_view text) {
  if (TimeLb) TimeLb->SetText(text);
}

void TimeRemainUI::UpdateTimeRemain() {
  // The count moves even without a label. At -3 the label shows 0; above 16,777,216 the float can
  // round, so 16,777,217 shows as 16,777,216.
  --timeRemain;
  if (!TimeLb) return;
  // Through a float, as the label always showed it.
  const auto shown = static_cast<std::int64_t>(static_cast<float>(std::max<std::int64_t>(0, timeRemain)));
  switch (formatType) {
    case TimeRemainFormatType::HHMMSS: TimeLb->SetText(TimeManager::FormatSecondsToHHMMSS(shown)); break;
    case TimeRemainFormatType::DDHHMMSS:
      TimeLb->SetText(TimeManager::FormatSecondsToDDHHMMSS(
          shown, LocalizeUtils::GetText("default/format_day"), LocalizeUtils::GetText("default/format_hour"),
          LocalizeUtils::GetText("default/format_minutes"), LocalizeUtils::GetText("default/format_seconds")));
      break;
  }
}

void TimeRemainUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("TimeLb", TimeLb);
  visitor.Field("formatType", formatType);
}
