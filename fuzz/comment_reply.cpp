// The map comments' replies: any text gives no list, or a bounded list of
// complete records (an id, a time of digits, likes not negative, texts of at
// most 500 characters), which every order sorts without fault.
#include <cstdlib>
#include <string_view>

#include "FuzzInput.h"
#include "engine/ui/Text.h"
#include "game/social/comments/CommentItem.h"

namespace {

void Check(const Comment::CommentItem& r) {
  if (r.id.empty() || !r.Seconds() || r.number_likes < 0) std::abort();
  if (engine::Utf8Length(r.message) > static_cast<size_t>(Comment::CommentItem::kMaxCharacters)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (Comment::CommentItemRef one = Comment::ReadComment(text)) Check(*one);
  auto list = Comment::ReadCommentList(text);
  if (!list) return 0;
  if (list->size() > Comment::CommentItem::kMaxRecords) std::abort();
  for (const auto& r : *list) Check(*r);
  for (Comment::SortType kind : {Comment::SortType::Like, Comment::SortType::Time, Comment::SortType::Language}) {
    std::vector<Comment::CommentItemRef> sorted = *list;
    Comment::SortList(sorted, kind, "en");
    if (kind == Comment::SortType::Time)
      for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i - 1]->Seconds() < sorted[i]->Seconds()) std::abort();
  }
  return 0;
}
