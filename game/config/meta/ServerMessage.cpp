/*
 * Builds one server-message record from a table row and translates the key's name into its enum
 * value. The constructor reads the code first, then the text, then the key, and only the code can
 * stop construction.
 */
#include "game/config/meta/ServerMessage.h"

#include <array>

#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

namespace {

// Must list the names in the order of ServerMessageKey, since the index is cast to the enum:
// "FAIL" at index 1 becomes ServerMessageKey::FAIL. A name inserted in only one of the two places
// shifts every later key.
constexpr std::array<std::string_view, 35> kKeyNames = {
    "SUCCESS",
    "FAIL",
    "SERVER_ERROR",
    "FEATURE_NOT_IMPLEMENTED",
    "PLAYER_NOT_FOUND",
    "INVALID_API_KEY",
    "INVALID_API_VERSION",
    "WRONG_API_KEY",
    "WRONG_API_VERSION",
    "PLAYER_IS_BLOCKED",
    "PLAYER_IS_NOT_BLOCKED",
    "INVALID_GITLAB_TOKEN",
    "GITLAB_AUTHENTICATION_FAIL",
    "INVALID_GAME_MODE",
    "INVALID_MAP",
    "INVALID_COMMENT_OFFSET",
    "INVALID_COMMENT_MESSAGE",
    "INVALID_COMMENT_ID",
    "TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY",
    "TOURNAMENT_PLAYER_NOT_START",
    "TOURNAMENT_INVALID_SEASON",
    "TOURNAMENT_INVALID_RANKING_TYPE",
    "TOURNAMENT_INVALID_DATA",
    "TOURNAMENT_IS_MAINTENANCE",
    "TOURNAMENT_INVALID_ENERGY",
    "TOURNAMENT_INVALID_VIP",
    "PLAYER_INVALID_NAME",
    "PLAYER_INVALID_LANGUAGE",
    "PLAYER_INVALID_COUNTRY",
    "PLAYER_DUPLICATED_NAME",
    "PLAYER_IS_NOT_ADMIN",
    "FEATURE_IS_BLOCKED",
    "EVENT_WRONG_ID",
    "NETWORK_UNAVAILABLE",
    "UNKNOW_ERROR",
};

}  // namespace

// Matches the whole name with its case; an empty name gives nullopt.
std::optional<ServerMessageKey> ParseServerMessageKey(std::string_view name) {
  for (size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<ServerMessageKey>(i);
  }
  return std::nullopt;
}

ServerMessageModel::ServerMessageModel(const TableRow& row) {
  row.ReadInt(CODE_KEY, code);
  if (const std::string* text = row.Find(MESSAGE_KEY)) message = *text;
  const std::string* name = row.Find(KEY_KEY);
  // A row without the column keeps SUCCESS silently; only a name that is present but unknown is
  // logged. SUCCESS alone therefore does not prove that the row named it.
  if (!name) return;
  if (auto parsed = ParseServerMessageKey(*name)) {
    key = *parsed;
  } else {
    Log::Error("[ReadData] " + row.Where(KEY_KEY) + ": \"" + *name + "\" is no server message key");
  }
}
