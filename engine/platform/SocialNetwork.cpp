#include "engine/platform/SocialNetwork.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

LocalSocialNetwork::LocalSocialNetwork(Logger& log, AnswerQueue& answers, SocialNetworkSettings settings)
    : log_(log), answers_(answers) {
  loginAnswer = static_cast<Login>(AnswerWord(settings.login, {"success", "cancel"}, 0, log));
  userId = settings.userId;
  grantedPermissions = settings.grantedPermissions;
  shareAnswer = static_cast<Share>(AnswerWord(settings.share, {"success", "cancel", "error", "empty"}, 0, log));
  inviteAnswer =
      static_cast<Invite>(AnswerWord(settings.invite, {"recipients", "cancel", "error", "empty", "none"}, 0, log));
  inviteRecipients = settings.inviteRecipients;
  graphError = settings.graphError;
  answerDelay = settings.answerDelay;
}

void LocalSocialNetwork::Init(std::function<void()> done) {
  ++initCalls;
  answers_.Post(answerDelay, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const LoginAnswer&)> done) {
  ++logins;
  askedPermissions = permissions;
  answers_.Post(answerDelay, [this, permissions, done = std::move(done)] {
    LoginAnswer answer;
    if (loginAnswer == Login::Success) {
      token_ = AccessToken{userId, grantedPermissions.empty() ? permissions : grantedPermissions};
    } else {
      answer.cancelled = true;
    }
    if (done) done(answer);
  });
}

void LocalSocialNetwork::LogOut() {
  ++logouts;
  token_.reset();
}

void LocalSocialNetwork::GraphGet(const std::string& path, std::function<void(const GraphAnswer&)> done) {
  graphPaths.push_back(path);
  answers_.Post(answerDelay, [this, path, done = std::move(done)] {
    GraphAnswer answer{graphError, graphError.empty() ? R"({"id":")" + userId + R"(","path":")" + path + "\"}" : ""};
    if (done) done(answer);
  });
}

void LocalSocialNetwork::ShareLink(const std::string& url, const std::string&, const std::string&,
                                   std::function<void(const std::optional<ShareAnswer>&)> done) {
  sharedLinks.push_back(url);
  answers_.Post(answerDelay, [this, done = std::move(done)] {
    std::optional<ShareAnswer> answer;
    if (shareAnswer == Share::Success) answer = ShareAnswer{};
    if (shareAnswer == Share::Cancel) answer = ShareAnswer{"", true};
    if (shareAnswer == Share::Error) answer = ShareAnswer{"share dialog failed", false};
    if (done) done(answer);
  });
}

void LocalSocialNetwork::AppRequest(const std::string& message, const std::string& title,
                                    std::function<void(const std::optional<AppRequestAnswer>&)> done) {
  appRequests.emplace_back(message, title);
  answers_.Post(answerDelay, [this, done = std::move(done)] {
    AppRequestAnswer answer;
    switch (inviteAnswer) {
      case Invite::Error: answer.error = "app request failed"; break;
      case Invite::Cancel: answer.cancelled = true; break;
      case Invite::Empty: break;
      case Invite::None: answer.raw = "{}"; break;
      case Invite::Recipients: {
        std::vector<std::string> to;
        for (int i = 0; i < inviteRecipients; ++i) to.push_back("friend_" + std::to_string(i + 1));
        answer.raw = R"({"request":"1"})";
        answer.recipients = std::move(to);
        break;
      }
    }
    if (done) done(answer);
  });
}

}  // namespace engine
