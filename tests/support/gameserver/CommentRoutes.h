// The loopback server's map comments: "social/get-comment",
// "social/create-comment" and "social/like-comment" over one SQLite store
// (in memory, or a file that keeps them across restarts). Every value that
// comes from a request reaches SQL only as a bound parameter.
//
// The player is the login's provider and token. A comment needs a player
// with a name (1026), 10 to 500 characters of valid UTF-8 (1016) and 300 s
// since the player's last one (400); its text is stored byte for byte. Pages
// are 20 records, newest first, for one mode and map, of every language when
// the asked language is empty. A like counts once per player and comment
// (again: 400); an unknown id answers 1017. Records use the members "0" id,
// "1" language, "2" time (decimal text), "3" likes, "4" name, "5" message.
//
// Thread-safe: the loopback's handler threads call it at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "support/LoopbackServer.h"

namespace test_support {

class CommentRoutes {
 public:
  static constexpr int kPageSize = 20;
  static constexpr int kMinCharacters = 10;
  static constexpr int kMaxCharacters = 500;
  static constexpr std::int64_t kCommentGapSeconds = 300;

  // `nowSeconds` is the server's clock; `nameOf` the name a token set, or "".
  CommentRoutes(std::function<std::int64_t()> nowSeconds, std::function<std::string(const std::string&)> nameOf);
  ~CommentRoutes();
  CommentRoutes(const CommentRoutes&) = delete;
  CommentRoutes& operator=(const CommentRoutes&) = delete;

  // Moves the store to a file (created when missing); false when it cannot
  // be opened, in which case the store stays where it was.
  bool Open(const std::string& path);
  // A few comments on the first campaign maps, when the store holds none (local play).
  void SeedLocal();
  // Adds a comment as it stands, bypassing the checks (tests and seeds); its id.
  std::string Add(int gameMode, int mapId, const std::string& language, const std::string& name,
                  const std::string& message, std::int64_t time, std::int64_t likes = 0);
  std::int64_t Count() const;

  Reply Get(const RecordedRequest& r);
  Reply Create(const RecordedRequest& r);
  Reply Like(const RecordedRequest& r);

  // Characters of a UTF-8 text; -1 when it is not valid UTF-8.
  static int CountCharacters(const std::string& text);

 private:
  struct Store;
  std::function<std::int64_t()> now_;
  std::function<std::string(const std::string&)> nameOf_;
  std::unique_ptr<Store> store_;
};

}  // namespace test_support
