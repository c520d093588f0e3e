// Shared pieces of the network tests: a client wired to a captured log, and
// pumping Poll() the way the frame loop does until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace net_test {

using namespace std::chrono_literals;

// Calls Poll() every 2 ms until `done()` holds or `limit` passes.
template <class Done>
bool PumpUntil(engine::HttpClient& client, Done done, std::chrono::milliseconds limit = 5s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// What a completion callback received, and how often it was called.
struct Outcome {
  int calls = 0;
  engine::HttpResponse response;
  std::thread::id thread;

  engine::HttpClient::Callback Callback() {
    return [this](engine::HttpResponse r) {
      ++calls;
      response = std::move(r);
      thread = std::this_thread::get_id();
    };
  }
};

class NetTest : public ::testing::Test {
 protected:
  NetTest() {
    log.AddSink([this](const engine::LogLine& line) { logged.push_back(line); });
  }

  // Sends, pumps until the callback ran, and checks it ran once.
  engine::HttpResponse Exchange(engine::HttpRequest request) {
    Outcome outcome;
    client.Send(std::move(request), outcome.Callback());
    EXPECT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; })) << "no completion";
    client.Poll();
    EXPECT_EQ(outcome.calls, 1);
    return outcome.response;
  }

  bool Logged(engine::LogLevel level, const std::string& part) const {
    for (const auto& line : logged) {
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::Logger log;
  std::vector<engine::LogLine> logged;
  test_support::LoopbackServer server;
  engine::HttpClient client{log};
};

}  // namespace net_test
