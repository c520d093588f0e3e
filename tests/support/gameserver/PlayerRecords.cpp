/*
 * Keeps saves and names as rows of two SQLite tables and holds no copy in memory, so a read sees
 * the latest write. The constructor creates the tables when they are absent, and a write replaces
 * the row with the same key.
 */
#include "support/gameserver/PlayerRecords.h"

#include "support/gameserver/ServerDatabase.h"

namespace test_support {

PlayerRecords::PlayerRecords(ServerDatabase& database) : database_(database) {
  // The key is the pair, so one token under providers 0 and 1 holds two separate saves.
  database_.Run(
      "CREATE TABLE IF NOT EXISTS player_saves(provider INTEGER NOT NULL, token TEXT NOT NULL, "
      "plain TEXT NOT NULL, PRIMARY KEY(provider, token))");
  database_.Run("CREATE TABLE IF NOT EXISTS player_names(token TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL)");
}

void PlayerRecords::Save(int provider, const std::string& token, const std::string& plainJson) {
  database_.Run("INSERT OR REPLACE INTO player_saves(provider, token, plain) VALUES (?, ?, ?)",
                {static_cast<std::int64_t>(provider), token, plainJson});
}

std::optional<std::string> PlayerRecords::Load(int provider, const std::string& token) const {
  const auto rows = database_.Rows("SELECT plain FROM player_saves WHERE provider = ? AND token = ?",
                                   {static_cast<std::int64_t>(provider), token});
  // A missing row is nullopt, which keeps it apart from a save whose text is empty.
  if (rows.empty()) return std::nullopt;
  return ServerDatabase::Text(rows[0][0]);
}

bool PlayerRecords::SetName(const std::string& token, const std::string& name) {
  bool taken = false;
  database_.InTransaction([&] {
    // The table has no unique constraint on the name, so this query is what refuses duplicates.
    // Leaving out the caller's own token lets a player send their current name again and get true.
    taken = !database_.Rows("SELECT 1 FROM player_names WHERE name = ? AND token <> ?", {name, token}).empty();
    if (!taken) database_.Run("INSERT OR REPLACE INTO player_names(token, name) VALUES (?, ?)", {token, name});
  });
  return !taken;
}

void PlayerRecords::ForceName(const std::string& token, const std::string& name) {
  database_.Run("INSERT OR REPLACE INTO player_names(token, name) VALUES (?, ?)", {token, name});
}

std::string PlayerRecords::Name(const std::string& token) const {
  const auto rows = database_.Rows("SELECT name FROM player_names WHERE token = ?", {token});
  return rows.empty() ? std::string() : ServerDatabase::Text(rows[0][0]);
}

}  // namespace test_support
