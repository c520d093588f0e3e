// The loopback game server's stored state: one SQLite file shared by every
// family's records, so a server restarted on the same file finds them all.
// An empty file name keeps the state in memory (for tests that never restart).
//
//   ServerDatabase db("/tmp/server.sqlite");
//   db.Run("INSERT INTO t(a, b) VALUES (?, ?)", {1, "text"});
//   for (const auto& row : db.Rows("SELECT a, b FROM t")) ...
//   db.InTransaction([&] { ... });   // every call inside commits together
//
// Thread-safe: one lock guards the connection; InTransaction holds it for the
// whole body, so a check and its record cannot interleave with another request.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace test_support {

class ServerDatabase {
 public:
  using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
  using Row = std::vector<Value>;

  // Opens or creates `file` (folders made on the way); throws std::runtime_error
  // when it cannot.
  explicit ServerDatabase(const std::string& file);
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  // One statement with its values bound in order; throws std::runtime_error on
  // an SQL error (a broken constraint included).
  void Run(std::string_view sql, std::initializer_list<Value> values = {});
  std::vector<Row> Rows(std::string_view sql, std::initializer_list<Value> values = {});
  // Runs `body` as one transaction: committed when it returns, rolled back
  // when it throws (the exception goes on).
  void InTransaction(const std::function<void()>& body);

  static std::int64_t Int(const Value& v) { return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0; }
  static std::string Text(const Value& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string(); }
  static bool IsNull(const Value& v) { return std::holds_alternative<std::nullptr_t>(v); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::recursive_mutex mutex_;
};

}  // namespace test_support
