/*
 * Builds the requests for tournament, player, comment, event, gift-code and version calls and
 * hands them to GameClient's CreateGET or CreatePOST together with the caller's callback. The type
 * of the body argument decides how a POST goes out: a string is sent raw, a JSON object as a form,
 * and a JSON null as an empty POST. Headers are either prepared and passed through
 * PrepareSecurityHeader, prepared alone, or reduced to a content type. The one value kept between
 * calls is the tournament season, which StartTournament stores and UpdateRanking sends.
 */
#include "game/profile/net/FamilyClients.h"

#include <algorithm>
#include <cctype>

#include "game/profile/net/GameAPI.h"
#include "game/profile/net/NetHooks.h"

namespace {

using engine::OrderedJson;

// A default OrderedJson is null, not an empty object, and GameClient treats the two differently
// when it posts a form.
OrderedJson Object() { return OrderedJson::object(); }

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for the negative values that a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  // The backward search stops at `begin`, so a text of white space alone gives an empty string
  // instead of a reversed range; " AB 1 " gives "AB 1".
  auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), isSpace).base();
  return std::string(begin, end);
}

OrderedJson FormOnlyHeader() {
  OrderedJson header = Object();
  header["Content-Type"] = "application/x-www-form-urlencoded";
  return header;
}

// An empty base stays empty instead of becoming a bare path such as "giftcode/claim": GameClient
// recognises a missing server by the empty address. The path is copied into a string because it
// arrives as a string_view.
std::string Joined(const std::string& base, std::string_view path) {
  return base.empty() ? std::string() : base + std::string(path);
}

}  // namespace

// ---- tournament ----

OrderedJson TournamentHttpClient::Header() const {
  return PrepareSecurityHeader(PrepareHeader(client_.GetTournamentApiVersion(), client_.GetServerClientKey()));
}

void TournamentHttpClient::GetConfig(ReplyCallback callback, bool isShowLoading) {
  OrderedJson query = Object();
  query["client_version"] = client_.GetVersionForCheck();
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_GET_CONFIG), Header(), query, std::move(callback), isShowLoading);
}

void TournamentHttpClient::UpdateRanking(OrderedJson gamePlayData, ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't update ranking: fake user is turned on")) return;
  // Anything but an object is replaced, so the season below has a place to go: a null record is
  // sent as {"1":1} when no season is stored.
  if (!gamePlayData.is_object()) gamePlayData = Object();
  // Overwrites any "1" the caller supplied. A run started in season 7 is reported for 7 even if
  // season 8 has begun since; 0 or less becomes 1.
  gamePlayData["1"] = currentSeasonWhenStartTournament > 0 ? currentSeasonWhenStartTournament : 1;
  // Dumping to a string picks the raw-body overload; passing the object itself would send it as
  // form fields.
  client_.CreatePOST(ServerUrl(GameAPI::TOURNAMENT_UPDATE_RANKING), Header(), engine::DumpJson(gamePlayData),
                     std::move(callback), isShowLoading);
}

void TournamentHttpClient::BuyEnergy(int energy, ReplyCallback callback, bool isShowLoading) {
  // The fake-user rule applies here although the request is a GET; the tournament calls that just
  // fetch data skip it.
  if (RefusedForFakeUser("Can't buy energy: fake user is turned on")) return;
  OrderedJson query = Object();
  query["energy"] = energy;
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_BUY_ENERGY), Header(), query, std::move(callback), isShowLoading);
}

void TournamentHttpClient::BuyMaxEnergy(ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't buy energy: fake user is turned on")) return;
  // The same path as BuyEnergy: the absent "energy" parameter is all that tells the two requests
  // apart. The {} is a JSON null, which GameClient turns into no query fields.
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_BUY_ENERGY), Header(), {}, std::move(callback), isShowLoading);
}

void TournamentHttpClient::GetUnclaimedRankingReward(ReplyCallback callback, bool isShowLoading) {
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_GET_UNCLAIMED_RANKING), Header(), {}, std::move(callback),
                    isShowLoading);
}

void TournamentHttpClient::ClaimRankingReward(const std::string& body, ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't claim ranking reward: fake user is turned on")) return;
  // The body is passed on as text, unread, so the caller must already have put it in the form the
  // server expects.
  client_.CreatePOST(ServerUrl(GameAPI::TOURNAMENT_CLAIM_REWARD), Header(), body, std::move(callback),
                     isShowLoading);
}

void TournamentHttpClient::GetRanking(int type, ReplyCallback callback, bool isShowLoading) {
  OrderedJson query = Object();
  query["type"] = type;
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_GET_RANKING), Header(), query, std::move(callback), isShowLoading);
}

void TournamentHttpClient::StartTournament(ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't start tournament: fake user is turned on")) return;
  // Set after the refusal, so a refused start keeps the earlier season, but before the reply, so a
  // start that fails on the server has already changed it. Without the tournament hook it is 0,
  // which UpdateRanking sends as 1.
  currentSeasonWhenStartTournament = NetHooks::tournament ? NetHooks::tournament->GetCurrentSeason() : 0;
  // The null JSON selects the form overload, which then sends a POST without a body.
  client_.CreatePOST(ServerUrl(GameAPI::TOURNAMENT_START), Header(), OrderedJson(), std::move(callback),
                     isShowLoading);
}

void TournamentHttpClient::GetPlayerRanking(ReplyCallback callback, bool isShowLoading) {
  client_.CreateGET(ServerUrl(GameAPI::TOURNAMENT_GET_PLAYER_DATA), Header(), {}, std::move(callback),
                    isShowLoading);
}

void TournamentHttpClient::SetVip(int vip, ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't set vip: fake user is turned on")) return;
  OrderedJson form = Object();
  form["vip"] = vip;
  client_.CreatePOST(ServerUrl(GameAPI::TOURNAMENT_SET_VIP), Header(), form, std::move(callback), isShowLoading);
}

// ---- player ----

void PlayerHttpClient::UpdateUserInfo(const std::string& name, const std::string& country,
                                      const std::string& language, ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't update user info: fake user is turned on")) return;
  OrderedJson form = Object();
  form["name"] = name;
  form["country"] = Lower(country);
  form["language"] = Lower(language);
  const OrderedJson header =
      PrepareSecurityHeader(PrepareHeader(client_.GetPlayerApiVersion(), client_.GetServerClientKey()));
  client_.CreatePOST(ServerUrl(GameAPI::PLAYER_UPDATE_INFO), header, form, std::move(callback), isShowLoading);
}

// ---- social ----

OrderedJson SocialHttpClient::Header() const {
  // Unlike the tournament and player headers, this one does not go through PrepareSecurityHeader.
  return PrepareHeader(client_.GetSocialApiVersion(), client_.GetServerClientKey());
}

void SocialHttpClient::GetComment(int gameMode, int mapId, const std::string& language, int offset,
                                  ReplyCallback callback, bool isShowLoading) {
  // Reading comments is open to the fake user; creating and liking them is refused.
  OrderedJson query = Object();
  query["game_mode"] = gameMode;
  query["map_id"] = mapId;
  query["language"] = language;
  query["offset"] = offset;
  client_.CreateGET(ServerUrl(GameAPI::SOCIAL_GET_COMMENT), Header(), query, std::move(callback), isShowLoading);
}

void SocialHttpClient::CreateComment(int gameMode, int mapId, const std::string& language, const std::string& message,
                                     ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't create comment: fake user is turned on")) return;
  OrderedJson form = Object();
  form["game_mode"] = gameMode;
  form["map_id"] = mapId;
  form["language"] = language;
  form["message"] = message;
  client_.CreatePOST(ServerUrl(GameAPI::SOCIAL_CREATE_COMMENT), Header(), form, std::move(callback), isShowLoading);
}

void SocialHttpClient::LikeComment(const std::string& commentId, ReplyCallback callback, bool isShowLoading) {
  if (RefusedForFakeUser("Can't like comment: fake user is turned on")) return;
  OrderedJson form = Object();
  form["comment_id"] = commentId;
  client_.CreatePOST(ServerUrl(GameAPI::SOCIAL_LIKE_COMMENT), Header(), form, std::move(callback), isShowLoading);
}

// ---- events and gift codes ----

void EventHttpClient::GetAllEvent(ReplyCallback callback, bool isShowLoading) {
  // Events use the player API version and the server key; the gift-code list below has its own
  // version, key and base address.
  const OrderedJson header =
      PrepareSecurityHeader(PrepareHeader(client_.GetPlayerApiVersion(), client_.GetServerClientKey()));
  client_.CreateGET(ServerUrl(GameAPI::GET_EVENT_GET_ALL), header, {}, std::move(callback), isShowLoading);
}

void EventHttpClient::GetAllGiftCodeReceived(ReplyCallback callback, const OrderedJson& parameters,
                                             bool isShowLoading) {
  const OrderedJson header =
      PrepareSecurityHeader(PrepareHeader(client_.GiftCodeAPIVersion(), client_.GiftCodeClientKey()));
  client_.CreateGET(Joined(client_.GetGiftCodeUrl(), GameAPI::GET_GIFT_CODE_ALL), header, parameters,
                    std::move(callback), isShowLoading);
}

// This class does not derive from AbstractHttpClient, so it has none of that class's header
// helpers and sends just the content type. The game and the user are identified by form fields
// instead.
void GiftCodeHttpClient::ClaimGiftCode(const std::string& code, ReplyCallback callback, bool isShowLoading) {
  OrderedJson form = Object();
  form["game_id"] = client_.GetGiftCodeGameId();
  form["code"] = Trim(code);
  // Without a login hook the claim still goes out, with provider 0 and an empty user id, and the
  // reply decides the outcome.
  form["login_provider"] = NetHooks::login ? NetHooks::login->GetLoginProvider() : 0;
  form["user_id"] = Trim(NetHooks::login ? NetHooks::login->GetUserID() : std::string());
  client_.CreatePOST(Joined(client_.GetGiftCodeUrl(), GameAPI::POST_CLAIM_GIFTCODE), FormOnlyHeader(), form,
                     std::move(callback), isShowLoading);
}

void GiftCodeHttpClient::CheckGiftCodeEnabled(ReplyCallback callback) {
  OrderedJson form = Object();
  form["client_version"] = client_.GetCheckFeatureApiVersion();
  form["feature"] = "ios_gift_code";
  // Goes to the game server's address, not the gift-code one, and the final false keeps the
  // loading overlay away.
  client_.CreatePOST(Joined(client_.GetServerUrl(), GameAPI::CHECK_FEATURE_ENABLED), FormOnlyHeader(), form,
                     std::move(callback), false);
}

// ---- version check ----

void DataHttpClient::CheckGameVersion(ReplyCallback callback, bool isShowLoading) {
  OrderedJson query = Object();
  query["version"] = client_.GetVersionForCheck();
  query["platform"] = 0;
  // The configured address is used whole, with no path joined to it and no header fields.
  client_.CreateGET(client_.GetCheckVersionUrl(), {}, query, std::move(callback), isShowLoading);
}
