// The game's adapter to the social network: initialise, log in with the
// public-profile permission, like (fan page) and join (group), share the store
// link, invite friends and send app events. Every action reports to one result
// callback with its kind and result; an action started while logged out waits
// for the login and then runs, so its caller hears (LOGIN, Success) first.
// Main thread; the client answers later.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/social/Lifetime.h"

namespace engine {
class SocialNetworkClient;
struct LoginAnswer;
struct ShareAnswer;
struct AppRequestAnswer;
}  // namespace engine

enum class FBType { LIKE = 0, INVITE = 1, SHARE = 2, JOIN = 3, LOGIN = 4, LOGOUT = 5, NONE = 6 };
enum class FacebookResultCode { Success = 0, Cancelled = 1, Error = 2 };

using FacebookCallback = std::function<void(FBType, FacebookResultCode)>;

class FacebookService {
 public:
  explicit FacebookService(engine::SocialNetworkClient* client);

  static inline const std::vector<std::string> FACEBOOK_PERMISSION = {"public_profile"};

  void InitFB();
  void OnInitFBComplete();
  void AutoLogin(FacebookCallback unused = nullptr);
  void Login(FacebookCallback cb);
  void Logout(FacebookCallback cb);
  void LikeFB(FacebookCallback cb);
  void JoinGroupFB(FacebookCallback cb);
  void ShareFB(FacebookCallback cb);
  void InviteFB(FacebookCallback cb);
  int GetNumberInvite();
  void GetUserName();
  void GetUserAvatar();

  void LogTutorialEvent();
  void LogCompleteMap(int mapId);
  void LogOpenDailyGift(int dayIndex);
  void LogReceiveDailyGift(int dayIndex);
  void LogVIP(int level);

  bool IsLoggedIn() const;

  std::function<void(FacebookCallback)> finishInit;
  std::function<void(FacebookCallback)> finishLogin;
  FacebookCallback callback;
  int inviteNumber = 0;
  std::string userId;

 private:
  void LoginCallback(const engine::LoginAnswer& answer);
  void ShareCallback(const std::optional<engine::ShareAnswer>& answer);
  void InviteCallback(const std::optional<engine::AppRequestAnswer>& answer);
  void Report(FBType type, FacebookResultCode code);
  void AppEvent(const std::string& name);

  engine::SocialNetworkClient* client_;
  Lifetime life_;
};
