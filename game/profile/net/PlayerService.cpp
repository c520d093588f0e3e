/*
 * Forwards the player's details to the game client and reduces the reply to its code.
 */
#include "game/profile/net/PlayerService.h"

#include "game/foundation/Log.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/UserInfo.h"

void PlayerService::UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                                   std::function<void(int code)> callback, bool isShowLoading) {
  // Without a client the callback runs before this call returns, with the same 500 that a request
  // without a reply gives.
  if (GameClient::Instance == nullptr) {
    Log::Error("[Player] No game client");
    if (callback) callback(500);
    return;
  }
  ReplyCallback onReply;
  // An empty callback is not wrapped, since calling it inside the lambda would throw.
  if (callback) onReply = [callback = std::move(callback)](const std::string&, int code) { callback(code); };
  GameClient::Instance->playerClient().UpdateUserInfo(name, country, language, std::move(onReply), isShowLoading);
}

void PlayerService::UpdateUserInfoFromLanguage(const std::string& code, bool isShowLoading) {
  Data::UserInfo& user = Data::BaseUser::Instance().UserInfoData();
  if (user.name.empty() || user.country.empty() || user.language.empty() || user.token_id.empty()) return;
  if (code == user.language || code.size() != 2) return;
  // Stored first and sent without a callback, so the local choice stands whatever the server
  // answers.
  user.language = code;
  user.SaveData();
  UpdateUserInfo(user.name, user.country, code, {}, isShowLoading);
}
