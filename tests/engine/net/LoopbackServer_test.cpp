/*
 * Drives a real LoopbackServer with the client of the NetTest fixture and checks failures on
 * demand, routing, request recording and shutdown. Most requests go through Exchange, which sends,
 * polls until the callback has run and returns the response, so they reach the server one after
 * another. The fixture gives each test a new server and client, so request counts start at zero
 * and no failure is left over from another test.
 */
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/net/NetTestSupport.h"

namespace net_test {
namespace {

using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using test_support::Failure;
using test_support::FailureOptions;
using test_support::LoopbackServer;
using test_support::NameValues;
using test_support::RecordedRequest;
using test_support::Reply;

using LoopbackServerTest = NetTest;

TEST_F(LoopbackServerTest, EachFailureModeHitsOneRequestThenTheRouteAnswersAgain) {
  const std::string normal = R"({"code":0})";
  server.On("GET", "/r", Reply{.body = normal});
  struct Case {
    Failure failure;
    FailureOptions options;
    HttpError error;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {Failure::Status, {.status = 503, .body = "busy"}, HttpError::None, 503, "busy"},
      {Failure::EmptyBody, {}, HttpError::None, 200, ""},
      {Failure::MalformedBody, {}, HttpError::None, 200, std::string(LoopbackServer::kMalformedBody)},
      {Failure::Delay, {.delay = 300ms}, HttpError::None, 200, normal},
      {Failure::Drop, {}, HttpError::Network, 0, ""},
  };
  for (const Case& c : cases) {
    // The number only labels failed checks; it tells which failure mode the loop was in.
    const auto mode = static_cast<int>(c.failure);
    // Set again in each round for a single request, so the first Exchange meets the failure and
    // the second shows that it is used up and the route answers as before.
    server.FailNext(c.failure, c.options);
    // Taken before the send, so the measured span covers the whole delay and cannot come out
    // shorter than it.
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse failed = Exchange(HttpRequest::Get(server.Url("r")));
    EXPECT_EQ(failed.error, c.error) << mode;
    EXPECT_EQ(failed.status, c.status) << mode;
    EXPECT_EQ(failed.body, c.body) << mode;
    if (c.failure == Failure::Delay) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    }

    const HttpResponse next = Exchange(HttpRequest::Get(server.Url("r")));
    EXPECT_EQ(next.status, 200) << mode;
    EXPECT_EQ(next.body, normal) << mode;
  }
  // Five cases with two requests each make 10, so a request that fails counts too, even the
  // dropped one.
  EXPECT_EQ(server.RequestCount(), 2 * std::size(cases));
}

TEST_F(LoopbackServerTest, FailuresQueueUpAndCount) {
  server.On("GET", "/r", Reply{.body = "fine"});
  server.FailNext(Failure::Status, {.count = 2});
  server.FailNext(Failure::EmptyBody);
  std::vector<std::pair<int, std::string>> seen;
  for (int i = 0; i < 4; ++i) {
    const HttpResponse response = Exchange(HttpRequest::Get(server.Url("r")));
    seen.emplace_back(response.status, response.body);
  }
  // Failures are used up in the order they were queued: the count of 2 takes requests one and two,
  // with 500 and no body by default, EmptyBody takes the third with 200, and the fourth reaches
  // the route.
  const std::vector<std::pair<int, std::string>> expected = {{500, ""}, {500, ""}, {200, ""}, {200, "fine"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(LoopbackServerTest, RoutesMatchMethodAndExactPath) {
  server.On("POST", "data/save", Reply{.status = 201, .body = "saved"});  // leading "/" optional
  server.On("GET", "/data/load", Reply{.body = "old"});
  server.On("GET", "/data/load", Reply{.body = "new"});  // replaces the first

  EXPECT_EQ(Exchange(HttpRequest::PostRaw(server.Url("/data/save"), "x", "text/plain")).status, 201);
  // The query a=1 takes no part in the match, and the later of the two registrations answers.
  EXPECT_EQ(Exchange(HttpRequest::Get(server.Url("data/load"), {{"a", "1"}})).body, "new");
  // The path is registered, but for POST only.
  const HttpResponse wrongMethod = Exchange(HttpRequest::Get(server.Url("data/save")));
  const HttpResponse unknown = Exchange(HttpRequest::Get(server.Url("data/save/extra")));
  for (const HttpResponse& response : {wrongMethod, unknown}) {
    EXPECT_EQ(response.status, 404) << response.url;
    EXPECT_EQ(response.body, "") << response.url;
  }
  EXPECT_EQ(server.RequestCount(), 4u) << "unrouted requests are recorded too";
}

TEST_F(LoopbackServerTest, HandlerSeesTheRecordedRequest) {
  std::optional<RecordedRequest> seen;
  server.On("POST", "/social/create-comment", [&](const RecordedRequest& request) {
    // Copied out, because the checks below read it after the handler has returned.
    seen = request;
    // The header is sent as X-A and asked for as x-a, so the lookup has to ignore case. Form()
    // gives decoded values, while the recorded body keeps the encoded text.
    return Reply{.status = 200, .body = request.Form().back().second, .headers = {{"X-Echo", request.Header("x-a")}}};
  });
  const HttpResponse response = Exchange(HttpRequest::PostForm(
      server.Url("social/create-comment?map_id=3"), {{"message", "hi there"}}, {{"X-A", "1"}, {"X-B", "2"}}));
  EXPECT_EQ(response.body, "hi there");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->method, "POST");
  EXPECT_EQ(seen->path, "/social/create-comment");
  EXPECT_EQ(seen->target, "/social/create-comment?map_id=3");
  EXPECT_EQ(seen->query, (NameValues{{"map_id", "3"}}));
  EXPECT_EQ(seen->Query("map_id"), "3");
  EXPECT_EQ(seen->Query("missing"), "");
  EXPECT_EQ(seen->Header("X-B"), "2");
  EXPECT_FALSE(seen->HasHeader("X-C"));
  EXPECT_EQ(seen->body, "message=hi%20there");
  EXPECT_EQ(server.Requests().at(0).body, seen->body);
}

TEST_F(LoopbackServerTest, WaitingAndClearing) {
  EXPECT_FALSE(server.WaitForRequests(1, 50ms));
  Exchange(HttpRequest::Get(server.Url("a")));
  // With no time to wait, this holds only if the request was recorded before its response came
  // back.
  EXPECT_TRUE(server.WaitForRequests(1, 0ms));
  server.ClearRequests();
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LoopbackServerTest, StopsPromptlyWhileAReplyIsDelayed) {
  // A server of its own, so the test can destroy it in mid-reply while the fixture's client lives
  // on.
  auto slow = std::make_unique<LoopbackServer>();
  slow->FailNext(Failure::Delay, {.delay = 30s});
  Outcome outcome;
  client.Send(HttpRequest::Get(slow->Url("slow")), outcome.Callback());
  // The request has to be recorded before the delay begins, not after it; once it is counted, the
  // server is holding the reply.
  ASSERT_TRUE(PumpUntil(client, [&] { return slow->RequestCount() == 1; }));
  const auto start = std::chrono::steady_clock::now();
  // The destructor has to cut the 30 s delay short instead of sitting it out.
  slow.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.response.error, HttpError::Network) << "a stopping server writes nothing more";
}

}  // namespace
}  // namespace net_test
