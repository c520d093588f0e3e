// The map comments' records: one comment as the server sends it, the
// show-more entry kept at the end of the shown list, the list orders, and
// the reader of the server's replies.
//
// Replies come from outside: the reader takes at most kMaxReplyBytes, skips
// (logged) every record without an id, with a time that is not decimal
// digits, negative likes or a text past 500 characters, and never throws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Comment {

enum class SortType { Like = 0, Language = 1, Time = 2, None = 3 };

class CommentItem {
 public:
  static constexpr std::size_t kMaxReplyBytes = std::size_t{256} << 10;
  static constexpr std::size_t kMaxRecords = 200;
  static constexpr int kMaxCharacters = 500;
  static constexpr int kMaxNameCharacters = 64;

  std::string id;
  std::string language;
  std::string time;  // whole seconds since 1970 as decimal digits
  std::int64_t number_likes = 0;
  std::string player_name;
  std::string message;

  virtual ~CommentItem() = default;
  // The time as a number; none when it is not decimal digits.
  std::optional<std::int64_t> Seconds() const;
};

// The show-more entry.
class CommentShowItem final : public CommentItem {};

using CommentItemRef = std::shared_ptr<CommentItem>;

// The get-comment reply: a JSON array of records; none when the body is no
// such array (or too long). Bad records are left out.
std::optional<std::vector<CommentItemRef>> ReadCommentList(std::string_view body);
// The create-comment reply: one record; none when it is unreadable or bad.
CommentItemRef ReadComment(std::string_view body);

// Sorted or filtered as the screen shows a page: Like most first, Time newest
// first (an unreadable time sorts as 0, the oldest; equal keys keep their
// order), Language keeps the player's language only; None leaves it.
void SortList(std::vector<CommentItemRef>& list, SortType kind, std::string_view playerLanguage);

}  // namespace Comment
