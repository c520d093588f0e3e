/*
 * Wraps one SQLite connection so that a single call prepares, binds, steps and finalizes a
 * statement. Run is Rows with the result dropped, and InTransaction puts its body between BEGIN
 * and COMMIT sent through Run. They share one recursive mutex, so a body can call Run and Rows on
 * the thread that already holds it.
 */
#include "support/gameserver/ServerDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <stdexcept>

namespace test_support {

struct ServerDatabase::Impl {
  sqlite3* db = nullptr;

  // Reads the connection's latest error, so call it before any other SQLite call replaces the
  // message.
  [[noreturn]] void Fail(std::string_view what) const {
    throw std::runtime_error("game server database: " + std::string(what) + ": " + sqlite3_errmsg(db));
  }
};

ServerDatabase::ServerDatabase(const std::string& file) : impl_(std::make_unique<Impl>()) {
  const std::string name = file.empty() ? ":memory:" : file;
  if (!file.empty()) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  }
  if (sqlite3_open_v2(name.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed
    // here: the destructor does not run when the constructor throws.
    const std::string error = impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory";
    sqlite3_close(impl_->db);
    throw std::runtime_error("game server database: cannot open " + name + ": " + error);
  }
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(impl_->db, 2000);
  if (!file.empty()) {
    Run("PRAGMA journal_mode=WAL");
    Run("PRAGMA synchronous=FULL");
  }
}

ServerDatabase::~ServerDatabase() { sqlite3_close(impl_->db); }

std::vector<ServerDatabase::Row> ServerDatabase::Rows(std::string_view sql, std::initializer_list<Value> values) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = nullptr;
  if (sql.size() > static_cast<std::size_t>(INT_MAX) ||
      sqlite3_prepare_v2(impl_->db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
    impl_->Fail(sql);
  // Finalizes the statement on each way out, the throws below included; an unfinalized one would
  // make sqlite3_close refuse.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(statement, sqlite3_finalize);
  int index = 1;
  for (const Value& value : values) {
    int result = SQLITE_OK;
    if (std::holds_alternative<std::int64_t>(value)) {
      result = sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
    } else if (std::holds_alternative<std::string>(value)) {
      const std::string& text = std::get<std::string>(value);
      result = sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
      result = sqlite3_bind_null(statement, index);
    }
    if (result != SQLITE_OK) impl_->Fail(sql);
    ++index;
  }
  std::vector<Row> rows;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) impl_->Fail(sql);
    Row row;
    for (int c = 0; c < sqlite3_column_count(statement); ++c) {
      switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c))); break;
        case SQLITE_NULL: row.emplace_back(nullptr); break;
        default: {
          // Floats and blobs land here too. The text is fetched before its byte count because the
          // conversion can change the length.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void ServerDatabase::Run(std::string_view sql, std::initializer_list<Value> values) { Rows(sql, values); }

void ServerDatabase::InTransaction(const std::function<void()>& body) {
  std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock before the body's first read. SQLite does not nest BEGIN, so a
  // body must not call InTransaction again.
  Run("BEGIN IMMEDIATE");
  try {
    body();
  } catch (...) {
    // Sent directly, not through Run, so a failing rollback cannot throw in place of the body's
    // exception.
    sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  Run("COMMIT");
}

}  // namespace test_support
