// The platform login behind the social hub: whether the player is signed in,
// sign-in, and the player's id (the token the game servers know the player
// by), name, account mail and provider. Four providers; the hub makes the
// games-service one. A successful sign-in stores the login in the user-info
// section (SaveData). Main thread; sign-in answers come later.
#pragma once

#include <functional>
#include <string>

#include "game/social/LoginProvider.h"

class DravLogin {
 public:
  virtual ~DravLogin() = default;
  virtual bool IsAuthenticated() = 0;
  virtual void Login(std::function<void(bool)> callback) = 0;
  virtual std::string GetUserID() = 0;
  virtual std::string GetUserName() = 0;
  virtual std::string GetAccountName() = 0;
  virtual LoginProvider GetLoginProvider() = 0;
  virtual std::string GetLoginProviderString() = 0;

  // Stores the hub's current login in the user-info section and saves it.
  void SaveData();
};
