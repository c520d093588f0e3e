/*
 * Sends a GET through the HttpService of an Engine on a manual clock and steps that engine until
 * the callback has stored a reply or five seconds have passed, so the completion has to come out
 * of Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/net/HttpService.h"
#include "support/LoopbackServer.h"

#include <chrono>
#include <thread>

TEST(HttpServiceTest, CompletionsArriveDuringTheFrameLoop) {
  test_support::LoopbackServer server;
  server.On("GET", "/event/get", test_support::Reply{.status = 200, .body = "ok"});
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& http = engine.Service<engine::HttpService>();
  std::optional<engine::HttpResponse> reply;
  http.client().Send(engine::HttpRequest::Get(server.Url("event/get")), [&](engine::HttpResponse r) { reply = r; });
  // No step has run yet, so Send must not have called back.
  EXPECT_FALSE(reply);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!reply && std::chrono::steady_clock::now() < deadline) {
    engine.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "ok");
}
