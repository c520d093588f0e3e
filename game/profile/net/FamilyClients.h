// The message families whose replies belong to later parts of the game
// (tournament, player info, comments, events, gift codes, version check):
// each call chooses address, headers and query or body, applies the
// fake-user rule, and passes the reply (text, code) on unread. Callbacks may
// be empty. A refused call logs its warning and never calls back.
#pragma once

#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "game/profile/net/AbstractHttpClient.h"
#include "game/profile/net/GameClient.h"

using ReplyCallback = GameClient::TextCallback;

class TournamentHttpClient : public AbstractHttpClient {
 public:
  using AbstractHttpClient::AbstractHttpClient;

  void GetConfig(ReplyCallback callback, bool isShowLoading);
  // `gamePlayData` is the run record's JSON object; its season ("1") is set
  // here to the season of the last StartTournament, or 1 when none was current.
  void UpdateRanking(engine::OrderedJson gamePlayData, ReplyCallback callback, bool isShowLoading);
  void BuyEnergy(int energy, ReplyCallback callback, bool isShowLoading);
  void BuyMaxEnergy(ReplyCallback callback, bool isShowLoading);
  void GetUnclaimedRankingReward(ReplyCallback callback, bool isShowLoading);
  void ClaimRankingReward(const std::string& body, ReplyCallback callback, bool isShowLoading);
  void GetRanking(int type, ReplyCallback callback, bool isShowLoading);
  // Remembers the current season (NetHooks::tournament) for UpdateRanking.
  void StartTournament(ReplyCallback callback, bool isShowLoading);
  void GetPlayerRanking(ReplyCallback callback, bool isShowLoading);
  void SetVip(int vip, ReplyCallback callback, bool isShowLoading);

  int currentSeasonWhenStartTournament = 0;

 private:
  engine::OrderedJson Header() const;
};

class PlayerHttpClient : public AbstractHttpClient {
 public:
  using AbstractHttpClient::AbstractHttpClient;
  // Country and language go out lower-cased.
  void UpdateUserInfo(const std::string& name, const std::string& country, const std::string& language,
                      ReplyCallback callback, bool isShowLoading);
};

class SocialHttpClient : public AbstractHttpClient {
 public:
  using AbstractHttpClient::AbstractHttpClient;
  void GetComment(int gameMode, int mapId, const std::string& language, int offset, ReplyCallback callback,
                  bool isShowLoading);
  void CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                     ReplyCallback callback, bool isShowLoading);
  void LikeComment(const std::string& commentId, ReplyCallback callback, bool isShowLoading);

 private:
  engine::OrderedJson Header() const;
};

class EventHttpClient : public AbstractHttpClient {
 public:
  using AbstractHttpClient::AbstractHttpClient;
  void GetAllEvent(ReplyCallback callback, bool isShowLoading);
  // GET on the gift-code server with the caller's query object.
  void GetAllGiftCodeReceived(ReplyCallback callback, const engine::OrderedJson& parameters, bool isShowLoading);
};

class GiftCodeHttpClient {
 public:
  explicit GiftCodeHttpClient(GameClient& client) : client_(client) {}
  // The code and the login's user id go out trimmed of surrounding white space.
  void ClaimGiftCode(const std::string& code, ReplyCallback callback, bool isShowLoading);
  void CheckGiftCodeEnabled(ReplyCallback callback);

 private:
  GameClient& client_;
};

class DataHttpClient : public AbstractHttpClient {
 public:
  using AbstractHttpClient::AbstractHttpClient;
  // GET on the version-check address with "version" and "platform" = 0.
  void CheckGameVersion(ReplyCallback callback, bool isShowLoading);
};
