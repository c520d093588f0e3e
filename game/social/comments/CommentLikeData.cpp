/*
 * Keeps which comments the player liked and when he may comment again, in a section that is saved
 * and loaded. Loading replaces both saved values but leaves cacheLiked alone, as that belongs to
 * the run.
 */
#include "game/social/comments/CommentLikeData.h"

#include "game/foundation/platform/TimeManager.h"
#include "game/profile/sections/SectionJson.h"

namespace Comment {

CommentLikeData::CommentLikeData() : SectionT(std::string(kKey)) {}

// Strictly after: in the very second of timeCommentFuture the answer is still no.
bool CommentLikeData::CheckCanComment() const { return timeCommentFuture < TimeManager::Instance().NowInSeconds(); }

void CommentLikeData::AddCommentLikeId(const std::string& id) {
  // Once the set is full, further ids are dropped silently.
  if (id.empty() || _liked.size() >= kMaxLiked) return;
  _liked[id] = id;
}

std::int64_t CommentLikeData::GetLikeComment(const std::string& id) const {
  auto found = cacheLiked.find(id);
  return found == cacheLiked.end() ? 0 : found->second;
}

void CommentLikeData::SetCacheLike(const std::string& id, std::int64_t count) {
  if (!id.empty()) cacheLiked[id] = count;
}

void CommentLikeData::InitData() {
  _liked.clear();
  timeCommentFuture = 0;
}

void CommentLikeData::InsertData(const IChildrenData& loaded) {
  const CommentLikeData* stored = Data::As<CommentLikeData>(loaded);
  if (!stored) return;
  _liked.clear();
  // Goes through AddCommentLikeId so that loaded ids obey the same rules: no empty id and at most
  // kMaxLiked entries.
  for (const auto& [id, value] : stored->_liked) AddCommentLikeId(id);
  timeCommentFuture = stored->timeCommentFuture;
}

}  // namespace Comment

template class Data::SectionT<Comment::CommentLikeData>;
