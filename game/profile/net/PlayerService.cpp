#include "game/profile/net/PlayerService.h"

#include "game/foundation/Log.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/NetHooks.h"

void PlayerService::UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                                   std::function<void(int code)> callback, bool isShowLoading) {
  if (GameClient::Instance == nullptr) {
    Log::Error("[Player] No game client");
    if (callback) callback(500);
    return;
  }
  ReplyCallback onReply;
  if (callback) onReply = [callback = std::move(callback)](const std::string&, int code) { callback(code); };
  GameClient::Instance->playerClient().UpdateUserInfo(name, country, language, std::move(onReply), isShowLoading);
}

void PlayerService::UpdateUserInfoFromLanguage(const std::string& code, bool isShowLoading) {
  INetProfile* profile = NetHooks::profile;
  if (profile == nullptr || code.size() != 2) return;
  const std::string name = profile->UserName();
  const std::string country = profile->UserCountry();
  const std::string language = profile->UserLanguage();
  if (name.empty() || country.empty() || language.empty() || profile->TokenId().empty()) return;
  if (code == language) return;
  profile->SetUserLanguage(code);
  UpdateUserInfo(name, country, code, {}, isShowLoading);
}
