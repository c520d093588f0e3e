/*
 * Carries the events section as raw text: parsing only checks that the text is a JSON object, and
 * the original string is kept.
 */
#include "game/profile/sections/EventData.h"

#include "engine/json/Json.h"
#include "game/config/names/GameConstants.h"

namespace Data {

EventData::EventData() : IData(std::string(PlayerPrefsConstants::EVENT_DATA)) {}

void StoredEventData::InsertData(const IChildrenData& data) {
  if (const StoredEventData* stored = As<StoredEventData>(data)) text_ = stored->text_;
}

std::unique_ptr<IData> StoredEventData::ParseCopy(std::string_view text, std::string& error) const {
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) return nullptr;
  if (!json->is_object()) {
    error = "expected an object";
    return nullptr;
  }
  // Copies the input text instead of writing the parsed value back out, so formatting and unknown
  // members survive.
  auto copy = std::make_unique<StoredEventData>();
  copy->text_ = std::string(text);
  return copy;
}

}  // namespace Data
