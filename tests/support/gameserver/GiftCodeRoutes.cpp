/*
 * Keeps gift codes, the logins they are issued to and the claims made on them in three database
 * tables, and answers the claim and search requests from those tables. Codes come in through
 * AddCode, directly or from a JSON file by way of SeedFromFile. Claim checks the form first, then
 * tests the code's rule and writes the claim inside one transaction; Search reads the recorded
 * claims back. A player is identified by provider and user id together, except in Search, which
 * goes by user id alone. Bad requests get a JSON reply with a code, while bad seed data throws.
 */
#include "support/gameserver/GiftCodeRoutes.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/gameserver/ServerDatabase.h"

namespace test_support {

namespace {

using nlohmann::json;

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }

// Whole-text decimal parse: "12" gives 12, while "", "12x" and a number too large for long long
// give nullopt. Leading blanks and a sign pass, as strtoll takes them.
std::optional<long long> Integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // reject a good number.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

// The value of the one field of that name; nullopt when it is missing or sent twice.
std::optional<std::string> OnlyValue(const NameValues& form, std::string_view name) {
  std::optional<std::string> found;
  for (const auto& [n, v] : form) {
    if (n != name) continue;
    // A second field of the same name voids the first even when both values are equal, so a
    // request can't be read in two ways.
    if (found) return std::nullopt;
    found = v;
  }
  return found;
}

// Characters of a UTF-8 text; nullopt when it is not well formed.
std::optional<std::size_t> Characters(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes follow as
    // one character. A stray continuation byte such as 0xA9 matches no pattern and gets 0, which
    // fails below.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // The bounds test must come before the loop that reads the continuation bytes, or a text cut
    // off inside a character would be read past its end.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    i += length;
  }
  return count;
}

bool HasControl(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Names as the seed file spells them. The rule is stored in the database as the enumerator's
// integer, so renumbering GiftCodeRule would change the meaning of rows in an existing database
// file.
GiftCodeRule RuleNamed(const std::string& name) {
  if (name == "per_player") return GiftCodeRule::OncePerPlayer;
  if (name == "once") return GiftCodeRule::OnceInAll;
  if (name == "issued") return GiftCodeRule::IssuedOnly;
  throw std::runtime_error("gift codes: unknown rule \"" + name + "\"");
}

}  // namespace

// IF NOT EXISTS lets a restart on the same file keep its rows. A null ends_at_ms means the code
// never expires.
GiftCodeRoutes::GiftCodeRoutes(ServerDatabase& database, int gameId, std::function<std::int64_t()> nowMs)
    : database_(database), gameId_(gameId), nowMs_(std::move(nowMs)) {
  database_.Run(
      "CREATE TABLE IF NOT EXISTS giftcode_codes(code TEXT PRIMARY KEY NOT NULL, items TEXT NOT NULL, "
      "rule INTEGER NOT NULL, ends_at_ms INTEGER)");
  database_.Run(
      "CREATE TABLE IF NOT EXISTS giftcode_issued(code TEXT NOT NULL, provider INTEGER NOT NULL, "
      "user_id TEXT NOT NULL, PRIMARY KEY(code, provider, user_id))");
  database_.Run(
      "CREATE TABLE IF NOT EXISTS giftcode_claims(id INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL, "
      "provider INTEGER NOT NULL, user_id TEXT NOT NULL, claimed_at_ms INTEGER NOT NULL, "
      "UNIQUE(code, provider, user_id))");
}

// Adds a code or replaces the one of the same name, including its whole list of holders. Claims
// stay, so a player who has claimed the code can't claim it again after it is replaced.
void GiftCodeRoutes::AddCode(const ServerGiftCode& code) {
  // With exceptions off, unreadable text yields a discarded value, which is no array and so ends
  // in the same throw as a wrong JSON type.
  const json items = json::parse(code.itemsJson, nullptr, false);
  if (!items.is_array()) throw std::runtime_error("gift codes: the items of " + code.code + " are no JSON array");
  database_.InTransaction([&] {
    const ServerDatabase::Value ends =
        code.endsAtMs ? ServerDatabase::Value(*code.endsAtMs) : ServerDatabase::Value(nullptr);
    database_.Run("INSERT OR REPLACE INTO giftcode_codes(code, items, rule, ends_at_ms) VALUES (?, ?, ?, ?)",
                  {code.code, items.dump(), static_cast<std::int64_t>(code.rule), ends});
    database_.Run("DELETE FROM giftcode_issued WHERE code = ?", {code.code});
    for (const auto& [provider, user] : code.issuedTo)
      database_.Run("INSERT OR IGNORE INTO giftcode_issued(code, provider, user_id) VALUES (?, ?, ?)",
                    {code.code, static_cast<std::int64_t>(provider), user});
  });
}

void GiftCodeRoutes::Issue(const std::string& code, int provider, const std::string& userId) {
  database_.Run("INSERT OR IGNORE INTO giftcode_issued(code, provider, user_id) VALUES (?, ?, ?)",
                {code, static_cast<std::int64_t>(provider), userId});
}

// Adds the file's codes that the database lacks and leaves stored ones as they are, so editing an
// entry has no effect on a database that already holds its code. A bad entry throws after the
// entries before it have been added.
void GiftCodeRoutes::SeedFromFile(const std::string& path, const std::string& localPlayer) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("gift codes: cannot open " + path);
  std::stringstream text;
  text << in.rdbuf();
  const json list = json::parse(text.str(), nullptr, false);
  if (!list.is_array()) throw std::runtime_error("gift codes: " + path + " is no JSON array");
  for (const json& entry : list) {
    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string())
      throw std::runtime_error("gift codes: an entry of " + path + " has no code");
    ServerGiftCode code;
    code.code = entry["code"].get<std::string>();
    // Every start: the player of this data folder may be new.
    if (!localPlayer.empty() && entry.value("local_player", false)) {
      // A new code carries the player in issuedTo, because AddCode deletes the issued rows and
      // would wipe one written earlier. A known code never reaches AddCode below, so its row is
      // written directly.
      const bool known = !database_.Rows("SELECT 1 FROM giftcode_codes WHERE code = ?", {code.code}).empty();
      if (!known) code.issuedTo.emplace_back(0, localPlayer);
      else Issue(code.code, 0, localPlayer);
    }
    if (!database_.Rows("SELECT 1 FROM giftcode_codes WHERE code = ?", {code.code}).empty()) continue;
    code.itemsJson = entry.value("items", json::array()).dump();
    code.rule = RuleNamed(entry.value("rule", std::string("per_player")));
    if (entry.contains("ends_at_ms")) code.endsAtMs = entry["ends_at_ms"].get<std::int64_t>();
    for (const json& holder : entry.value("issued_to", json::array()))
      code.issuedTo.emplace_back(holder.at(0).get<int>(), holder.at(1).get<std::string>());
    AddCode(code);
  }
}

// Records a claim without checking the code, its rule or its end. A repeat for the same code and
// player is ignored and the first claim's time stays.
void GiftCodeRoutes::RecordClaim(const GiftCodeClaim& claim) {
  database_.Run("INSERT OR IGNORE INTO giftcode_claims(code, provider, user_id, claimed_at_ms) VALUES (?, ?, ?, ?)",
                {claim.code, static_cast<std::int64_t>(claim.provider), claim.userId, claim.claimedAtMs});
}

// Ordered by id, the order of insertion, since times may tie or run backwards when the server's
// clock is set.
std::vector<GiftCodeClaim> GiftCodeRoutes::Claims() const {
  std::vector<GiftCodeClaim> claims;
  for (const ServerDatabase::Row& row :
       database_.Rows("SELECT code, provider, user_id, claimed_at_ms FROM giftcode_claims ORDER BY id"))
    claims.push_back({ServerDatabase::Text(row[0]), static_cast<int>(ServerDatabase::Int(row[1])),
                      ServerDatabase::Text(row[2]), ServerDatabase::Int(row[3])});
  return claims;
}

// Codes and issued rows stay, so a code used up under OnceInAll can be claimed again.
void GiftCodeRoutes::ClearClaims() { database_.Run("DELETE FROM giftcode_claims"); }

Reply GiftCodeRoutes::Claim(const RecordedRequest& request) {
  const NameValues form = request.Form();
  const std::optional<std::string> gameId = OnlyValue(form, "game_id");
  const std::optional<std::string> code = OnlyValue(form, "code");
  const std::optional<std::string> providerText = OnlyValue(form, "login_provider");
  const std::optional<std::string> userId = OnlyValue(form, "user_id");
  if (!gameId || !code || !providerText || !userId) return Code(400, 1001);
  const std::optional<long long> provider = Integer(*providerText);
  const std::optional<std::size_t> codeLength = Characters(*code);
  const std::optional<std::size_t> userLength = Characters(*userId);
  // An unparsable game id is an empty optional, which never equals gameId_, so it is refused here
  // too. Code length counts characters, not bytes: four two-byte letters pass the minimum of 4.
  if (Integer(*gameId) != gameId_ || !provider || *provider < 0 || *provider > 3 || !codeLength ||
      *codeLength < 4 || *codeLength > 32 || HasControl(*code) || !userLength || *userLength == 0 ||
      *userLength > kMaxUserIdCharacters || HasControl(*userId))
    return Code(400, 1001);

  Reply reply;
  // Checks and insert share one transaction, so that two claims of a OnceInAll code can't both
  // find it unused. A return inside leaves only the lambda, with the reply already set.
  database_.InTransaction([&] {
    const auto found = database_.Rows("SELECT items, rule, ends_at_ms FROM giftcode_codes WHERE code = ?", {*code});
    if (found.empty()) {
      reply = Code(400, kUnknownCode);
      return;
    }
    const auto rule = static_cast<GiftCodeRule>(ServerDatabase::Int(found[0][1]));
    const std::int64_t now = nowMs_();
    // The end is exclusive: with ends_at_ms 1000, a claim at 999 passes and one at 1000 is
    // expired.
    if (!ServerDatabase::IsNull(found[0][2]) && now >= ServerDatabase::Int(found[0][2])) {
      reply = Code(400, kExpired);
      return;
    }
    const std::int64_t who = *provider;
    if (rule == GiftCodeRule::IssuedOnly &&
        database_.Rows("SELECT 1 FROM giftcode_issued WHERE code = ? AND provider = ? AND user_id = ?",
                       {*code, who, *userId})
            .empty()) {
      reply = Code(400, kNotIssued);
      return;
    }
    // Tested before the OnceInAll check, so the player who used up such a code hears
    // kClaimedBefore and everyone else kUsedUp.
    if (!database_.Rows("SELECT 1 FROM giftcode_claims WHERE code = ? AND provider = ? AND user_id = ?",
                        {*code, who, *userId})
             .empty()) {
      reply = Code(400, kClaimedBefore);
      return;
    }
    if (rule == GiftCodeRule::OnceInAll &&
        !database_.Rows("SELECT 1 FROM giftcode_claims WHERE code = ?", {*code}).empty()) {
      reply = Code(400, kUsedUp);
      return;
    }
    database_.Run("INSERT INTO giftcode_claims(code, provider, user_id, claimed_at_ms) VALUES (?, ?, ?, ?)",
                  {*code, who, *userId, now});
    json body = json::object();
    // Items are stored as text; parsing them puts a JSON array into the reply instead of a quoted
    // string.
    body["item"] = json::parse(ServerDatabase::Text(found[0][0]));
    reply = Reply{.status = 200, .body = body.dump()};
  });
  return reply;
}

// Lists the claims of one user id, oldest first, under any provider; each record names its own.
// Without claims the reply is 200 with "[]".
Reply GiftCodeRoutes::Search(const RecordedRequest& request) const {
  const std::string query = request.Query("query");
  if (Integer(request.Query("game_id")) != gameId_ || query.empty() || request.Query("type") != "1")
    return Code(400, 1001);
  // A login reads its own claims only: another player's codes are not its business.
  if (query != request.Header("auth_token")) return Code(403, kNotThisLogin);
  json list = json::array();
  for (const ServerDatabase::Row& row : database_.Rows(
           "SELECT code, provider, user_id, claimed_at_ms FROM giftcode_claims WHERE user_id = ? ORDER BY id", {query}))
    list.push_back({{"code", ServerDatabase::Text(row[0])},
                    {"login_provider", ServerDatabase::Int(row[1])},
                    {"user_id", ServerDatabase::Text(row[2])},
                    {"claimed_at", ServerDatabase::Int(row[3])}});
  return Reply{.status = 200, .body = list.dump()};
}

}  // namespace test_support
