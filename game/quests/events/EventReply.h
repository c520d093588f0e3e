// The "event/get" reply read and checked whole before anything is applied:
// a JSON array (or null, meaning no list) of event records whose members
// "0" id, "1" kind, "4" start and "5" end are present and of their types
// (64-bit times), ids and the array bounded. Anything else is refused as a
// whole, so a bad reply never half applies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/quests/events/EventDataParse.h"

namespace GameEvent {

struct EventReply {
  bool readable = false;  // false: `error` says why, nothing may be applied
  bool hasList = false;   // false for a JSON null
  std::vector<EventDataParse> events;
  std::string error;
};

inline constexpr std::size_t kMaxEventReplyBytes = 256 * 1024;
inline constexpr std::size_t kMaxEvents = 64;
inline constexpr std::size_t kMaxEventIdLength = 128;

EventReply ReadEventReply(std::string_view text);

}  // namespace GameEvent
