/*
 * Stores map comments and likes in three request handlers over one SQLite database, and offers
 * helpers that fill, count and empty the same tables. A handler first turns the request's text
 * into checked numbers and strings, and answers a numeric code before any SQL runs if one is out
 * of range. Create and Like then do their test and their write inside one transaction and carry
 * the answer out in an optional reply, so an empty optional or a runtime_error becomes a 500. The
 * constructor makes the tables, which the other methods rely on.
 */
#include "support/gameserver/CommentRoutes.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/gameserver/ServerDatabase.h"

namespace test_support {

namespace {

using nlohmann::json;
using Value = ServerDatabase::Value;

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }

std::optional<long long> Integer(const std::string& text) {
  // Eighteen characters hold at most 999999999999999999, which is below the 64-bit maximum of
  // about 9.22e18, so an accepted text cannot overflow.
  if (text.empty() || text.size() > 18) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be used up: "12x" stops at the x and is refused, and so is a text without
  // digits.
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

// The first match wins when a name occurs twice. An absent field and an empty one both come back
// as an empty string, so callers can't tell them apart.
std::string FormValue(const NameValues& form, std::string_view name) {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return {};
}

struct Player {
  std::int64_t provider = -1;
  std::string token;
};

// A header that is no integer becomes provider -1, the value Add stores for comments without a
// player. Requests routed through the server's login check have a provider from 0 to 3 and a token
// by then.
Player PlayerOf(const RecordedRequest& r) { return {Integer(r.Header("auth_provider")).value_or(-1), r.Header("auth_token")}; }

// Record reads rows by position, so this order must match its indices. Get's SELECT and Create's
// RETURNING share the list, which keeps a new comment's reply in the same form as a page's
// records.
constexpr const char* kColumns = "id, language, time, likes, name, message";

// The id and the time leave as decimal strings while likes stays a JSON number; changing either
// type changes what clients parse.
json Record(const ServerDatabase::Row& row) {
  return {{"0", std::to_string(ServerDatabase::Int(row[0]))}, {"1", ServerDatabase::Text(row[1])},
          {"2", std::to_string(ServerDatabase::Int(row[2]))}, {"3", ServerDatabase::Int(row[3])},
          {"4", ServerDatabase::Text(row[4])},                 {"5", ServerDatabase::Text(row[5])}};
}

// By default dump throws on bytes that are not UTF-8, and that exception is no std::runtime_error,
// so the handlers' catch would miss it. Add can store such bytes unchecked; here they turn into
// replacement characters.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

CommentRoutes::CommentRoutes(ServerDatabase& database, std::function<std::int64_t()> nowSeconds,
                             std::function<std::string(const std::string&)> nameOf)
    : db_(database), now_(std::move(nowSeconds)), nameOf_(std::move(nameOf)) {
  // An existing table is left as it is, rows included, so a column added to this text does not
  // reach a database made earlier. Create leaves likes out of its INSERT and depends on the
  // default of 0.
  db_.Run(
      "CREATE TABLE IF NOT EXISTS comments (id INTEGER PRIMARY KEY AUTOINCREMENT, mode INTEGER NOT NULL, "
      "map INTEGER NOT NULL, language TEXT NOT NULL, time INTEGER NOT NULL, provider INTEGER NOT NULL, "
      "token TEXT NOT NULL, name TEXT NOT NULL, message TEXT NOT NULL, likes INTEGER NOT NULL DEFAULT 0)");
  // The index follows Get's filter on mode and map and then its sort order, so SQLite can read a
  // page from it without sorting.
  db_.Run("CREATE INDEX IF NOT EXISTS comments_page ON comments (mode, map, time DESC, id DESC)");
  // The primary key allows one row per comment and player, which is what lets Like detect a
  // repeat.
  db_.Run(
      "CREATE TABLE IF NOT EXISTS comment_likes (comment INTEGER NOT NULL, provider INTEGER NOT NULL, "
      "token TEXT NOT NULL, PRIMARY KEY (comment, provider, token))");
}

// Decodes each sequence to its code point and counts one per sequence, so a letter followed by a
// combining mark counts as two. The bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, one character. Empty
// text gives 0.
int CommentRoutes::CountCharacters(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) length = 1, point = lead;
    else if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07;
    else return -1;
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (i + length > text.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return -1;
      point = point << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past the last plane are not UTF-8.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // The length picks the smallest point that needs that many bytes. C0 80 decodes to 0, below
    // the 0x80 required of two bytes, so it is refused as overlong.
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return -1;
    i += length;
  }
  return count;
}

// The row gets provider -1 and an empty token, so it does not count towards the pace test of a
// logged-in player. The result is the new id as text, or an empty string when the insert returns
// no row.
std::string CommentRoutes::Add(int gameMode, int mapId, const std::string& language, const std::string& name,
                               const std::string& message, std::int64_t time, std::int64_t likes) {
  const auto rows = db_.Rows(
      "INSERT INTO comments (mode, map, language, time, provider, token, name, message, likes) "
      "VALUES (?, ?, ?, ?, -1, '', ?, ?, ?) RETURNING id",
      {std::int64_t{gameMode}, std::int64_t{mapId}, language, time, name, message, likes});
  return rows.empty() ? std::string() : std::to_string(ServerDatabase::Int(rows[0][0]));
}

std::int64_t CommentRoutes::Count() const {
  const auto rows = db_.Rows("SELECT COUNT(*) FROM comments");
  return rows.empty() ? 0 : ServerDatabase::Int(rows[0][0]);
}

void CommentRoutes::Clear() {
  db_.InTransaction([&] {
    db_.Run("DELETE FROM comment_likes");
    db_.Run("DELETE FROM comments");
    // SQLite keeps the highest AUTOINCREMENT id in this table, and deleting the comments alone
    // would let numbering go on from there.
    db_.Run("DELETE FROM sqlite_sequence WHERE name = 'comments'");
  });
}

void CommentRoutes::SeedLocal() {
  // A store with any comment, even one on another map, is left alone, so a restart does not double
  // the seeds.
  if (Count() > 0) return;
  const std::int64_t now = now_();
  struct Seed {
    int mode;
    int map;
    const char* language;
    const char* name;
    const char* message;
    std::int64_t age;
    std::int64_t likes;
  };
  // The age is in seconds before now, so it decides the order on a page: mode 0, map 0 lists Mira
  // (3600), Kestrel (18000), Lotte (172800), then Rowan (259200).
  static constexpr Seed kSeeds[] = {
      {0, 0, "en", "Rowan", "Archers on the first bend, then a barracks by the bridge.", 86400 * 3, 12},
      {0, 0, "de", "Lotte", "Die Magier erst ab der dritten Welle bauen, vorher Bogenschützen.", 86400 * 2, 5},
      {0, 0, "en", "Kestrel", "Call the last wave early for the bonus gold, it is safe here.", 3600 * 5, 2},
      {0, 0, "ru", "Mira", "Герой у моста держит всех, башни ставьте за ним.", 3600, 0},
      {0, 1, "en", "Rowan", "The flyers come from the left: keep one mage tower near the top.", 86400, 7},
      {0, 1, "en", "Tamsin", "Save the reinforcements for the big wave at the end.", 7200, 1},
      {0, 2, "en", "Kestrel", "Upgrade the artillery first; the armoured ones shrug off arrows.", 1800, 3},
      // The tournament's arena (mode 1).
      {1, 0, "en", "Aldric", "Wave 20 with three heroes and no power-ups: mages on the inner ring.", 86400 * 2, 9},
      {1, 0, "de", "Brenna", "Früh rufen lohnt sich nur bis Welle 10, danach wird es eng.", 3600 * 8, 4},
      {1, 0, "en", "Corvin", "Keep gold for the fliers after wave 15.", 3600 * 2, 1},
  };
  for (const Seed& s : kSeeds) Add(s.mode, s.map, s.language, s.name, s.message, now - s.age, s.likes);
}

Reply CommentRoutes::Get(const RecordedRequest& r) {
  const std::optional<long long> mode = Integer(r.Query("game_mode"));
  const std::optional<long long> map = Integer(r.Query("map_id"));
  const std::optional<long long> offset = Integer(r.Query("offset"));
  if (!mode || *mode < 0 || *mode > 6) return Code(400, 1013);
  if (!map || *map < 0) return Code(400, 1014);
  if (!offset || *offset < 0) return Code(400, 1015);
  try {
    // ?3 is bound once and used twice: an empty language matches all rows, another must match
    // exactly. The id breaks ties between equal times, which keeps the order stable from page to
    // page. The offset counts records, not pages, so the second page starts at 20; one past the
    // end yields an empty array.
    const auto rows = db_.Rows(std::string("SELECT ") + kColumns +
                                   " FROM comments WHERE mode = ?1 AND map = ?2 AND (?3 = '' OR language = ?3) "
                                   "ORDER BY time DESC, id DESC LIMIT ?4 OFFSET ?5",
                               {std::int64_t{*mode}, std::int64_t{*map}, r.Query("language"),
                                std::int64_t{kPageSize}, std::int64_t{*offset}});
    json list = json::array();
    for (const auto& row : rows) list.push_back(Record(row));
    return Reply{.status = 200, .body = Dump(list)};
  } catch (const std::runtime_error&) {
    return Code(500, 1002);
  }
}

Reply CommentRoutes::Create(const RecordedRequest& r) {
  const NameValues form = r.Form();
  const std::optional<long long> mode = Integer(FormValue(form, "game_mode"));
  const std::optional<long long> map = Integer(FormValue(form, "map_id"));
  if (!mode || *mode < 0 || *mode > 6) return Code(400, 1013);
  if (!map || *map < 0) return Code(400, 1014);
  const std::string message = FormValue(form, "message");
  const int characters = CountCharacters(message);
  // Invalid UTF-8 counts as -1, which is below the minimum, so this one comparison refuses it too.
  if (characters < kMinCharacters || characters > kMaxCharacters) return Code(400, 1016);
  const std::string language = FormValue(form, "language");
  // The limit is in bytes, not characters. An empty language passes.
  if (language.size() > 16 || CountCharacters(language) < 0) return Code(400, 1027);
  const Player player = PlayerOf(r);
  // The name is copied into the comment's row, so a later rename leaves older comments as they
  // were.
  const std::string name = nameOf_ ? nameOf_(player.token) : std::string();
  if (name.empty()) return Code(400, 1026);
  const std::int64_t now = now_();
  std::optional<Reply> reply;
  try {
    // The pace test and the insert in one transaction: two sends at once store one.
    db_.InTransaction([&] {
      // With a gap of 300 and a last comment at 1000, a send at 1299 finds 1000 > 999 and is
      // refused; at 1300 the test 1000 > 1000 fails and it is stored. Mode and map are not part of
      // the test, so the pace holds across all maps.
      const auto recent = db_.Rows("SELECT 1 FROM comments WHERE provider = ? AND token = ? AND time > ?",
                                   {player.provider, player.token, now - kCommentGapSeconds});
      if (!recent.empty()) {
        reply = Code(400, 1001);
        return;
      }
      const auto rows = db_.Rows(
          std::string("INSERT INTO comments (mode, map, language, time, provider, token, name, message) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING ") + kColumns,
          {std::int64_t{*mode}, std::int64_t{*map}, language, now, player.provider, player.token, name, message});
      if (!rows.empty()) reply = Reply{.status = 200, .body = Dump(Record(rows[0]))};
    });
  } catch (const std::runtime_error&) {
    return Code(500, 1002);
  }
  return reply.value_or(Code(500, 1002));
}

Reply CommentRoutes::Like(const RecordedRequest& r) {
  const std::optional<long long> id = Integer(FormValue(r.Form(), "comment_id"));
  if (!id) return Code(400, 1017);
  const Player player = PlayerOf(r);
  std::optional<Reply> reply;
  try {
    db_.InTransaction([&] {
      if (db_.Rows("SELECT 1 FROM comments WHERE id = ?", {std::int64_t{*id}}).empty()) {
        reply = Code(400, 1017);
        return;
      }
      // An ignored duplicate returns no row, so an empty result means this player already likes
      // the comment. The count below goes up only after a new mark, which keeps likes in step with
      // the marks.
      const auto marked = db_.Rows(
          "INSERT OR IGNORE INTO comment_likes (comment, provider, token) VALUES (?, ?, ?) RETURNING comment",
          {std::int64_t{*id}, player.provider, player.token});
      if (marked.empty()) {
        reply = Code(400, 1001);
        return;
      }
      db_.Run("UPDATE comments SET likes = likes + 1 WHERE id = ?", {std::int64_t{*id}});
      reply = Reply{.status = 200, .body = "{}"};
    });
  } catch (const std::runtime_error&) {
    return Code(500, 1002);
  }
  return reply.value_or(Code(500, 1002));
}

}  // namespace test_support
