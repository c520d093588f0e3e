#include "support/gameserver/CommentRoutes.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace test_support {

namespace {

using nlohmann::json;

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }

std::optional<long long> Integer(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::string FormValue(const NameValues& form, std::string_view name) {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return {};
}

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return stmt_ != nullptr; }
  Statement& Bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& Bind(int index, const std::string& value) {
    if (stmt_) sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS comments (id INTEGER PRIMARY KEY AUTOINCREMENT, mode INTEGER NOT NULL, "
    "map INTEGER NOT NULL, language TEXT NOT NULL, time INTEGER NOT NULL, provider INTEGER NOT NULL, "
    "token TEXT NOT NULL, name TEXT NOT NULL, message BLOB NOT NULL, likes INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS comments_page ON comments (mode, map, time DESC, id DESC);"
    "CREATE TABLE IF NOT EXISTS likes (comment INTEGER NOT NULL, provider INTEGER NOT NULL, token TEXT NOT NULL, "
    "PRIMARY KEY (comment, provider, token));";

sqlite3* OpenDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

struct Player {
  std::int64_t provider = -1;
  std::string token;
};

Player PlayerOf(const RecordedRequest& r) {
  return {Integer(r.Header("auth_provider")).value_or(-1), r.Header("auth_token")};
}

}  // namespace

struct CommentRoutes::Store {
  std::mutex mutex;
  sqlite3* db = nullptr;
  ~Store() { sqlite3_close(db); }
};

CommentRoutes::CommentRoutes(std::function<std::int64_t()> nowSeconds,
                             std::function<std::string(const std::string&)> nameOf)
    : now_(std::move(nowSeconds)), nameOf_(std::move(nameOf)), store_(std::make_unique<Store>()) {
  store_->db = OpenDatabase(":memory:");
}

CommentRoutes::~CommentRoutes() = default;

bool CommentRoutes::Open(const std::string& path) {
  sqlite3* db = OpenDatabase(path);
  if (!db) return false;
  std::lock_guard lock(store_->mutex);
  sqlite3_close(store_->db);
  store_->db = db;
  return true;
}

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
    if (i + length > text.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return -1;
      point = point << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past the last plane are not UTF-8.
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return -1;
    i += length;
  }
  return count;
}

std::string CommentRoutes::Add(int gameMode, int mapId, const std::string& language, const std::string& name,
                               const std::string& message, std::int64_t time, std::int64_t likes) {
  std::lock_guard lock(store_->mutex);
  Statement insert(store_->db,
                   "INSERT INTO comments (mode, map, language, time, provider, token, name, message, likes) "
                   "VALUES (?, ?, ?, ?, -1, '', ?, CAST(? AS BLOB), ?)");
  insert.Bind(1, gameMode).Bind(2, mapId).Bind(3, language).Bind(4, time).Bind(5, name).Bind(6, message).Bind(7, likes);
  if (insert.Step() != SQLITE_DONE) return {};
  return std::to_string(sqlite3_last_insert_rowid(store_->db));
}

std::int64_t CommentRoutes::Count() const {
  std::lock_guard lock(store_->mutex);
  Statement count(store_->db, "SELECT COUNT(*) FROM comments");
  return count.Step() == SQLITE_ROW ? count.Int(0) : 0;
}

void CommentRoutes::SeedLocal() {
  if (Count() > 0) return;
  const std::int64_t now = now_();
  struct Seed {
    int map;
    const char* language;
    const char* name;
    const char* message;
    std::int64_t age;
    std::int64_t likes;
  };
  static constexpr Seed kSeeds[] = {
      {0, "en", "Rowan", "Archers on the first bend, then a barracks by the bridge.", 86400 * 3, 12},
      {0, "de", "Lotte", "Die Magier erst ab der dritten Welle bauen, vorher Bogenschützen.", 86400 * 2, 5},
      {0, "en", "Kestrel", "Call the last wave early for the bonus gold, it is safe here.", 3600 * 5, 2},
      {0, "ru", "Mira", "Герой у моста держит всех, башни ставьте за ним.", 3600, 0},
      {1, "en", "Rowan", "The flyers come from the left: keep one mage tower near the top.", 86400, 7},
      {1, "en", "Tamsin", "Save the reinforcements for the big wave at the end.", 7200, 1},
      {2, "en", "Kestrel", "Upgrade the artillery first; the armoured ones shrug off arrows.", 1800, 3},
  };
  for (const Seed& s : kSeeds) Add(0, s.map, s.language, s.name, s.message, now - s.age, s.likes);
}

namespace {

json Record(const Statement& row) {
  return {{"0", std::to_string(row.Int(0))}, {"1", row.Text(1)}, {"2", std::to_string(row.Int(2))},
          {"3", row.Int(3)},                 {"4", row.Text(4)}, {"5", row.Text(5)}};
}

}  // namespace

Reply CommentRoutes::Get(const RecordedRequest& r) {
  const std::optional<long long> mode = Integer(r.Query("game_mode"));
  const std::optional<long long> map = Integer(r.Query("map_id"));
  const std::optional<long long> offset = Integer(r.Query("offset"));
  if (!mode || *mode < 0 || *mode > 6) return Code(400, 1013);
  if (!map || *map < 0) return Code(400, 1014);
  if (!offset || *offset < 0) return Code(400, 1015);
  const std::string language = r.Query("language");
  std::lock_guard lock(store_->mutex);
  Statement page(store_->db,
                 "SELECT id, language, time, likes, name, message FROM comments "
                 "WHERE mode = ?1 AND map = ?2 AND (?3 = '' OR language = ?3) "
                 "ORDER BY time DESC, id DESC LIMIT ?4 OFFSET ?5");
  page.Bind(1, *mode).Bind(2, *map).Bind(3, language).Bind(4, kPageSize).Bind(5, *offset);
  json list = json::array();
  int step = SQLITE_ROW;
  while ((step = page.Step()) == SQLITE_ROW) list.push_back(Record(page));
  if (step != SQLITE_DONE) return Code(500, 1002);
  return Reply{.status = 200, .body = list.dump(-1, ' ', false, json::error_handler_t::replace)};
}

Reply CommentRoutes::Create(const RecordedRequest& r) {
  const NameValues form = r.Form();
  const std::optional<long long> mode = Integer(FormValue(form, "game_mode"));
  const std::optional<long long> map = Integer(FormValue(form, "map_id"));
  if (!mode || *mode < 0 || *mode > 6) return Code(400, 1013);
  if (!map || *map < 0) return Code(400, 1014);
  const std::string message = FormValue(form, "message");
  const int characters = CountCharacters(message);
  if (characters < kMinCharacters || characters > kMaxCharacters) return Code(400, 1016);
  const std::string language = FormValue(form, "language");
  if (language.size() > 16 || CountCharacters(language) < 0) return Code(400, 1027);
  const Player player = PlayerOf(r);
  const std::string name = nameOf_ ? nameOf_(player.token) : std::string();
  if (name.empty()) return Code(400, 1026);
  const std::int64_t now = now_();
  std::lock_guard lock(store_->mutex);
  // The gap test and the insert are one statement: two sends at once store one.
  Statement insert(store_->db,
                   "INSERT INTO comments (mode, map, language, time, provider, token, name, message) "
                   "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, CAST(?8 AS BLOB) WHERE NOT EXISTS "
                   "(SELECT 1 FROM comments WHERE provider = ?5 AND token = ?6 AND time > ?4 - ?9)");
  insert.Bind(1, *mode).Bind(2, *map).Bind(3, language).Bind(4, now).Bind(5, player.provider).Bind(6, player.token);
  insert.Bind(7, name).Bind(8, message).Bind(9, kCommentGapSeconds);
  if (insert.Step() != SQLITE_DONE) return Code(500, 1002);
  if (sqlite3_changes(store_->db) == 0) return Code(400, 1001);
  const std::int64_t id = sqlite3_last_insert_rowid(store_->db);
  Statement record(store_->db, "SELECT id, language, time, likes, name, message FROM comments WHERE id = ?");
  record.Bind(1, id);
  if (record.Step() != SQLITE_ROW) return Code(500, 1002);
  return Reply{.status = 200, .body = Record(record).dump(-1, ' ', false, json::error_handler_t::replace)};
}

Reply CommentRoutes::Like(const RecordedRequest& r) {
  const std::optional<long long> id = Integer(FormValue(r.Form(), "comment_id"));
  if (!id) return Code(400, 1017);
  const Player player = PlayerOf(r);
  std::lock_guard lock(store_->mutex);
  Statement known(store_->db, "SELECT 1 FROM comments WHERE id = ?");
  known.Bind(1, *id);
  if (known.Step() != SQLITE_ROW) return Code(400, 1017);
  if (sqlite3_exec(store_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Code(500, 1002);
  Statement mark(store_->db, "INSERT OR IGNORE INTO likes (comment, provider, token) VALUES (?, ?, ?)");
  mark.Bind(1, *id).Bind(2, player.provider).Bind(3, player.token);
  const bool stepped = mark.Step() == SQLITE_DONE;
  const bool fresh = stepped && sqlite3_changes(store_->db) == 1;
  bool counted = false;
  if (fresh) {
    Statement count(store_->db, "UPDATE comments SET likes = likes + 1 WHERE id = ?");
    count.Bind(1, *id);
    counted = count.Step() == SQLITE_DONE;
  }
  sqlite3_exec(store_->db, fresh && counted ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
  if (!stepped || (fresh && !counted)) return Code(500, 1002);
  if (!fresh) return Code(400, 1001);
  return Reply{.status = 200, .body = "{}"};
}

}  // namespace test_support
