/*
 * Tests the SQLite store against real files: reopening, damaged and foreign files, unusable paths,
 * refused batches and sudden kills. Most tests open a store on the same path again, since a new
 * store knows only what reached the file. Two of them fork a child that writes numbered rounds
 * without end, wait for its byte on a pipe, kill it and examine the file from the parent. The
 * fixture collects error lines, so a test can demand either silence or a report.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

// Binary mode keeps every byte, so results can be compared with the original. A file that cannot
// be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// store opens the file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class SqliteKeyValueStoreTest : public testing::Test {
 protected:
  // The sink captures this, so log_ must not be handed to anything that outlives the fixture.
  SqliteKeyValueStoreTest() {
    log_.AddSink([this](const LogLine& line) {
      if (line.level == LogLevel::Error) errors_.push_back(line.text);
    });
  }

  std::filesystem::path File() const { return folder_.path() / "prefs.sqlite"; }

  // States what must hold after a file was rejected: the store is on disk, shows no old content
  // and accepts writes. It leaves money set to {"g":5}, which the garbage test looks for after
  // reopening.
  void ExpectEmptyAndWorking(SqliteKeyValueStore& store) {
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.Has("money"));
    EXPECT_TRUE(store.SetString("money", "{\"g\":5}"));
    EXPECT_TRUE(store.Save());
  }

  TempFolder folder_;
  Logger log_;
  std::vector<std::string> errors_;
};

TEST_F(SqliteKeyValueStoreTest, ValuesAndDeletesSurviveReopening) {
  {
    // The scope closes this store before the next one opens the file, so the values read below
    // come from disk.
    SqliteKeyValueStore store(File(), log_);
    ASSERT_TRUE(store.IsPersistent());
    store.SetString("setting", "{\"l\":2}");
    store.SetString("gone", "x");
    store.SetInt("verify_client_code", 2);
    store.SetString("unicode/\xE2\x98\x85", "\xE2\x98\x85\xE2\x98\x85");
    store.Delete("gone");
    EXPECT_TRUE(store.Save());
  }
  {
    SqliteKeyValueStore store(File(), log_);
    EXPECT_EQ(store.GetString("setting"), "{\"l\":2}");
    EXPECT_EQ(store.GetInt("verify_client_code"), 2);
    EXPECT_EQ(store.GetString("unicode/\xE2\x98\x85"), "\xE2\x98\x85\xE2\x98\x85");
    EXPECT_FALSE(store.Has("gone"));
    // No Save follows: the third store has to find the deletion in the file anyway.
    EXPECT_TRUE(store.DeleteAll());
  }
  SqliteKeyValueStore store(File(), log_);
  EXPECT_FALSE(store.Has("setting"));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SqliteKeyValueStoreTest, WritesAreKeptWithoutSave) {
  // Set writes through: a process that dies before Save loses nothing.
  { SqliteKeyValueStore(File(), log_).SetString("quest", "{\"q\":1}"); }
  EXPECT_EQ(SqliteKeyValueStore(File(), log_).GetString("quest"), "{\"q\":1}");
}

TEST_F(SqliteKeyValueStoreTest, CreatesMissingFolders) {
  const std::filesystem::path deep = folder_.path() / "a" / "b" / "prefs.sqlite";
  { SqliteKeyValueStore(deep, log_).SetInt("k", 1); }
  EXPECT_TRUE(std::filesystem::exists(deep));
  EXPECT_EQ(SqliteKeyValueStore(deep, log_).GetInt("k"), 1);
}

TEST_F(SqliteKeyValueStoreTest, GarbageFileIsKeptAsideAndAnEmptyStoreStarts) {
  const std::string garbage = "this is not a database, but it may be the player's only copy";
  WriteFile(File(), garbage);
  SqliteKeyValueStore store(File(), log_);
  ExpectEmptyAndWorking(store);
  ASSERT_FALSE(store.MovedAsideFile().empty());
  EXPECT_EQ(ReadFile(store.MovedAsideFile()), garbage);
  EXPECT_NE(store.MovedAsideFile().filename().string().find("prefs.sqlite.broken-"), std::string::npos);
  EXPECT_FALSE(errors_.empty());
  SqliteKeyValueStore reopened(File(), log_);
  EXPECT_EQ(reopened.GetString("money"), "{\"g\":5}");
  // MovedAsideFile tells about this opening alone. The file was healthy by now, so nothing was
  // moved.
  EXPECT_TRUE(reopened.MovedAsideFile().empty());
}

TEST_F(SqliteKeyValueStoreTest, DamagedDatabaseNeverCrashesAndItsBytesAreKept) {
  {
    SqliteKeyValueStore store(File(), log_);
    // 300 values of 300 bytes make at least 90,000 bytes, well above the 16,384 that the test
    // needs for its damage.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
  }
  std::string bytes = ReadFile(File());
  ASSERT_GT(bytes.size(), 16384u);
  // Overwrites 8,192 bytes but spares the first 4,096, where the SQLite header sits. The file
  // still looks like a database from its start, so the damage has to be found further in.
  for (size_t i = 4096; i < 12288; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(File(), bytes);
  SqliteKeyValueStore store(File(), log_);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.SetString("after", "ok"));
  EXPECT_EQ(store.GetString("after"), "ok");
  // The damage is found by the check at open: the bytes are kept aside untouched.
  ASSERT_FALSE(store.MovedAsideFile().empty());
  EXPECT_EQ(ReadFile(store.MovedAsideFile()), bytes);
}

// The file is a healthy SQLite database with a table called entries, but with other columns.
// Opening it and finding the table name is therefore not enough to accept it.
TEST_F(SqliteKeyValueStoreTest, ForeignDatabaseIsNotReused) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE entries(other INTEGER); INSERT INTO entries VALUES(1)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  SqliteKeyValueStore store(File(), log_);
  ExpectEmptyAndWorking(store);
  EXPECT_FALSE(store.MovedAsideFile().empty());
}

TEST_F(SqliteKeyValueStoreTest, UnusablePathFallsBackToMemoryAndSaysSo) {
  // A plain file stands where a folder would be needed, so the path cannot be created whatever
  // rights the test runs with.
  WriteFile(folder_.path() / "plain-file", "x");
  SqliteKeyValueStore store(folder_.path() / "plain-file" / "sub" / "prefs.sqlite", log_);
  EXPECT_FALSE(store.IsPersistent());
  // Writes still succeed, in memory, so only IsPersistent, Save and the log reveal that nothing
  // will last.
  EXPECT_TRUE(store.SetString("money", "1"));
  EXPECT_EQ(store.GetString("money"), "1");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(errors_.empty());
  EXPECT_EQ(ReadFile(folder_.path() / "plain-file"), "x");
}

// A child process saves every key over and over and is killed mid-loop; the
// store must reopen clean with each key holding a whole value of the last or
// the one-before-last round, in write order.
constexpr int kKeys = 24;

// The text names its own round and key, which lets RoundOf rebuild it: round 1 and key 2 give
// "1:2:" followed by 3,074 letters 'b'. Length varies by key and letter by round, so a mixture of
// two values does not match.
std::string RoundValue(int round, int key) {
  // Long enough to span pages, so a torn write would show as a mixed value.
  return std::to_string(round) + ":" + std::to_string(key) + ":" + std::string(3000 + key * 37, static_cast<char>('a' + round % 26));
}

// Takes the round from the digits before the first colon, builds the full value for it and
// compares. A missing, torn or foreign value gives -1, which is below any real round.
int RoundOf(const std::string& value, int key) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos) return -1;
  const int round = std::atoi(value.substr(0, colon).c_str());
  return value == RoundValue(round, key) ? round : -1;
}

// Runs in the child and never returns, so the child cannot go on into the test runner. Each key's
// text is written before its counter, and the parent's checks depend on that order.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int readyPipe) {
  ::alarm(30);  // never outlive a test run that forgot us
  Logger log;
  SqliteKeyValueStore store(file, log);
  for (int round = 1;; ++round) {
    for (int key = 0; key < kKeys; ++key) {
      store.SetString("section" + std::to_string(key), RoundValue(round, key));
      store.SetInt("round" + std::to_string(key), round);
    }
    store.Save();
    // After two full rounds every key has been overwritten by this child, so nothing from the seed
    // or an earlier attempt is left when the parent is told to go on.
    if (round == 2) {
      const char ready = 'r';
      (void)!::write(readyPipe, &ready, 1);
    }
  }
}

TEST_F(SqliteKeyValueStoreTest, KillDuringSavesLeavesEveryKeyOldOrNew) {
  {
    // Seeds every key with round 0. The scope also closes the store before the fork, because a
    // SQLite connection must not be carried into a child process.
    SqliteKeyValueStore store(File(), log_);
    for (int key = 0; key < kKeys; ++key) {
      store.SetString("section" + std::to_string(key), RoundValue(0, key));
      store.SetInt("round" + std::to_string(key), 0);
    }
  }
  for (int attempt = 0; attempt < 6; ++attempt) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(File(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    // Blocks until the child is ready. The parent has closed its own write end, so a child that
    // dies early makes read return 0 instead of hanging the test.
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
    ::close(pipeEnds[0]);
    ::usleep(static_cast<useconds_t>(3000 + attempt * 7919));
    // The wait before this grows from 3,000 microseconds to 42,595 over the six attempts, so the
    // kill lands at different points of the loop. SIGKILL cannot be caught, so the child gets no
    // chance to tidy up.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // The child must be gone before the file is reopened, as its locks last until it ends.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";

    SqliteKeyValueStore store(File(), log_);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.MovedAsideFile().empty()) << "kill left a damaged file";
    int previous = INT_MAX;
    int newest = 0;
    for (int key = 0; key < kKeys; ++key) {
      const int round = RoundOf(store.GetString("section" + std::to_string(key)), key);
      ASSERT_GE(round, 1) << "torn or lost value under section" << key;
      const int counted = store.GetInt("round" + std::to_string(key), -1);
      // The counter may lag by one, since the kill can fall between the two writes of a key: text
      // of round 8, counter still 7.
      ASSERT_TRUE(counted == round || counted == round - 1) << "key " << key;
      // Keys are written in order, one transaction each: rounds never rise along the keys.
      ASSERT_LE(round, previous);
      previous = round;
      newest = std::max(newest, round);
    }
    // previous now holds the last key's round. A kill at key 10 of round 8, before its text is
    // committed, leaves 8 in keys 0 to 9 and 7 in the rest, so the ends differ by one at most.
    EXPECT_GE(previous, newest - 1);
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SqliteKeyValueStoreTest, RefusedBatchKeepsNoneOfItsWrites) {
  SqliteKeyValueStore store(File(), log_);
  ASSERT_TRUE(store.SetString("money", "before"));
  {
    // A second connection makes the file refuse one key, as a full disk or a damaged page would refuse a write.
    sqlite3* raw = nullptr;
    // The trigger is stored in the file, so it also binds the store's connection, which is already
    // open. RAISE(ABORT) undoes only the failing statement, so the earlier writes of the batch
    // must be rolled back separately.
    ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'refused here'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  const KeyValueWrite batch[] = {KeyValueWrite::String("money", "after"), KeyValueWrite::Remove("quest"),
                                 KeyValueWrite::String("refused", "x"), KeyValueWrite::String("mark", "given")};
  // Written after the batch was built but before it is applied, so the Remove has a real entry to
  // delete and the rollback has one to restore.
  ASSERT_TRUE(store.SetString("quest", "kept"));
  EXPECT_FALSE(store.WriteBatch(batch));
  EXPECT_EQ(store.GetString("money"), "before");
  EXPECT_EQ(store.GetString("quest"), "kept");
  // mark stands after the refused write, so this shows that the batch did not carry on past the
  // failure.
  EXPECT_FALSE(store.Has("mark"));
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("none of them is kept"), std::string::npos) << errors_.back();
  // The batch left no transaction open: later writes are committed on their own.
  EXPECT_TRUE(store.SetString("mark", "later"));
  // A second connection sees only committed data, so it would miss this write if a transaction
  // were still open.
  EXPECT_EQ(SqliteKeyValueStore(File(), log_).GetString("mark"), "later");
}

// A child process writes every key in one batch per round and is killed at
// random moments, inside a batch too: the reopened store has one round in every key.
[[noreturn]] void BatchForever(const std::filesystem::path& file, int readyPipe) {
  ::alarm(30);
  Logger log;
  SqliteKeyValueStore store(file, log);
  std::vector<KeyValueWrite> batch;
  for (int round = 1;; ++round) {
    batch.clear();
    for (int key = 0; key < kKeys; ++key) {
      batch.push_back(KeyValueWrite::String("section" + std::to_string(key), RoundValue(round, key)));
      batch.push_back(KeyValueWrite::Int("round" + std::to_string(key), round));
    }
    // One call carries 48 writes, a text and a counter for each of the 24 keys, and no Save
    // follows it.
    store.WriteBatch(batch);
    if (round == 2) {
      const char ready = 'r';
      (void)!::write(readyPipe, &ready, 1);
    }
  }
}

// Unlike the test with single writes, no lag between keys is allowed here: a kill must leave all
// of a batch or none of it.
TEST_F(SqliteKeyValueStoreTest, KillDuringBatchesLeavesOneWholeBatch) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      BatchForever(File(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
    ::close(pipeEnds[0]);
    ::usleep(static_cast<useconds_t>(2000 + attempt * 6151));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";

    SqliteKeyValueStore store(File(), log_);
    ASSERT_TRUE(store.MovedAsideFile().empty()) << "kill left a damaged file";
    const int round = RoundOf(store.GetString("section0"), 0);
    // The ready byte is sent after the second batch returned, so that round is the least that may
    // be found.
    ASSERT_GE(round, 2);
    for (int key = 0; key < kKeys; ++key) {
      // Key 0 sets the round that every other text and every counter must match.
      ASSERT_EQ(RoundOf(store.GetString("section" + std::to_string(key)), key), round) << "key " << key;
      ASSERT_EQ(store.GetInt("round" + std::to_string(key), -1), round) << "key " << key;
    }
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace engine
