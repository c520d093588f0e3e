// The map comments' requests through the game server client, their replies
// read into records, and the player's like record for the whole run.
// Replies arrive later on the main thread; a caller that may be gone by then
// guards its callback. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/social/comments/CommentItem.h"
#include "game/social/comments/CommentLikeData.h"

namespace Comment {

class CommentLikeService final : public Singleton<CommentLikeService> {
 public:
  using ListCallback = std::function<void(std::optional<std::vector<CommentItemRef>>)>;
  using CreateCallback = std::function<void(CommentItemRef, int code)>;
  using LikeCallback = std::function<void(int code)>;

  // The like record, created empty on first use.
  CommentLikeData& Data();
  // Reads the stored record until one read succeeds in this run; an
  // unreadable text is logged and leaves the record as it is.
  void LoadData();
  bool SaveData() { return Data().SaveData(); }

  // Without a server client each answers at once as a failed request (500).
  void GetComment(int gameMode, int mapId, const std::string& language, int offset, ListCallback callback);
  void CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                     CreateCallback callback);
  void LikeComment(const std::string& commentId, bool isShowLoading, LikeCallback callback);

 private:
  friend class Singleton<CommentLikeService>;
  CommentLikeService() = default;
  std::unique_ptr<CommentLikeData> data_;
  bool loaded_ = false;
};

}  // namespace Comment
