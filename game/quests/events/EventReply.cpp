/*
 * Checks run from cheap to costly: byte size, JSON syntax, null, array, element count, then each
 * record in turn. The first failure goes through Refuse and ends the read. readable turns true
 * only at the null exit and after the last record, so the caller can rely on that one flag.
 */
#include "game/quests/events/EventReply.h"

#include "engine/json/Json.h"

namespace GameEvent {

namespace {

// Clears the records gathered before the failure, so a fault in the third element leaves no trace
// of the first two.
bool Refuse(EventReply& reply, std::string why) {
  reply.readable = false;
  reply.events.clear();
  reply.error = std::move(why);
  return false;
}

}  // namespace

EventReply ReadEventReply(std::string_view text) {
  EventReply reply;
  if (text.size() > kMaxEventReplyBytes) {
    Refuse(reply, "reply of " + std::to_string(text.size()) + " bytes");
    return reply;
  }
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) {
    Refuse(reply, error);
    return reply;
  }
  // Null gives readable without hasList, while an empty array reaches the end and gives hasList
  // with no events.
  if (json->is_null()) {
    reply.readable = true;
    return reply;
  }
  if (!json->is_array()) {
    Refuse(reply, "expected an array of events");
    return reply;
  }
  if (json->size() > kMaxEvents) {
    Refuse(reply, std::to_string(json->size()) + " events");
    return reply;
  }
  for (size_t i = 0; i < json->size(); ++i) {
    const engine::Json& element = (*json)[i];
    const std::string at = "event " + std::to_string(i) + ": ";
    if (!element.is_object()) {
      Refuse(reply, at + "not an object");
      return reply;
    }
    // Tested by name before the conversion, so the error tells which member of which element is
    // absent.
    for (const char* member : {"0", "1", "4", "5"}) {
      if (!element.contains(member)) {
        Refuse(reply, at + "member \"" + member + "\" missing");
        return reply;
      }
    }
    std::optional<EventDataParse> event = engine::FromJson<EventDataParse>(element, error);
    if (!event) {
      Refuse(reply, at + error);
      return reply;
    }
    if (event->id.size() > kMaxEventIdLength) {
      Refuse(reply, at + "id of " + std::to_string(event->id.size()) + " characters");
      return reply;
    }
    reply.events.push_back(std::move(*event));
  }
  reply.readable = true;
  reply.hasList = true;
  return reply;
}

}  // namespace GameEvent
