/*
 * Runs each social-network action as a chain of client answers, with three slots holding what
 * comes next. callback holds the caller waiting for a result, finishInit a login waiting for
 * initialisation, and finishLogin an action waiting for the login. A share started logged out on a
 * fresh client thus goes through AutoLogin, InitFB, OnInitFBComplete, AutoLogin again,
 * LoginCallback and back to ShareFB. There is one slot of each kind, so a new action replaces the
 * caller before it. App events stand apart from this and need no login.
 */
#include "game/social/FacebookService.h"

#include <exception>

#include "engine/platform/SocialNetwork.h"
#include "engine/text/Redact.h"
#include "game/foundation/Log.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/social/SocialUtils.h"

FacebookService::FacebookService(engine::SocialNetworkClient* client) : client_(client) {}

// A missing client counts as logged out, so code that has passed this test can use client_ without
// checking it again.
bool FacebookService::IsLoggedIn() const { return client_ && client_->IsLoggedIn(); }

void FacebookService::InitFB() {
  if (!client_) {
    Log::Error("[FACEBOOK] No social-network client");
    return;
  }
  // finishInit isn't run on this path; AutoLogin fills it only while the client is not yet
  // initialised.
  if (client_->IsInitialized()) {
    client_->ActivateApp();
    client_->UseNativeShareDialog();
    return;
  }
  Lifetime::Watch watch = life_.watch();
  client_->Init([this, watch] {
    if (watch.alive()) OnInitFBComplete();
  });
}

void FacebookService::OnInitFBComplete() {
  client_->ActivateApp();
  client_->UseNativeShareDialog();
  // Emptied before the call, because the AutoLogin run from here may park itself again, and
  // clearing afterwards would wipe that.
  std::function<void(FacebookCallback)> pending = std::move(finishInit);
  finishInit = nullptr;
  if (pending) pending(callback);
}

// The argument is not read: the result goes to whatever callback holds, so callers set that first,
// as Login does.
void FacebookService::AutoLogin(FacebookCallback) {
  if (!client_) return;
  if (!client_->IsInitialized()) {
    // Parked before InitFB, so an initialisation that completes at once already finds it.
    finishInit = [this](FacebookCallback cb) { AutoLogin(cb); };
    InitFB();
    return;
  }
  Lifetime::Watch watch = life_.watch();
  client_->LogInWithReadPermissions(FACEBOOK_PERMISSION, [this, watch](const engine::LoginAnswer& answer) {
    if (watch.alive()) LoginCallback(answer);
  });
}

void FacebookService::Login(FacebookCallback cb) {
  callback = std::move(cb);
  AutoLogin();
}

void FacebookService::LoginCallback(const engine::LoginAnswer&) {
  // The client's own state decides, not the answer passed in, so a cancelled and a failed login
  // both end as Error.
  bool loggedIn = IsLoggedIn();
  if (loggedIn) {
    std::optional<engine::AccessToken> token = client_->CurrentAccessToken();
    // Set before any caller is told, because DravLoginFacebook reads userId to save the login
    // while it handles the result.
    userId = token ? token->userId : std::string();
    if (token) {
      for (const std::string& permission : token->permissions) Log::Info(permission);
    }
    std::function<void(FacebookCallback)> pending = std::move(finishLogin);
    finishLogin = nullptr;
    // The parked action starts before the login is reported, but the client normally answers it
    // later: the caller hears (LOGIN, Success), then for example (SHARE, Cancelled). callback is
    // left in place below because that action still needs it.
    if (pending) pending(callback);
    // The user id is what the game servers know the player by: never in the clear.
    Log::Info("[FACEBOOK] Logged In successfully: " + engine::RedactSecret(userId));
  } else {
    Log::Info("[FACEBOOK] User cancelled login");
  }
  if (callback) callback(FBType::LOGIN, loggedIn ? FacebookResultCode::Success : FacebookResultCode::Error);
}

void FacebookService::Logout(FacebookCallback cb) {
  if (client_) client_->LogOut();
  if (!cb) return;
  // cb is called directly and the shared slot emptied afterwards. With no cb, the slot keeps the
  // caller it has.
  cb(FBType::LOGOUT, FacebookResultCode::Success);
  callback = nullptr;
}

void FacebookService::Report(FBType type, FacebookResultCode code) {
  // The slot is emptied before the call, so a caller that starts its next action from inside the
  // result keeps the callback it has just set.
  FacebookCallback cb = std::move(callback);
  callback = nullptr;
  if (cb) cb(type, code);
}

void FacebookService::LikeFB(FacebookCallback cb) {
  callback = std::move(cb);
  // Success only means the request was accepted: it is reported before the page opens, and what
  // the player does there isn't known. JoinGroupFB works the same way.
  Report(FBType::LIKE, FacebookResultCode::Success);
  SocialUtils::OpenFacebookFanpage();
}

void FacebookService::JoinGroupFB(FacebookCallback cb) {
  callback = std::move(cb);
  Report(FBType::JOIN, FacebookResultCode::Success);
  SocialUtils::OpenFacebookGroup();
}

void FacebookService::ShareFB(FacebookCallback cb) {
  callback = std::move(cb);
  if (!IsLoggedIn()) {
    // After the login ShareFB is entered again with the same caller, passes the test above and
    // shares. InviteFB waits in the same way.
    finishLogin = [this](FacebookCallback next) { ShareFB(next); };
    AutoLogin();
    return;
  }
  Lifetime::Watch watch = life_.watch();
  client_->ShareLink(SocialUtils::SHARE_LINK(), "", "", [this, watch](const std::optional<engine::ShareAnswer>& a) {
    if (watch.alive()) ShareCallback(a);
  });
}

void FacebookService::ShareCallback(const std::optional<engine::ShareAnswer>& answer) {
  FacebookResultCode result = FacebookResultCode::Error;
  // An error outranks a cancel: an answer carrying both is reported as Error, as is a missing
  // answer.
  if (answer && answer->error.empty()) {
    result = answer->cancelled ? FacebookResultCode::Cancelled : FacebookResultCode::Success;
    Log::Info(answer->cancelled ? "share cancelled" : "share success");
  } else if (answer) {
    Log::Info("share error: " + answer->error);
  }
  Report(FBType::SHARE, result);
}

void FacebookService::InviteFB(FacebookCallback cb) {
  callback = std::move(cb);
  if (!IsLoggedIn()) {
    finishLogin = [this](FacebookCallback next) { InviteFB(next); };
    AutoLogin();
    return;
  }
  Lifetime::Watch watch = life_.watch();
  client_->AppRequest(LocalizeUtils::GetText("social/invite_dialog_message"),
                      LocalizeUtils::GetText("social/invite_dialog_title"),
                      [this, watch](const std::optional<engine::AppRequestAnswer>& a) {
                        if (watch.alive()) InviteCallback(a);
                      });
}

void FacebookService::InviteCallback(const std::optional<engine::AppRequestAnswer>& answer) {
  // -1 marks an invite that didn't succeed and becomes 0 below. Three recipients give 3; a success
  // without a recipient list gives 0.
  int count = -1;
  FacebookResultCode result = FacebookResultCode::Error;
  // The missing answer must be ruled out first, since the later branches read through it.
  if (!answer) {
    Log::Info("Invite unknown");
  } else if (!answer->error.empty()) {
    Log::Info("Invite error: " + answer->error);
  } else if (answer->cancelled) {
    result = FacebookResultCode::Cancelled;
    Log::Info("Invite cancelled");
  } else if (answer->raw.empty()) {
    Log::Info("Invite unknown");
  } else {
    count = 0;
    result = FacebookResultCode::Success;
    if (answer->recipients) {
      count = static_cast<int>(answer->recipients->size());
      Log::Info("Invite success: " + std::to_string(count));
    } else {
      Log::Info("Invited 0 friend.");
    }
  }
  // Stored before Report, so the caller can fetch the number with GetNumberInvite while handling
  // the result.
  inviteNumber = count < 0 ? 0 : count;
  Report(FBType::INVITE, result);
}

int FacebookService::GetNumberInvite() {
  int n = inviteNumber;
  // Reading resets the number so that one invite isn't counted twice: after three recipients the
  // first call gives 3 and the next 0.
  inviteNumber = 0;
  return n;
}

void FacebookService::GetUserName() {
  if (!IsLoggedIn()) return;
  // The answer is only logged and nothing is kept. The callback captures nothing, so it needs no
  // watch.
  client_->GraphGet("/me", [](const engine::GraphAnswer& a) {
    Log::Error(a.error.empty() ? "GetUserInfo success" : a.error);
  });
}

void FacebookService::GetUserAvatar() {
  if (!IsLoggedIn()) return;
  client_->GraphGet("/me/picture?type=square&height=60&width=60", [](const engine::GraphAnswer& a) {
    Log::Error(a.error.empty() ? "GetUserAvatar success" : a.error);
  });
}

void FacebookService::AppEvent(const std::string& name) {
  try {
    // Thrown and caught right here, so a missing client and a failing one end in the same log line
    // and the game goes on.
    if (!client_) throw std::runtime_error("no social-network client for " + name);
    client_->LogAppEvent(name);
  } catch (const std::exception& e) {
    Log::Error(std::string("[FACEBOOK] ") + e.what());
  }
}

void FacebookService::LogTutorialEvent() { AppEvent("tutorial_complete"); }
// Maps count from zero in the game and from one in the event: map 0 is "map_1". The gift days
// below shift likewise, while the VIP level is sent as it is.
void FacebookService::LogCompleteMap(int mapId) { AppEvent("map_" + std::to_string(mapId + 1)); }
void FacebookService::LogOpenDailyGift(int dayIndex) { AppEvent("daily_gift_open_" + std::to_string(dayIndex + 1)); }
void FacebookService::LogReceiveDailyGift(int dayIndex) {
  AppEvent("daily_gift_receive_" + std::to_string(dayIndex + 1));
}
void FacebookService::LogVIP(int level) { AppEvent("vip_" + std::to_string(level)); }
