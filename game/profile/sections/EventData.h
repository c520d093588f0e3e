// The timed-events section (stored key "game_event_data", member "2" of the
// cloud save). Its records belong to the quests, which register a factory
// for their form (ProfileHooks::events). Until then StoredEventData stands
// in: it carries the stored JSON object unchanged through load, save, backup
// and restore, so no event progress is lost by a build without the quests.
#pragma once

#include <string>

#include "game/profile/sections/IData.h"

namespace Data {

class EventData : public IData {
 public:
  EventData();
  // Clears the seven-day challenge's quest progress for the new day.
  virtual void ResetSevenDayQuest() {}
};

class StoredEventData final : public EventData {
 public:
  // The stored object, as it was stored.
  const std::string& Text() const { return text_; }

  void InitData() override { text_ = "{}"; }
  void InsertData(const IChildrenData& data) override;
  std::string ToJsonText() const override { return text_; }
  // Any JSON object is kept as it is; anything else is an error.
  std::unique_ptr<IData> ParseCopy(std::string_view text, std::string& error) const override;

 private:
  std::string text_ = "{}";
};

}  // namespace Data
