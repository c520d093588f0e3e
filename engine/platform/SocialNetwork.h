// The social network's client: initialise, activate the app, the native share
// dialog, login with read permissions, logout, the access token, graph
// requests, the share and app-request dialogs and app events. Answers come on
// the main thread, later than the call. LocalSocialNetwork stands in for it
// and is scripted through its public settings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/StandInSettings.h"

namespace engine {

class Logger;

struct AccessToken {
  std::string userId;
  std::vector<std::string> permissions;
};

struct LoginAnswer {
  bool cancelled = false;
  std::string error;
};

struct GraphAnswer {
  std::string error;
  std::string text;
};

struct ShareAnswer {
  std::string error;
  bool cancelled = false;
};

struct AppRequestAnswer {
  std::string error;
  bool cancelled = false;
  std::string raw;  // the answer's raw text; empty when the dialog gave nothing
  std::optional<std::vector<std::string>> recipients;
};

class SocialNetworkClient {
 public:
  virtual ~SocialNetworkClient() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void UseNativeShareDialog() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginAnswer&)> done) = 0;
  virtual void LogOut() = 0;
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  virtual void GraphGet(const std::string& path, std::function<void(const GraphAnswer&)> done) = 0;
  // No answer object at all reaches `done` as nothing.
  virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                         std::function<void(const std::optional<ShareAnswer>&)> done) = 0;
  virtual void AppRequest(const std::string& message, const std::string& title,
                          std::function<void(const std::optional<AppRequestAnswer>&)> done) = 0;
  virtual void LogAppEvent(const std::string& name) = 0;
};

class LocalSocialNetwork : public SocialNetworkClient {
 public:
  enum class Login { Success, Cancel };
  enum class Share { Success, Cancel, Error, Empty };
  enum class Invite { Recipients, Cancel, Error, Empty, None };

  LocalSocialNetwork(Logger& log, AnswerQueue& answers, SocialNetworkSettings settings);

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override { ++activations; }
  void UseNativeShareDialog() override { nativeShareDialog = true; }
  bool IsLoggedIn() const override { return token_.has_value(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginAnswer&)> done) override;
  void LogOut() override;
  std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
  void GraphGet(const std::string& path, std::function<void(const GraphAnswer&)> done) override;
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 std::function<void(const std::optional<ShareAnswer>&)> done) override;
  void AppRequest(const std::string& message, const std::string& title,
                  std::function<void(const std::optional<AppRequestAnswer>&)> done) override;
  void LogAppEvent(const std::string& name) override { appEvents.push_back(name); }

  // Script.
  Login loginAnswer = Login::Success;
  std::string userId;
  std::vector<std::string> grantedPermissions;  // empty: those asked for
  Share shareAnswer = Share::Success;
  Invite inviteAnswer = Invite::Recipients;
  int inviteRecipients = 1;
  std::string graphError;
  double answerDelay = 0;
  // Record.
  int initCalls = 0;
  int activations = 0;
  bool nativeShareDialog = false;
  int logins = 0;
  int logouts = 0;
  std::vector<std::string> askedPermissions;
  std::vector<std::string> graphPaths;
  std::vector<std::string> sharedLinks;
  std::vector<std::pair<std::string, std::string>> appRequests;  // message, title
  std::vector<std::string> appEvents;

 private:
  Logger& log_;
  AnswerQueue& answers_;
  bool initialized_ = false;
  std::optional<AccessToken> token_;
};

}  // namespace engine
