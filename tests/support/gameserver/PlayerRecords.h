// The loopback game server's player records: cloud saves per (provider, token)
// ("data/save", "data/load") and player names per token ("player/update-info"),
// kept in the server's database so a server restarted on its file finds them.
//
//   PlayerRecords players(database);
//   players.Save(1, "token", "{...}");
//   players.Load(1, "token");               // the plain JSON, or nullopt
//   players.SetName("token", "Ada");        // false: another token holds it
#pragma once

#include <optional>
#include <string>

namespace test_support {

class ServerDatabase;

class PlayerRecords {
 public:
  explicit PlayerRecords(ServerDatabase& database);

  void Save(int provider, const std::string& token, const std::string& plainJson);
  std::optional<std::string> Load(int provider, const std::string& token) const;
  // Gives `token` the name unless another token holds it; checked and written
  // in one transaction, so two players asking at once cannot both take it.
  bool SetName(const std::string& token, const std::string& name);
  // Gives `token` the name whoever holds it (a test's arrangement).
  void ForceName(const std::string& token, const std::string& name);
  // The token's name; empty when it has none.
  std::string Name(const std::string& token) const;

 private:
  ServerDatabase& database_;
};

}  // namespace test_support
