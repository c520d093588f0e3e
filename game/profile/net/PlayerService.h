// Sends the player's name, country and language to the game server.
#pragma once

#include <functional>
#include <string>

#include "game/foundation/Singleton.h"

class PlayerService : public Singleton<PlayerService> {
 public:
  // Passes only the reply code on.
  void UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                      std::function<void(int code)> callback, bool isShowLoading);
  // After a language choice: stores the two-letter code in the user-info
  // section and sends it, unless name, country, language or login id are
  // empty, or the code is the stored one or not two characters.
  void UpdateUserInfoFromLanguage(const std::string& code, bool isShowLoading);

 private:
  friend class Singleton<PlayerService>;
  PlayerService() = default;
};
