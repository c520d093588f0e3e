/*
 * Sends the map comment requests through the game client's social client and hands each reply to
 * the caller's callback as records, a status code or both. The callback moves into the reply
 * handler, and an empty one is skipped. The like record kept here is separate from those requests:
 * it is created on demand and filled from its stored text by LoadData.
 */
#include "game/social/comments/CommentLikeService.h"

#include "game/foundation/Log.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"

namespace Comment {

namespace {

constexpr int kNoReply = 500;
constexpr int kOk = 200;

}  // namespace

CommentLikeData& CommentLikeService::Data() {
  if (!data_) data_ = std::make_unique<CommentLikeData>();
  return *data_;
}

void CommentLikeService::LoadData() {
  if (loaded_) return;
  CommentLikeData& data = Data();
  const std::string text = data.LoadData();
  // An empty text leaves loaded_ false, so a later call reads the store again.
  if (text.empty()) return;
  std::string error;
  // The text is parsed into a separate copy, so a failed parse never reaches the record in use.
  std::unique_ptr<Data::IData> copy = data.ParseCopy(text, error);
  if (!copy) {
    Log::Error("[Comment] Stored like record unreadable, kept as it was: " + error);
    return;
  }
  data.InsertData(*copy);
  loaded_ = true;
}

void CommentLikeService::GetComment(int gameMode, int mapId, const std::string& language, int offset,
                                    ListCallback callback) {
  if (!GameClient::Instance) {
    if (callback) callback(std::nullopt);
    return;
  }
  GameClient::Instance->socialClient().GetComment(
      gameMode, mapId, language, offset,
      [callback = std::move(callback)](const std::string& text, int code) {
        if (!callback) return;
        // A failed request gives nullopt, so the caller can tell it from a list that was read.
        if (code != kOk) {
          Log::Warning("[Comment] Get comment failed: " + std::to_string(code));
          return callback(std::nullopt);
        }
        callback(ReadCommentList(text));
      },
      true);
}

void CommentLikeService::CreateComment(int gameMode, int mapId, const std::string& language,
                                       const std::string& message, CreateCallback callback) {
  if (!GameClient::Instance) {
    if (callback) callback(nullptr, kNoReply);
    return;
  }
  GameClient::Instance->socialClient().CreateComment(
      gameMode, mapId, language, message,
      [callback = std::move(callback)](const std::string& text, int code) {
        if (!callback) return;
        // The text is read only on 200; a reply of 403, say, gives a null record together with
        // 403.
        callback(code == kOk ? ReadComment(text) : nullptr, code);
      },
      true);
}

void CommentLikeService::LikeComment(const std::string& commentId, bool isShowLoading, LikeCallback callback) {
  if (!GameClient::Instance) {
    if (callback) callback(kNoReply);
    return;
  }
  GameClient::Instance->socialClient().LikeComment(
      commentId,
      [callback = std::move(callback)](const std::string&, int code) {
        if (callback) callback(code);
      },
      isShowLoading);
}

}  // namespace Comment
