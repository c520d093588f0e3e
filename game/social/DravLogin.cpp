/*
 * Carries out sign-in for the four providers and stores the result in the user-info section. A
 * provider that is already signed in saves and answers at once; otherwise Login parks the caller's
 * function in callback and starts the service. The service's answer then goes through
 * OnAuthenticated or OnResult to AnswerSignIn, which saves first and tells the caller afterwards.
 * An exception while starting goes to AnswerStartFailure instead. The guest has nothing to wait
 * for, so its Login only saves and answers.
 */
#include "game/social/DravLogin.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/platform/GamesService.h"
#include "engine/text/Redact.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/sections/UserInfo.h"
#include "game/social/DravLoginProviders.h"
#include "game/social/FacebookService.h"
#include "game/social/SocialBuild.h"
#include "game/social/SocialManager.h"

namespace {

// "name (id)" with the id masked.
std::string Who(DravLogin& login) { return login.GetUserName() + " (" + engine::RedactSecret(login.GetUserID()) + ")"; }

// Returns what read gives, or fallback if it throws. The caller works out fallback before the
// call, so DeviceName() runs even when the real name is found, and an exception from it isn't
// caught here.
template <class F>
std::string OrFallback(F&& read, const std::string& fallback) {
  try {
    return read();
  } catch (const std::exception& e) {
    Log::Exception(e);
    return fallback;
  }
}

// A sign-in that failed to start answers false, once.
void AnswerStartFailure(const std::exception& e, std::function<void(bool)>& cb, std::function<void(bool)>& pending) {
  Log::Exception(e);
  // The caller's function is in cb until Login moves it into the provider's callback, so the point
  // of the throw decides which of the two holds it.
  std::function<void(bool)> answer = cb ? std::move(cb) : std::move(pending);
  pending = nullptr;
  if (answer) answer(false);
}

// The provider's answer: on success the login is saved; the pending caller is told once.
void AnswerSignIn(DravLogin& login, bool success, std::function<void(bool)>& pending) {
  // Taken out before it is called: a second answer then finds nobody to tell, and a caller that
  // starts a new Login from inside its answer doesn't have the new function wiped.
  std::function<void(bool)> answer = std::move(pending);
  pending = nullptr;
  if (!success) {
    Log::Warning("User Signed Failed");
    if (answer) answer(false);
    return;
  }
  try {
    Log::Info("User signed in successfully: " + Who(login));
    // A failed save counts as a failed sign-in, so the caller hears false even though the service
    // accepted the player.
    login.SaveData();
  } catch (const std::exception& e) {
    Log::Exception(e);
    if (answer) answer(false);
    return;
  }
  // Kept outside the try, so an exception from the caller's own code isn't mistaken for a failed
  // save and answered a second time.
  if (answer) answer(true);
}

}  // namespace

std::string DeviceName() {
  engine::Engine* e = GameEngine::TryGet();
  // Without a running engine the name is empty, so the user names that fall back on it can be
  // empty too.
  return e ? e->app().deviceName : std::string();
}

void DravLogin::SaveData() {
  // When the hub exists its current login is read and this object is not, even if another provider
  // called SaveData. Only without a hub does the object store itself.
  DravLogin& current = SocialManager::Instance ? SocialManager::Instance->Logins() : *this;
  Data::UserInfo& info = Data::BaseUser::Instance().UserInfoData();
  info.token_id = current.GetUserID();
  info.auth_provider = static_cast<int>(current.GetLoginProvider());
  info.google_name = current.GetUserName();
  // Only the games-service provider can give a mail; the other three return an empty text, which
  // is then stored the same way.
  std::string mail = current.GetAccountName();
  Log::Info("[Login] email: " + engine::RedactSecret(mail));
  // If CheckAccountOldName accepts the mail, info.Gmail becomes the old name, otherwise the mail
  // does. This runs before SetAccountName, so the check isn't made against a name just overwritten
  // by this login.
  info.SetAccountOldName(info.CheckAccountOldName(mail) ? info.Gmail : mail);
  info.SetAccountName(mail);
  info.SaveData();
}

// Games service.

bool DravLoginGooglePlayGame::IsAuthenticated() { return client_ && client_->IsSignedIn(); }

std::string DravLoginGooglePlayGame::GetUserID() {
  // Signed out, without a client or after an exception, the id is empty.
  return OrFallback([&] { return IsAuthenticated() ? client_->LocalPlayer().id : std::string(); }, "");
}

std::string DravLoginGooglePlayGame::GetUserName() {
  return OrFallback(
      [&] {
        // The name is read without asking whether the player is signed in; an empty one is
        // replaced by the device's name.
        std::string name = client_ ? client_->LocalPlayer().name : std::string();
        return name.empty() ? DeviceName() : name;
      },
      DeviceName());
}

std::string DravLoginGooglePlayGame::GetAccountName() {
  return OrFallback([&] { return IsAuthenticated() ? client_->LocalPlayer().mail : std::string(); }, "");
}

void DravLoginGooglePlayGame::Login(std::function<void(bool)> cb) {
  Log::Info("[Login] Google start login");
  try {
    if (IsAuthenticated()) {
      Log::Info("[Login] Ignore repeated call to Authenticate().");
      SaveData();
      // Here the caller is answered before Login returns, so it must be ready for that.
      if (cb) cb(true);
      return;
    }
    if (!client_) throw std::runtime_error("no games-service client");
    client_->Initialize(true, SocialBuild::IsTest());
    client_->Activate();
    // Stored before Authenticate, so that an answer given during that call already finds it.
    callback = std::move(cb);
    Lifetime::Watch watch = life_.watch();
    client_->Authenticate([this, watch](bool success) {
      // The answer can come after this provider is gone; the watch is tested before anything of
      // the object is touched.
      if (watch.alive()) OnAuthenticated(success);
    });
  } catch (const std::exception& e) {
    AnswerStartFailure(e, cb, callback);
  }
}

void DravLoginGooglePlayGame::OnAuthenticated(bool success) { AnswerSignIn(*this, success, callback); }

// Game centre.

bool DravLoginGameCenter::IsAuthenticated() { return client_ && client_->IsSignedIn(); }

// Unlike the games-service version, this doesn't ask for a sign-in first, and an exception goes on
// to the caller.
std::string DravLoginGameCenter::GetUserID() { return client_ ? client_->LocalPlayer().id : std::string(); }

std::string DravLoginGameCenter::GetUserName() {
  return OrFallback(
      [&] {
        std::string name = client_ ? client_->LocalPlayer().name : std::string();
        return name.empty() ? DeviceName() : name;
      },
      DeviceName());
}

void DravLoginGameCenter::Login(std::function<void(bool)> cb) {
  try {
    if (IsAuthenticated()) {
      SaveData();
      if (cb) cb(true);
      return;
    }
    if (!client_) throw std::runtime_error("no game-centre client");
    callback = std::move(cb);
    // Same guard as for the games service: a late answer to a destroyed provider is dropped.
    Lifetime::Watch watch = life_.watch();
    client_->Authenticate([this, watch](bool success) {
      if (watch.alive()) OnAuthenticated(success);
    });
  } catch (const std::exception& e) {
    AnswerStartFailure(e, cb, callback);
  }
}

void DravLoginGameCenter::OnAuthenticated(bool success) { AnswerSignIn(*this, success, callback); }

// Social network.

bool DravLoginFacebook::IsAuthenticated() { return facebook_ && facebook_->IsLoggedIn(); }

// FacebookService fills userId when its login is answered, so it is empty until then.
std::string DravLoginFacebook::GetUserID() { return facebook_ ? facebook_->userId : std::string(); }

std::string DravLoginFacebook::GetUserName() {
  return OrFallback(
      [&] {
        // The name comes from the saved user-info section, not from the network.
        const std::string& name = Data::BaseUser::Instance().UserInfoData().name;
        return name.empty() ? DeviceName() : name;
      },
      DeviceName());
}

void DravLoginFacebook::Login(std::function<void(bool)> cb) {
  try {
    if (!facebook_) throw std::runtime_error("no social-network service");
    facebook_->InitFB();
    if (IsAuthenticated()) {
      Log::Info("Ignore repeated call, User signed in successfully: " + Who(*this));
      SaveData();
      if (cb) cb(true);
      return;
    }
    callback = std::move(cb);
    // The service has a single result slot, so this replaces whoever was waiting there. It must be
    // set before AutoLogin, which reports only through that slot.
    facebook_->callback = [this](FBType type, FacebookResultCode code) { OnResult(type, code); };
    facebook_->AutoLogin();
  } catch (const std::exception& e) {
    AnswerStartFailure(e, cb, callback);
  }
}

void DravLoginFacebook::OnResult(FBType, FacebookResultCode code) {
  // Cancelled and Error both count as a failed sign-in.
  AnswerSignIn(*this, code == FacebookResultCode::Success, callback);
}

// Guest.

std::string DravLoginDeviceInfo::GetUserID() { return platform_ ? platform_->LocalPlayer().id : std::string(); }
std::string DravLoginDeviceInfo::GetUserName() { return platform_ ? platform_->LocalPlayer().name : std::string(); }

LoginProvider DravLoginDeviceInfo::GetLoginProvider() {
  GameClient* client = GameClient::Instance;
  // Only the provider number follows the fake user; GetLoginProviderString still says "Guest".
  if (client && client->IsFakeUser()) return static_cast<LoginProvider>(client->GetFakeAuthProvider());
  return LoginProvider::GUEST;
}

void DravLoginDeviceInfo::Login(std::function<void(bool)> cb) {
  try {
    // Saving is the only step that can fail, so false here means the login wasn't stored.
    SaveData();
  } catch (const std::exception& e) {
    Log::Exception(e);
    if (cb) cb(false);
    return;
  }
  if (cb) cb(true);
}
