/*
 * Parses a gift-code search reply in one pass, checking its size before parsing and each element
 * before copying its code; the first failed check discards the codes gathered so far and returns
 * only an error.
 */
#include "game/quests/events/pages/GiftCodeSearch.h"

#include "engine/json/Json.h"

namespace GameEvent {

namespace {

// Leaves readable at its default of false, which is how callers tell a refusal from a reply
// without codes.
GiftCodeSearchReply Refused(std::string why) {
  GiftCodeSearchReply reply;
  reply.error = std::move(why);
  return reply;
}

}  // namespace

GiftCodeSearchReply ReadGiftCodeSearchReply(std::string_view text) {
  if (text.size() > kMaxGiftCodeReplyBytes) return Refused("reply of " + std::to_string(text.size()) + " bytes");
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) return Refused(error);
  if (!json->is_array()) return Refused("expected an array of codes");
  if (json->size() > kMaxGiftCodes) return Refused(std::to_string(json->size()) + " codes");
  GiftCodeSearchReply reply;
  for (size_t i = 0; i < json->size(); ++i) {
    const engine::Json& element = (*json)[i];
    const std::string at = "code " + std::to_string(i) + ": ";
    if (!element.is_object()) return Refused(at + "not an object");
    auto found = element.find("code");
    // Skipped elements still count in i, so an error's number is the position in the array.
    if (found == element.end() || found->is_null()) continue;
    if (!found->is_string()) return Refused(at + "not text");
    const std::string& code = found->get_ref<const std::string&>();
    if (code.size() > kMaxGiftCodeLength) return Refused(at + std::to_string(code.size()) + " characters");
    if (!code.empty()) reply.codes.push_back({code});
  }
  // Reached only after the whole array passed, so an empty array is readable too.
  reply.readable = true;
  return reply;
}

}  // namespace GameEvent
