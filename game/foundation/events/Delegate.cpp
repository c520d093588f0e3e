/*
 * Turns names into comparable method ids by storing an interned MessageId in the id's bytes, and
 * words the warning for dropped listeners.
 */
#include "game/foundation/events/Delegate.h"

#include "engine/core/Message.h"
#include "game/foundation/Log.h"

// Named and name move the id with memcpy, which is only valid for such types.
static_assert(std::is_trivially_copyable_v<engine::MessageId>);

MethodId MethodId::Named(std::string_view name) {
  MethodId id(Kind::Named);
  engine::MessageId interned(name);
  // Bytes past the id stay zero, so comparing whole arrays works.
  std::memcpy(id.bytes_.data(), &interned, sizeof(interned));
  return id;
}

std::string_view MethodId::name() const {
  if (kind_ != Kind::Named) return {};
  engine::MessageId interned;
  std::memcpy(&interned, bytes_.data(), sizeof(interned));
  return interned.name();
}

void LogDroppedListener(std::string_view method) {
  std::string text = "[Event] A listener was never removed and its component is destroyed; it is dropped";
  if (!method.empty()) text += " (" + std::string(method) + ")";
  Log::Warning(text);
}
