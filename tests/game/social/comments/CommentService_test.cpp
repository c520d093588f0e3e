// The comment family end to end: the client's requests, the loopback
// server's store and rules over real HTTP, and the reader of its replies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comments/CommentWorld.h"
#include "game/profile/net/FamilyClients.h"
#include "game/social/comments/CommentItem.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using Comment::CommentItemRef;
using Comment::SortType;
using test_support::CommentRoutes;

// n counts repeats of each, not bytes: Repeat(500, "\xC3\xA9") is 500 characters but 1000 bytes,
// which is how the length test tells the two apart.
std::string Repeat(int n, const char* each = "a") {
  std::string text;
  for (int i = 0; i < n; ++i) text += each;
  return text;
}

class CommentServiceTest : public CommentWorld {};

// Refused rows leave the clock alone. The ten-character row is accepted at the very second the
// nine-character one was refused, so a refusal does not start the five-minute wait.
TEST_F(CommentServiceTest, TheServerTakesTenToFiveHundredCharactersOfOnePlayerWithANameEveryFiveMinutes) {
  struct Case {
    const char* name;
    std::string text;
    int wantCode;
  };
  // The rows sit on both sides of each limit: 9 and 10 characters, 500 and 501. The 500 row holds
  // 1000 bytes, so it passes only if the server counts characters. The last row has an allowed
  // length, 12, and so can fail only for its encoding.
  const Case cases[] = {
      {"9", Repeat(9), 400},
      {"10", Repeat(10), 200},
      {"500 two-byte characters", Repeat(500, "\xC3\xA9"), 200},
      {"501", Repeat(501), 400},
      {"broken UTF-8", std::string(12, '\xFF'), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [record, code] = Create(c.text);
    EXPECT_EQ(code, c.wantCode);
    if (c.wantCode != 200) continue;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->message, c.text);
    EXPECT_EQ(record->time, std::to_string(clock_.ms / 1000)) << "the time as decimal text";
    EXPECT_EQ(record->player_name, "Tester");
    EXPECT_EQ(record->language, "en");
    // Each accepted comment is followed by the full gap. Without it the next row would be refused
    // for pace, and its own reason for passing or failing would go untested.
    Later(CommentRoutes::kCommentGapSeconds);
  }
  // The edge of the gap, from an accepted comment at T: refused at T + 299 s, accepted at T + 300
  // s. The refused try in between does not restart the wait.
  EXPECT_EQ(Create(Repeat(20)).second, 200);
  Later(CommentRoutes::kCommentGapSeconds - 1);
  EXPECT_EQ(Create(Repeat(20)).second, 400) << "a second within 300 s";
  Later(1);
  EXPECT_EQ(Create(Repeat(20)).second, 200);
  // The gap is waited out before the player changes, so the missing name is the one reason left
  // for the refusal.
  Later(CommentRoutes::kCommentGapSeconds);
  SignInAs("nameless");
  EXPECT_EQ(Create(Repeat(20)).second, 400) << "a player without a name";
  // Two rows of the table (10 and 500 characters) and the two accepted texts of 20 make four;
  // refused texts are not stored.
  EXPECT_EQ(server.Comments().Count(), 4);
}

TEST_F(CommentServiceTest, PagesOfTwentyNewestFirstPerModeMapAndLanguage) {
  // Fills mode 0, map 3 with P0 to P44, each one second newer than the last. Every third is "de",
  // which gives 15 German and 30 English comments.
  for (int i = 0; i < 45; ++i)
    server.Comments().Add(0, 3, i % 3 == 0 ? "de" : "en", "P" + std::to_string(i), Repeat(12), kNow - 1000 + i);
  // These two are newer than all 45 above. If the map or the mode were not filtered, one of them
  // would head the page in place of P44.
  server.Comments().Add(0, 4, "en", "other map", Repeat(12), kNow);
  server.Comments().Add(3, 3, "en", "other mode", Repeat(12), kNow);
  struct Case {
    const char* language;
    int offset;
    size_t want;
    const char* first;
  };
  // An empty language means all of them. Offset 20 skips P44 to P25 and starts at P24; offset 40
  // leaves the five from P4 down; offset 60 is past the end and gives an empty page, not a
  // failure. The newest "de" is P42, the highest multiple of 3. Twenty "en" comments down from P44
  // end at P16, so the second English page starts at P14 and holds the last ten.
  const Case cases[] = {{"", 0, 20, "P44"}, {"", 20, 20, "P24"}, {"", 40, 5, "P4"}, {"", 60, 0, nullptr},
                        {"de", 0, 15, "P42"}, {"en", 20, 10, "P14"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(c.offset));
    auto page = Page(0, 3, c.language, c.offset);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->size(), c.want);
    // A null first marks the page expected to be empty, where front() must not be called.
    if (c.first) {
      EXPECT_EQ(page->front()->player_name, c.first);
    }
    for (size_t i = 1; i < page->size(); ++i) EXPECT_GT((*page)[i - 1]->Seconds(), (*page)[i]->Seconds());
  }
  // A language that reads as SQL is only a language.
  auto none = Page(0, 3, "x' OR '1'='1", 0);
  // has_value() tells an answered request with no matches from a failed one, so the empty list
  // below is a real answer.
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST_F(CommentServiceTest, AnyTextArrivesAndReadsBackExactly) {
  // The &, =, %20 and + would each change if the form body were encoded or decoded once too often
  // or too seldom. The line break, the non-ASCII letters, the markup and the quote must pass
  // through request, store and JSON reply alike.
  const std::string text = "a&b=c%20d+e\nzweite Zeile: Grüße, привет <color=red>red</color> '); DROP TABLE comments; --";
  auto [record, code] = Create(text);
  ASSERT_EQ(code, 200);
  EXPECT_EQ(record->message, text);
  auto page = Page(0, 0, "", 0);
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(page->size(), 1u);
  EXPECT_EQ(page->front()->message, text);
  // The comment can still be counted, so the quoted SQL in the text was stored and not run.
  EXPECT_EQ(server.Comments().Count(), 1);
}

// Likes are counted per player and comment: the same id is refused on the second try, then
// accepted once another player signs in. The comment starts with 4 likes and two are accepted, so
// the page shows 6.
TEST_F(CommentServiceTest, ALikeCountsOncePerPlayerAndAnUnknownIdIsRefused) {
  const std::string id = server.Comments().Add(0, 0, "en", "Rowan", Repeat(12), kNow, 4);
  EXPECT_EQ(Like(id), 200);
  EXPECT_EQ(Like(id), 400) << "again";
  SignInAs("player-token-0002");
  EXPECT_EQ(Like(id), 200);
  EXPECT_EQ(Page(0, 0, "", 0)->front()->number_likes, 6);

  EXPECT_EQ(Like("999"), 400) << "unknown";
  // Calls the route without HTTP or the client, to see the reply body itself. The second id
  // decodes to "1 OR 1=1" and gets the same answer as an id that does not exist.
  test_support::RecordedRequest direct;
  direct.body = "comment_id=999";
  EXPECT_EQ(server.Comments().Like(direct).body, R"({"code":1017})");
  direct.body = "comment_id=1%20OR%201%3D1";
  EXPECT_EQ(server.Comments().Like(direct).body, R"({"code":1017})");
}

// Each pass builds a new server on the same database file, so whatever the second pass finds must
// have come from that file. The folder is declared outside the loop and outlives both servers.
TEST_F(CommentServiceTest, AServerRestartedOnItsFileKeepsCommentsAndLikes) {
  engine::TempFolder folder;
  test_support::GameServerSettings onFile = test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR);
  onFile.databaseFile = (folder.path() / "server.sqlite").string();
  std::string id;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run" : "restarted");
    test_support::GameServer own(onFile);
    // Both runs start at the same time. The second run's comment therefore falls inside the gap of
    // the first run's, and is refused only if the restarted server still knows when that one was
    // made.
    own.SetClock(kNow * 1000);
    own.SetPlayerName(login.token, "Tester");
    // The old client is dropped before the new one is built; plain assignment would construct the
    // second while the first still exists.
    client.reset();
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    ASSERT_TRUE(settings.Read(own.AddressesJson(), "loopback"));
    client = std::make_unique<GameClient>(std::move(settings));
    if (run == 0) {
      const CommentItemRef record = Create(Repeat(15, "k")).first;
      ASSERT_NE(record, nullptr);
      id = record->id;
      ASSERT_EQ(Like(id), 200);
      continue;
    }
    auto page = Page(0, 0, "", 0);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->size(), 1u);
    EXPECT_EQ(page->front()->message, Repeat(15, "k"));
    EXPECT_EQ(page->front()->number_likes, 1);
    EXPECT_EQ(Like(id), 400) << "the like is remembered too";
    EXPECT_EQ(Create(Repeat(15, "k")).second, 400) << "and the pace";
    client.reset();
  }
}

TEST(CommentReader, BadRepliesAndRecordsAreLeftOut) {
  Log::IsTest = true;
  EXPECT_FALSE(Comment::ReadCommentList("not json"));
  EXPECT_FALSE(Comment::ReadCommentList(R"({"0":"1"})"));
  // An array with only spaces in it is valid JSON and would read as an empty list. At
  // kMaxReplyBytes + 2 bytes, its size is the one thing that can refuse it.
  EXPECT_FALSE(Comment::ReadCommentList("[" + std::string(Comment::CommentItem::kMaxReplyBytes, ' ') + "]"));
  EXPECT_EQ(Comment::ReadComment("{\"code\":1016}"), nullptr);
  struct Case {
    const char* name;
    std::string record;
    bool kept;
  };
  // The keys are "0" id, "1" language, "2" time, "3" likes, "4" name and "5" text. Only id and
  // time are required, and either may be a number or text. An optional field that is present with
  // a wrong type or range drops the whole record.
  const Case cases[] = {
      {"whole", R"({"0":"7","1":"en","2":"1773136800","3":2,"4":"Rowan","5":"hello there"})", true},
      {"number id and time", R"({"0":7,"2":1773136800})", true},
      {"no id", R"({"1":"en","2":"1773136800"})", false},
      {"empty id", R"({"0":"","2":"1773136800"})", false},
      {"time not digits", R"({"0":"7","2":"soon"})", false},
      {"negative time", R"({"0":"7","2":"-5"})", false},
      {"negative likes", R"({"0":"7","2":"1","3":-1})", false},
      {"likes as text", R"({"0":"7","2":"1","3":"2"})", false},
      {"text past 500", R"({"0":"7","2":"1","5":")" + Repeat(501) + R"("})", false},
      {"text of 500", R"({"0":"7","2":"1","5":")" + Repeat(500) + R"("})", true},
      {"name mistyped", R"({"0":"7","2":"1","4":{}})", false},
      {"not an object", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = Comment::ReadCommentList("[" + c.record + "]");
    // A bad record costs only itself: the list still reads and comes back one shorter.
    // ReadComment, given the same record alone, must agree.
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->size(), c.kept ? 1u : 0u);
    EXPECT_EQ(Comment::ReadComment(c.record) != nullptr, c.kept);
  }
}

TEST(CommentReader, SortsKeepOrderForEqualKeysAndAnUnreadableTimeIsTheOldest) {
  Log::IsTest = true;
  auto item = [](const char* id, const char* time, int likes, const char* language) {
    auto r = std::make_shared<Comment::CommentItem>();
    r->id = id, r->time = time, r->number_likes = likes, r->language = language;
    return r;
  };
  auto ids = [](const std::vector<CommentItemRef>& list) {
    std::string out;
    for (const auto& r : list) out += r->id;
    return out;
  };
  // a and c tie on likes, as do b and e, and b and d both have unreadable times, so each sort has
  // ties that must keep their order here.
  const std::vector<CommentItemRef> page = {item("a", "100", 1, "en"), item("b", "soon", 5, "de"),
                                            item("c", "300", 1, "en"), item("d", "", 0, "en"),
                                            item("e", "200", 5, "ru")};
  struct Case {
    SortType kind;
    const char* want;
  };
  // By time: c 300, e 200, a 100, then b and d as they stood. By likes: b and e with 5, a and c
  // with 1, d with 0. Language does not reorder but keeps only the "en" items, and None changes
  // nothing.
  for (const Case& c : {Case{SortType::Time, "ceabd"}, Case{SortType::Like, "beacd"},
                        Case{SortType::Language, "acd"}, Case{SortType::None, "abcde"}}) {
    // SortList works in place and can remove items, so each case gets its own copy of the page.
    std::vector<CommentItemRef> list = page;
    Comment::SortList(list, c.kind, "en");
    EXPECT_EQ(ids(list), c.want) << static_cast<int>(c.kind);
  }
  // Many unreadable times among readable ones: a strict order all the same.
  std::vector<CommentItemRef> many;
  // Multiples of 3 get a readable time, the rest "x". The highest one below 200 is 198, which must
  // come first. std::to_string's temporary lives until the end of the statement, long enough for
  // item to copy it.
  for (int i = 0; i < 200; ++i) many.push_back(item("x", i % 3 ? "x" : std::to_string(i).c_str(), 0, "en"));
  Comment::SortList(many, SortType::Time, "en");
  EXPECT_EQ(many.front()->time, "198");
  EXPECT_EQ(many.back()->time, "x");
}

}  // namespace
