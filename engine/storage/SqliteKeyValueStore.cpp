/*
 * Stores each key as a row of one SQLite table, through statements prepared once when the store is
 * built. Opening tries the file, then a fresh file if the old one was bad and could be moved
 * aside, and last an in-memory database. Reads go through Find or Has, and writes mostly through
 * Write. They all share the same statements, so each use must end in a reset before the next
 * begins. If no database opened, the statements stay null and calls return defaults or false.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// sqlite3_close refuses to close a connection that still has unfinalised statements, so these must
// be gone before it runs.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a statement when a call is done with it, whatever path it leaves by.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    // A stepped statement refuses new bindings until it is reset, and a SELECT left on its row
    // would keep its read transaction open.
    sqlite3_reset(statement_);
    // Reset alone keeps the bindings; clearing them stops a key or value from leaking into the
    // next use.
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// The value column has no declared type, so SQLite keeps each value's own type
// (a text "12" stays a text) and the type rule of KeyValueStore holds.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// BadFile blames the file itself, so Open may move it away and try again; Unusable leaves it where
// it is and goes straight to memory.
enum class OpenOutcome { Ok, BadFile, Unusable };

// Filled together by TryOpen or left null together, which is why every user checks for null before
// stepping.
struct Statements {
  Statement get, set, has, remove, removeAll, begin, commit, rollback;
};

// Indexes start at 1. SQLite takes the length as an int, so longer texts are refused before the
// cast, and SQLITE_TRANSIENT makes it copy the bytes, so the view need not outlive the call.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return false;
  // A null pointer would bind SQL NULL; an empty text must stay a text.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool IsBadFileCode(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 & 0xFF
  // is 10, SQLITE_IOERR.
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM ||
         primary == SQLITE_READONLY || primary == SQLITE_ERROR;
}

// Local time to the second, so two calls within a second can return the same text; MoveAside
// numbers its names for that case.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
  return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  // Path += joins without a separator, so "save.db" becomes "save.db-wal", the way SQLite names
  // its side files.
  result += std::string(suffix);
  return result;
}

}  // namespace

struct SqliteKeyValueStore::Impl {
  Impl(std::filesystem::path path, Logger& logger) : file(std::move(path)), log(logger) {}

  std::filesystem::path file;
  Logger& log;
  Database db;
  Statements statements;
  // True only when the real file was opened; the in-memory fallback leaves it false.
  bool persistent = false;
  // Empty unless Open moved a bad file away.
  std::filesystem::path movedAside;

  // sqlite3_errmsg describes the connection's latest call, so log before making another one.
  void LogSqlError(std::string_view action, std::string_view key) const {
    log.Error("[Storage] " + std::string(action) + " '" + std::string(key) + "' failed: " + sqlite3_errmsg(db.get()));
  }

  // Builds everything in locals and hands it to the members only at the end. A failed attempt
  // therefore closes its own connection and leaves db and statements as they were, and `why` holds
  // the reason.
  OpenOutcome TryOpen(const std::string& target, int flags, std::string& why) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must be closed too, so it is
    // owned before the result is checked.
    Database candidate(raw);
    auto failed = [&](int code) {
      why = candidate ? sqlite3_errmsg(candidate.get()) : sqlite3_errstr(code);
      // Busy, locked or out of memory is not the file's fault: it is left alone.
      return IsBadFileCode(code) ? OpenOutcome::BadFile : OpenOutcome::Unusable;
    };
    if (opened != SQLITE_OK) return failed(opened);
    sqlite3_extended_result_codes(candidate.get(), 1);
    // Waits up to 2000 ms for another connection's lock before giving up as busy.
    sqlite3_busy_timeout(candidate.get(), 2000);
    // WAL where the file system allows it; the rollback journal otherwise. Both
    // commit atomically, and FULL makes each commit survive a power cut.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
      const int code = sqlite3_exec(candidate.get(), setup, nullptr, nullptr, nullptr);
      if (code != SQLITE_OK) return failed(code);
    }
    if (!QuickCheck(candidate.get(), why)) return OpenOutcome::BadFile;
    Statements prepared;
    const std::pair<Statement*, const char*> sql[] = {
        {&prepared.get, "SELECT value FROM entries WHERE key = ?1"},
        {&prepared.set, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)"},
        {&prepared.has, "SELECT 1 FROM entries WHERE key = ?1"},
        {&prepared.remove, "DELETE FROM entries WHERE key = ?1"},
        {&prepared.removeAll, "DELETE FROM entries"},
        // IMMEDIATE takes the write lock at once, so a batch never fails half-way for want of it.
        {&prepared.begin, "BEGIN IMMEDIATE"},
        {&prepared.commit, "COMMIT"},
        {&prepared.rollback, "ROLLBACK"},
    };
    for (const auto& [slot, text] : sql) {
      sqlite3_stmt* statement = nullptr;
      const int code = sqlite3_prepare_v3(candidate.get(), text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
      // Stored before the check; on failure the pointer is null, so the slot just stays empty.
      slot->reset(statement);
      // A table of another shape means the file is not ours to use.
      if (code != SQLITE_OK) return failed(code);
    }
    // The statements stay valid because moving the owner does not change the connection's address.
    statements = std::move(prepared);
    db = std::move(candidate);
    return OpenOutcome::Ok;
  }

  // Reads only the first row of the check: "ok" for a sound file, otherwise the first problem
  // found, which becomes the reason.
  static bool QuickCheck(sqlite3* candidate, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(candidate, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
      why = sqlite3_errmsg(candidate);
      return false;
    }
    Statement check(raw);
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
      why = sqlite3_errmsg(candidate);
      return false;
    }
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (result != nullptr && std::string_view(result) == "ok") return true;
    why = result != nullptr ? result : "integrity check failed";
    return false;
  }

  // Renames the file and its journal aside; the shared-memory index is rebuilt
  // from the journal, so it is only removed.
  bool MoveAside() {
    std::error_code error;
    // Returning false here also stops Open from retrying, for example when the file could not be
    // created at all.
    if (!std::filesystem::exists(file, error)) return false;  // nothing of the player's to keep
    std::filesystem::path target = WithSuffix(file, ".broken-" + TimeStamp());
    // A rename may overwrite an existing target, so a free name is sought: the plain stamp first,
    // then "-2", "-3" and so on.
    for (int n = 2; std::filesystem::exists(target, error); ++n) {
      target = WithSuffix(file, ".broken-" + TimeStamp() + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
      log.Error("[Storage] could not move " + file.string() + " aside: " + error.message());
      return false;
    }
    // The journal can hold commits that the main file lacks, so it follows under the matching
    // name. Left behind, it would sit beside the new, empty database under that one's journal
    // name.
    for (const char* journal : {"-wal", "-journal"}) {
      const std::filesystem::path from = WithSuffix(file, journal);
      if (std::filesystem::exists(from, error)) std::filesystem::rename(from, WithSuffix(target, journal), error);
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    movedAside = target;
    log.Error("[Storage] the damaged store was kept as " + target.string() + "; starting an empty one");
    return true;
  }

  void Open() {
    std::error_code error;
    // A bare file name has no parent, and creating an empty path would report an error. An
    // existing folder is not an error.
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), error);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string why;
    OpenOutcome outcome = error ? OpenOutcome::Unusable : TryOpen(file.string(), flags, why);
    if (error) why = "cannot create its folder: " + error.message();
    if (outcome == OpenOutcome::BadFile) {
      log.Error("[Storage] " + file.string() + " is damaged or unreadable: " + why);
      // The failed attempt has already closed its connection, so the file is free to be renamed.
      // If the move fails, the outcome stays BadFile and memory is used.
      if (MoveAside()) outcome = TryOpen(file.string(), flags, why);
    }
    if (outcome == OpenOutcome::Ok) {
      persistent = true;
      return;
    }
    log.Error("[Storage] cannot use " + file.string() + " (" + why + "); keeping values in memory only, they will be lost on exit");
    // The same schema and statements are set up in memory, so the other methods need no special
    // case.
    if (TryOpen(":memory:", flags | SQLITE_OPEN_MEMORY, why) != OpenOutcome::Ok) {
      log.Error("[Storage] in-memory fallback failed: " + why);
    }
  }

  // Runs a prepared write with the key (and optionally a value already bound at 2).
  bool Write(sqlite3_stmt* statement, std::string_view key, std::string_view action) {
    if (statement == nullptr) return false;
    // Created after SetValue or SetNumber has bound parameter 2; its destructor clears that value
    // as well, on every way out.
    StatementUse use(statement);
    if (!BindText(statement, 1, key)) {
      LogSqlError(action, key);
      return false;
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
      LogSqlError(action, key);
      return false;
    }
    return true;
  }

  bool SetValue(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = statements.set.get();
    if (statement == nullptr) return false;
    if (!BindText(statement, 2, value)) {
      // Write, which normally clears the bindings, is not reached on this path.
      sqlite3_clear_bindings(statement);
      log.Error("[Storage] value for '" + std::string(key) + "' is too long");
      return false;
    }
    return Write(statement, key, "writing");
  }

  bool SetNumber(std::string_view key, int value) {
    sqlite3_stmt* statement = statements.set.get();
    if (statement == nullptr) return false;
    // Bound as an integer, so the column keeps the INTEGER type that GetInt asks for.
    sqlite3_bind_int64(statement, 2, value);
    return Write(statement, key, "writing");
  }

  // Steps a statement without parameters (the batch's begin, commit and rollback).
  bool Run(sqlite3_stmt* statement, std::string_view action) {
    if (statement == nullptr) return false;
    StatementUse use(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    LogSqlError(action, "a batch");
    return false;
  }

  bool Apply(const KeyValueWrite& write) {
    switch (write.kind) {
      case KeyValueWrite::Kind::SetString:
        return SetValue(write.key, write.text);
      case KeyValueWrite::Kind::SetInt:
        return SetNumber(write.key, write.number);
      case KeyValueWrite::Kind::Delete:
        return Write(statements.remove.get(), write.key, "deleting");
    }
    return false;
  }

  template <typename Read>
  void Find(std::string_view key, Read read) const {
    // `read` runs only when a row exists, and while the statement still stands on it. It must copy
    // what it needs, since column pointers die with the reset, and must not call Find again, which
    // would use this same statement.
    sqlite3_stmt* statement = statements.get.get();
    if (statement == nullptr) return;
    StatementUse use(statement);
    if (!BindText(statement, 1, key)) return;
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      // SQLITE_DONE means the key is missing: nothing is logged and the caller keeps its default.
      read(statement);
    } else if (code != SQLITE_DONE) {
      LogSqlError("reading", key);
    }
  }
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Logger& log)
    : impl_(std::make_unique<Impl>(std::move(file), log)) {
  // Failure to open is not thrown; callers learn of it from IsPersistent and MovedAsideFile.
  impl_->Open();
}

// Impl declares the statements after the connection, so they are finalised first.
SqliteKeyValueStore::~SqliteKeyValueStore() = default;

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  impl_->Find(key, [&](sqlite3_stmt* statement) {
    // Checked before reading because sqlite3_column_text would turn a stored number 12 into "12".
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Asked after the text, so it counts the bytes of that UTF-8 form. Assigning by length keeps
    // zero bytes inside a value.
    const int length = sqlite3_column_bytes(statement, 0);
    result.assign(text != nullptr ? text : "", static_cast<size_t>(length));
  });
  return result;
}

int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  impl_->Find(key, [&](sqlite3_stmt* statement) {
    // sqlite3_column_int64 would turn a stored text "12" into 12; the check returns the default
    // instead.
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) return;
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    // Only this store writes the file, so a wider number means outside editing.
    if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
  });
  return result;
}

bool SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { return impl_->SetValue(key, value); }

bool SqliteKeyValueStore::SetInt(std::string_view key, int value) { return impl_->SetNumber(key, value); }

bool SqliteKeyValueStore::Has(std::string_view key) const {
  sqlite3_stmt* statement = impl_->statements.has.get();
  if (statement == nullptr) return false;
  StatementUse use(statement);
  if (!BindText(statement, 1, key)) return false;
  const int code = sqlite3_step(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) impl_->LogSqlError("looking up", key);
  // A failed lookup also answers false, and only the log tells it from a missing key.
  return code == SQLITE_ROW;
}

bool SqliteKeyValueStore::Delete(std::string_view key) {
  return impl_->Write(impl_->statements.remove.get(), key, "deleting");
}

bool SqliteKeyValueStore::DeleteAll() {
  sqlite3_stmt* statement = impl_->statements.removeAll.get();
  if (statement == nullptr) return false;
  StatementUse use(statement);
  if (sqlite3_step(statement) != SQLITE_DONE) {
    impl_->LogSqlError("deleting", "every key");
    return false;
  }
  return true;
}

// Wraps the ordinary writes in one transaction, where they no longer commit one by one. If the
// second of three is refused, the first is rolled back and the third is never tried.
bool SqliteKeyValueStore::WriteBatch(std::span<const KeyValueWrite> writes) {
  if (writes.empty()) return true;
  Impl& store = *impl_;
  // Without the write lock nothing has changed yet, so there is nothing to roll back.
  if (!store.Run(store.statements.begin.get(), "starting")) return false;
  for (const KeyValueWrite& write : writes) {
    if (store.Apply(write)) continue;
    store.Run(store.statements.rollback.get(), "rolling back");
    store.log.Error("[Storage] a batch of " + std::to_string(writes.size()) + " writes was refused at '" + write.key +
                    "'; none of them is kept");
    return false;
  }
  if (store.Run(store.statements.commit.get(), "committing")) return true;
  // A commit that failed leaves the transaction open: end it, so later writes are not held in it.
  store.Run(store.statements.rollback.get(), "rolling back");
  return false;
}

// Each write commits before it returns, with synchronous=FULL, so nothing is left to flush; the
// answer only tells whether a file is behind the store.
bool SqliteKeyValueStore::Save() { return impl_->persistent && impl_->db != nullptr; }

const std::filesystem::path& SqliteKeyValueStore::File() const { return impl_->file; }
bool SqliteKeyValueStore::IsPersistent() const { return impl_->persistent; }
const std::filesystem::path& SqliteKeyValueStore::MovedAsideFile() const { return impl_->movedAside; }

}  // namespace engine
