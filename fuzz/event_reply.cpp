// The "event/get" reply: any text is either refused whole (no events kept)
// or read into bounded, complete records.
#include <cstdlib>
#include <string_view>

#include "FuzzInput.h"
#include "game/quests/events/EventReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const GameEvent::EventReply reply = GameEvent::ReadEventReply(text);
  if (!reply.readable && !reply.events.empty()) std::abort();
  if (reply.events.size() > GameEvent::kMaxEvents) std::abort();
  for (const auto& event : reply.events)
    if (event.id.size() > GameEvent::kMaxEventIdLength) std::abort();
  return 0;
}
