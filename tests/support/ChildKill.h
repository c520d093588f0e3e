// Runs a flow in a forked child whose profile store is a real SQLite file
// behind StoreWrites, killed (SIGKILL) just before one of its store writes,
// so the parent can read the file back as a crash would leave it.
//
//   const bool killed = test_support::RunKilledAt(file, engine_.log(), 2, [&](engine::KeyValueStore& store) {
//     PlayerPrefs::Bind(&store);
//     Reload();
//     flow();
//   });
//
// Returns true when the child died at write `at` (1 the first), false when the
// flow ended before making that many writes. A failure inside the child fails
// the test.
//
// KillSweep does that at every write in turn, each time on a fresh file:
//
//   test_support::KillSweep sweep{file, engine_.log(), store_, [&] { Reload(); }};
//   const int writes = sweep.Run(prepare, flow, [&](bool done) { ... the file as read back ... });
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "support/StoreWrites.h"

namespace test_support {

inline bool RunKilledAt(const std::filesystem::path& file, engine::Logger& log, int at,
                        const std::function<void(engine::KeyValueStore&)>& flow) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const int partsBefore = test->result()->total_part_count();
    {
      engine::SqliteKeyValueStore store(file, log);
      StoreWrites writes(store);
      writes.killAt = at;
      flow(writes);
    }
    ::_exit(test->result()->total_part_count() > partsBefore ? 2 : 0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed at write " << at;
  return false;
}

struct KillSweep {
  std::filesystem::path file;
  engine::Logger& log;
  engine::KeyValueStore& home;  // the store bound between the steps
  std::function<void()> reload;  // reads the profile from the bound store

  // For each write of `flow` in turn: a fresh file holding what `prepare`
  // made, the flow in a child killed before that write, then `check` on the
  // file read back (`done`: the flow ended unkilled, after its last write).
  // Returns how many writes the flow makes.
  int Run(const std::function<void()>& prepare, const std::function<void()>& flow,
          const std::function<void(bool done)>& check) const {
    for (int at = 1; at < 20; ++at) {
      SCOPED_TRACE("killed before write " + std::to_string(at));
      std::error_code ignored;
      for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
      OnFile([&] {
        prepare();
        Data::BaseUser::Instance().SaveData();
      });
      const bool killed = RunKilledAt(file, log, at, [&](engine::KeyValueStore& store) {
        PlayerPrefs::Bind(&store);
        reload();
        flow();
        PlayerPrefs::Bind(&home);
      });
      OnFile([&] { check(!killed); });
      if (!killed) return at - 1;
    }
    ADD_FAILURE() << "the flow never ended";
    return 0;
  }

 private:
  void OnFile(const std::function<void()>& step) const {
    engine::SqliteKeyValueStore store(file, log);
    PlayerPrefs::Bind(&store);
    reload();
    step();
    PlayerPrefs::Bind(&home);
  }
};

}  // namespace test_support
