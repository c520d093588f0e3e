// Request paths, appended to their base address by plain concatenation.
#pragma once

#include <string_view>

// Holds the relative paths that the network clients join to a base address. None of them starts
// with a slash, so the base has to end in one: "base/" and "data/save" give "base/data/save",
// while "base" would give "basedata/save".
struct GameAPI {
  static constexpr std::string_view TOURNAMENT_GET_CONFIG = "tournament/get-config";
  static constexpr std::string_view TOURNAMENT_GET_RANKING = "tournament/get-ranking";
  static constexpr std::string_view TOURNAMENT_UPDATE_RANKING = "tournament/update-ranking";
  // Shared by BuyEnergy and BuyMaxEnergy, which differ in the query alone.
  static constexpr std::string_view TOURNAMENT_BUY_ENERGY = "tournament/buy-energy";
  static constexpr std::string_view TOURNAMENT_GET_UNCLAIMED_RANKING = "tournament/get-unclaimed-ranking";
  static constexpr std::string_view TOURNAMENT_CLAIM_REWARD = "tournament/claim-reward";
  static constexpr std::string_view TOURNAMENT_START = "tournament/start";
  static constexpr std::string_view TOURNAMENT_GET_PLAYER_DATA = "tournament/get-player-data";
  static constexpr std::string_view TOURNAMENT_SET_VIP = "tournament/set-vip";
  static constexpr std::string_view PLAYER_UPDATE_INFO = "player/update-info";
  // Joined to the game server's address, although the gift-code client is what asks for it.
  static constexpr std::string_view CHECK_FEATURE_ENABLED = "data/feature/check";
  static constexpr std::string_view SOCIAL_GET_COMMENT = "social/get-comment";
  static constexpr std::string_view SOCIAL_CREATE_COMMENT = "social/create-comment";
  static constexpr std::string_view SOCIAL_LIKE_COMMENT = "social/like-comment";
  static constexpr std::string_view BACK_UP_SAVE = "data/save";
  static constexpr std::string_view BACK_UP_LOAD = "data/load";
  static constexpr std::string_view LOG_EXCEPTION_ROUTE = "data/exception/log";
  static constexpr std::string_view GET_EVENT_GET_ALL = "event/get";
  // This path and the claim path below are joined to the gift-code address, not the game server's.
  static constexpr std::string_view GET_GIFT_CODE_ALL = "giftcode/admin/search";
  static constexpr std::string_view POST_CLAIM_GIFTCODE = "giftcode/claim";
};
