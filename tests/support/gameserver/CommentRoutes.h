// The loopback server's map comments: "social/get-comment",
// "social/create-comment" and "social/like-comment", kept in the server's
// database (ServerDatabase.h), so a server restarted on its file finds them.
// Every value that comes from a request reaches SQL only as a bound parameter.
//
// The player is the login's provider and token. A comment needs a player
// with a name (1026), 10 to 500 characters of valid UTF-8 (1016) and 300 s
// since the player's last one (400); its text is stored byte for byte. Pages
// are 20 records, newest first, for one mode and map, of every language when
// the asked language is empty. A like counts once per player and comment
// (again: 400); an unknown id answers 1017. Records use the members "0" id,
// "1" language, "2" time (decimal text), "3" likes, "4" name, "5" message.
//
// Thread-safe: the database's lock; a check and its write are one transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/LoopbackServer.h"

namespace test_support {

class ServerDatabase;

class CommentRoutes {
 public:
  static constexpr int kPageSize = 20;
  static constexpr int kMinCharacters = 10;
  static constexpr int kMaxCharacters = 500;
  static constexpr std::int64_t kCommentGapSeconds = 300;

  // `nowSeconds` is the server's clock; `nameOf` the name a token set, or "".
  // Makes its tables when the database lacks them.
  CommentRoutes(ServerDatabase& database, std::function<std::int64_t()> nowSeconds,
                std::function<std::string(const std::string&)> nameOf);
  CommentRoutes(const CommentRoutes&) = delete;
  CommentRoutes& operator=(const CommentRoutes&) = delete;
  // A few comments on the first campaign maps and the arena, when the store holds none (local play).
  void SeedLocal();
  // Adds a comment as it stands, bypassing the checks (tests and seeds); its id.
  std::string Add(int gameMode, int mapId, const std::string& language, const std::string& name,
                  const std::string& message, std::int64_t time, std::int64_t likes = 0);
  std::int64_t Count() const;
  // Forgets every comment and like; ids start again at 1 (tests).
  void Clear();

  Reply Get(const RecordedRequest& r);
  Reply Create(const RecordedRequest& r);
  Reply Like(const RecordedRequest& r);

  // Characters of a UTF-8 text; -1 when it is not valid UTF-8.
  static int CountCharacters(const std::string& text);

 private:
  ServerDatabase& db_;
  std::function<std::int64_t()> now_;
  std::function<std::string(const std::string&)> nameOf_;
};

}  // namespace test_support
