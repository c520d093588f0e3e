/*
 * Turns the server's replies into comment records and puts lists of them in order. Both readers go
 * through Parse, which bounds the size and reports broken JSON, and then ReadRecord, which checks
 * one record member by member. A bad body gives no list at all, while a bad record only loses
 * itself. SortList works on the same shared records, so it moves or drops pointers and never
 * changes a record.
 */
#include "game/social/comments/CommentItem.h"

#include <algorithm>

#include "engine/json/Json.h"
#include "engine/text/Parse.h"
#include "engine/ui/Text.h"
#include "game/foundation/Log.h"

namespace Comment {

namespace {

// The limit of 18 digits keeps the value inside a signed 64-bit number: eighteen nines are just
// under 10^18, while the type reaches about 9.2 * 10^18.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// A text member, or none when it is present with another type.
bool TakeText(const engine::Json& record, const char* name, std::string& out) {
  auto found = record.find(name);
  // A missing or null member counts as success and leaves out untouched, so the caller decides
  // whether empty is allowed: an empty language passes, an empty id is refused afterwards.
  if (found == record.end() || found->is_null()) return true;
  if (!found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

// The record, or null with the reason logged.
CommentItemRef ReadRecord(const engine::Json& record) {
  auto refuse = [](std::string_view why) -> CommentItemRef {
    Log::Warning("[Comment] Record left out: " + std::string(why));
    return nullptr;
  };
  if (!record.is_object()) return refuse("not an object");
  auto item = std::make_shared<CommentItem>();
  // The id may come as a number too; it is kept as its decimal text.
  if (auto id = record.find("0"); id != record.end() && id->is_number_integer()) {
    item->id = std::to_string(id->get<std::int64_t>());
  } else if (!TakeText(record, "0", item->id)) {
    return refuse("id mistyped");
  }
  // This size and the language's are counted in bytes, while the name and the message are counted
  // in characters.
  if (item->id.empty() || item->id.size() > 64) return refuse("no id");
  if (!TakeText(record, "1", item->language) || item->language.size() > 16) return refuse("language unreadable");
  // A negative number is not unsigned, so it falls through to TakeText and is refused there as
  // mistyped. A missing time passes TakeText as empty and is refused by the digit check below.
  if (auto time = record.find("2"); time != record.end() && time->is_number_unsigned()) {
    item->time = std::to_string(time->get<std::uint64_t>());
  } else if (!TakeText(record, "2", item->time)) {
    return refuse("time mistyped");
  }
  if (!AllDigits(item->time)) return refuse("time not digits");
  auto likes = record.find("3");
  if (likes != record.end() && !likes->is_null()) {
    if (!likes->is_number_integer()) return refuse("likes mistyped");
    item->number_likes = likes->get<std::int64_t>();
    if (item->number_likes < 0) return refuse("negative likes");
  }
  if (!TakeText(record, "4", item->player_name) ||
      engine::Utf8Length(item->player_name) > static_cast<std::size_t>(CommentItem::kMaxNameCharacters))
    return refuse("name unreadable");
  if (!TakeText(record, "5", item->message) ||
      engine::Utf8Length(item->message) > static_cast<std::size_t>(CommentItem::kMaxCharacters))
    return refuse("text unreadable or past 500 characters");
  return item;
}

std::optional<engine::Json> Parse(std::string_view body, std::string_view what) {
  // Checked before parsing, so an oversized body costs no parsing work.
  if (body.size() > CommentItem::kMaxReplyBytes) {
    Log::Error("[Comment] " + std::string(what) + " reply too long: " + std::to_string(body.size()) + " bytes");
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::Json> parsed = engine::ParseJson(body, error);
  if (!parsed) Log::Error("[Comment] " + std::string(what) + " reply unreadable: " + error);
  return parsed;
}

}  // namespace

std::optional<std::int64_t> CommentItem::Seconds() const {
  // Checked again here because time is a public member and may have been changed since it was
  // read.
  if (!AllDigits(time)) return std::nullopt;
  return engine::ParseInt64(time);
}

std::optional<std::vector<CommentItemRef>> ReadCommentList(std::string_view body) {
  std::optional<engine::Json> parsed = Parse(body, "Comment list");
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    Log::Error("[Comment] Comment list reply is not a list");
    return std::nullopt;
  }
  std::vector<CommentItemRef> list;
  for (const engine::Json& record : *parsed) {
    // Counts accepted records only, and is tested before the next one is read. Exactly 200 good
    // records therefore pass without the warning; anything following them triggers it.
    if (list.size() >= CommentItem::kMaxRecords) {
      Log::Warning("[Comment] Comment list cut at " + std::to_string(CommentItem::kMaxRecords) + " records");
      break;
    }
    if (CommentItemRef item = ReadRecord(record)) list.push_back(std::move(item));
  }
  return list;
}

CommentItemRef ReadComment(std::string_view body) {
  std::optional<engine::Json> parsed = Parse(body, "New comment");
  return parsed ? ReadRecord(*parsed) : nullptr;
}

void SortList(std::vector<CommentItemRef>& list, SortType kind, std::string_view playerLanguage) {
  switch (kind) {
    case SortType::Like:
      std::stable_sort(list.begin(), list.end(), [](const CommentItemRef& a, const CommentItemRef& b) {
        return a->number_likes > b->number_likes;
      });
      return;
    case SortType::Time: {
      // Each key read once; an unreadable one is logged and sorts as the oldest.
      std::vector<std::pair<std::int64_t, CommentItemRef>> keyed;
      keyed.reserve(list.size());
      for (CommentItemRef& item : list) {
        // The key is read and any error logged before the record is moved away, since the move
        // leaves item null.
        std::optional<std::int64_t> seconds = item->Seconds();
        if (!seconds) Log::Error("[Sort] Sort by time error: \"" + item->time + "\" of comment " + item->id);
        keyed.emplace_back(seconds.value_or(0), std::move(item));
      }
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      // Every record was moved out of list above, so each slot is filled again in the new order;
      // the size stays the same.
      for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
      return;
    }
    case SortType::Language:
      // This order shortens the list, so a caller that needs the other languages later must pass a
      // copy.
      std::erase_if(list, [playerLanguage](const CommentItemRef& item) { return item->language != playerLanguage; });
      return;
    case SortType::None:
      return;
  }
}

}  // namespace Comment
