// A temp data folder, the log lines written and one answer queue for the
// platform stand-ins' tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AnswerQueue.h"

namespace engine {

// GoogleTest builds a new fixture for each test, so folder, lines and queued answers do not carry
// over.
class PlatformFixture : public ::testing::Test {
 protected:
  PlatformFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "td-platform-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real path afterwards; on failure
    // folder stays empty and the destructor skips the removal.
    folder = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
    log.AddSink([this](const LogLine& line) { lines.push_back(line.text); });
  }
  ~PlatformFixture() override {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }

  // Searches everything logged since the fixture was built, so an earlier match still counts.
  bool Logged(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path folder;
  Logger log;
  std::vector<std::string> lines;
  AnswerQueue answers;
};

}  // namespace engine
