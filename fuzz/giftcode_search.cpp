// The gift-code search reply: any text is either refused whole or read into
// bounded codes, none of them empty.
#include <cstdlib>
#include <string_view>

#include "FuzzInput.h"
#include "game/quests/events/pages/GiftCodeSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const GameEvent::GiftCodeSearchReply reply = GameEvent::ReadGiftCodeSearchReply(text);
  if (!reply.readable && !reply.codes.empty()) std::abort();
  if (reply.readable != reply.error.empty()) std::abort();
  if (reply.codes.size() > GameEvent::kMaxGiftCodes) std::abort();
  for (const auto& code : reply.codes)
    if (code.code.empty() || code.code.size() > GameEvent::kMaxGiftCodeLength) std::abort();
  return 0;
}
