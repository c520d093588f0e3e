// The server-message table: reply code -> message shown to the player and its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class TableRow;

// Written in the table by member name; the order is part of the format.
enum class ServerMessageKey {
  SUCCESS,
  FAIL,
  SERVER_ERROR,
  FEATURE_NOT_IMPLEMENTED,
  PLAYER_NOT_FOUND,
  INVALID_API_KEY,
  INVALID_API_VERSION,
  WRONG_API_KEY,
  WRONG_API_VERSION,
  PLAYER_IS_BLOCKED,
  PLAYER_IS_NOT_BLOCKED,
  INVALID_GITLAB_TOKEN,
  GITLAB_AUTHENTICATION_FAIL,
  INVALID_GAME_MODE,
  INVALID_MAP,
  INVALID_COMMENT_OFFSET,
  INVALID_COMMENT_MESSAGE,
  INVALID_COMMENT_ID,
  TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY,
  TOURNAMENT_PLAYER_NOT_START,
  TOURNAMENT_INVALID_SEASON,
  TOURNAMENT_INVALID_RANKING_TYPE,
  TOURNAMENT_INVALID_DATA,
  TOURNAMENT_IS_MAINTENANCE,
  TOURNAMENT_INVALID_ENERGY,
  TOURNAMENT_INVALID_VIP,
  PLAYER_INVALID_NAME,
  PLAYER_INVALID_LANGUAGE,
  PLAYER_INVALID_COUNTRY,
  PLAYER_DUPLICATED_NAME,
  PLAYER_IS_NOT_ADMIN,
  FEATURE_IS_BLOCKED,
  EVENT_WRONG_ID,
  NETWORK_UNAVAILABLE,
  UNKNOW_ERROR,
};

// The member of that exact name, or nullopt.
std::optional<ServerMessageKey> ParseServerMessageKey(std::string_view name);

class ServerMessageModel {
 public:
  static constexpr std::string_view CODE_KEY = "code";
  static constexpr std::string_view MESSAGE_KEY = "message";
  static constexpr std::string_view KEY_KEY = "key";

  ServerMessageModel() = default;
  // "code", "message" and "key" when present. A bad code throws TableError; a
  // key that names no member is logged and left at SUCCESS.
  explicit ServerMessageModel(const TableRow& row);

  int code = 0;                // also the "code" member of a server reply
  std::string message;         // shown as stored
  ServerMessageKey key = ServerMessageKey::SUCCESS;
};
