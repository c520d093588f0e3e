// The server's record of one timed event, as "event/get" sends it (members
// named by digits, times in seconds since 1970), and the kinds of event.
#pragma once

#include <cstdint>
#include <string>

namespace GameEvent {

enum class EventType { TRIPLE_EVENT = 0, CHALLENGE_SEVEN_DAY = 1, ONLINE = 2, ACTIVITY_GIFT = 3, NONE = 4 };

// One element of the "event/get" reply.
struct EventDataParse {
  std::string id;
  int event_type = 0;
  std::string event_name;
  std::string event_data;
  std::int64_t event_start = 0;
  std::int64_t event_end = 0;

  std::string ToString() const;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", id);
    f.Field("1", event_type);
    f.Field("2", event_name);
    f.Field("3", event_data);
    f.Field("4", event_start);
    f.Field("5", event_end);
  }
};

}  // namespace GameEvent
