// The player's map-comment record, stored under its own key
// "comment_like_data": the comments he liked ("l", a set kept as id -> id)
// and the earliest time of his next comment ("t", seconds since 1970). The
// like counts he last saw confirmed are kept for this run only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/profile/sections/IData.h"

namespace Comment {

class CommentLikeData final : public Data::SectionT<CommentLikeData> {
 public:
  static constexpr std::string_view kKey = "comment_like_data";
  static constexpr std::size_t kMaxLiked = 10000;

  CommentLikeData();

  std::map<std::string, std::string> _liked;
  std::int64_t timeCommentFuture = 0;
  std::map<std::string, std::int64_t> cacheLiked;  // not saved

  // Now (the synced clock) is after the next-comment time.
  bool CheckCanComment() const;
  void SetTimeCommentFuture(std::int64_t seconds) { timeCommentFuture = seconds; }
  bool CheckLikedFromId(const std::string& id) const { return _liked.count(id) > 0; }
  void AddCommentLikeId(const std::string& id);
  // A refused like given back.
  void RemoveCommentLikeId(const std::string& id) { _liked.erase(id); }
  std::int64_t GetLikeComment(const std::string& id) const;
  void SetCacheLike(const std::string& id, std::int64_t count);
  int GetCount() const { return static_cast<int>(_liked.size()); }

  void InitData() override;
  void InsertData(const IChildrenData& loaded) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("l", _liked);
    f.Field("t", timeCommentFuture);
  }
};

}  // namespace Comment
