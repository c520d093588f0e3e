#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "tests/engine/net/NetTestSupport.h"

namespace net_test {
namespace {

using engine::HttpError;
using engine::HttpFields;
using engine::HttpRequest;
using engine::HttpResponse;
using test_support::Failure;
using test_support::NameValues;
using test_support::Reply;

NameValues AsPairs(const HttpFields& fields) {
  NameValues pairs;
  for (const auto& field : fields) pairs.emplace_back(field.name, field.value);
  return pairs;
}

// The recorded headers whose names appear in `fields`, in the order received.
NameValues Only(const NameValues& headers, const HttpFields& fields) {
  NameValues kept;
  for (const auto& header : headers) {
    for (const auto& field : fields) {
      if (header.first == field.name) {
        kept.push_back(header);
        break;
      }
    }
  }
  return kept;
}

using HttpClientTest = NetTest;

TEST_F(HttpClientTest, GetEncodesQueryFieldsInCallerOrder) {
  server.On("GET", "/q", Reply{.body = "ok"});
  const HttpFields query = {
      {"zeta", "a b"},
      {"name", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},  // "été €"
      {"amp", "x&y=z"},
      {"plus", "1+1"},
      {"odd key=&", "%41/?#"},
      {"empty", ""},
      {"zeta", "again"},
  };
  const HttpResponse response = Exchange(HttpRequest::Get(server.Url("q"), query));
  ASSERT_EQ(response.error, HttpError::None) << response.errorMessage;
  EXPECT_EQ(response.body, "ok");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target,
            "/q?zeta=a%20b&name=%C3%A9t%C3%A9%20%E2%82%AC&amp=x%26y%3Dz&plus=1%2B1"
            "&odd%20key%3D%26=%2541%2F%3F%23&empty=&zeta=again");
  EXPECT_EQ(requests[0].query, AsPairs(query));
  EXPECT_EQ(response.url, server.Url() + "q?zeta=a%20b&name=%C3%A9t%C3%A9%20%E2%82%AC&amp=x%26y%3Dz"
                                         "&plus=1%2B1&odd%20key%3D%26=%2541%2F%3F%23&empty=&zeta=again");
}

TEST_F(HttpClientTest, QueryJoinsAnyQueryAlreadyInTheAddress) {
  struct Case {
    std::string path;
    HttpFields query;
    std::string target;
  };
  const Case cases[] = {
      {"q", {}, "/q"},
      {"q", {{"a", "1"}}, "/q?a=1"},
      {"q?", {{"a", "1"}}, "/q?a=1"},
      {"q?x=1", {{"a", "1"}}, "/q?x=1&a=1"},
      {"q?x=1&", {{"a", "1"}}, "/q?x=1&a=1"},
      {"q?x=1", {}, "/q?x=1"},
      {"q#frag", {{"a", "1"}}, "/q?a=1"},
  };
  for (const Case& c : cases) {
    server.ClearRequests();
    const HttpResponse response = Exchange(HttpRequest::Get(server.Url(c.path), c.query));
    ASSERT_EQ(response.error, HttpError::None) << c.path << ": " << response.errorMessage;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u) << c.path;
    EXPECT_EQ(requests[0].target, c.target) << c.path;
  }
}

TEST_F(HttpClientTest, PostSendsRawBodyByteForByte) {
  server.On("POST", "/data/save", Reply{.body = R"({"code":0})"});
  const std::string body = std::string("{\"t\":\"\xC3\xA9\"}\r\n\0tail", 16);
  const HttpResponse response =
      Exchange(HttpRequest::PostRaw(server.Url("data/save"), body, "text/plain; charset=utf-8"));
  ASSERT_EQ(response.error, HttpError::None) << response.errorMessage;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, R"({"code":0})");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_EQ(requests[0].Header("Content-Type"), "text/plain; charset=utf-8");
  EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(body.size()));
  EXPECT_FALSE(requests[0].HasHeader("Expect"));
}

TEST_F(HttpClientTest, PostFormKeepsFieldOrderAndEncoding) {
  const HttpFields form = {{"name", "Ann Lee"}, {"country", "vn"}, {"language", "en&fr"}, {"message", "a=b+c"}};
  Exchange(HttpRequest::PostForm(server.Url("player/update-info"), form));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, "name=Ann%20Lee&country=vn&language=en%26fr&message=a%3Db%2Bc");
  EXPECT_EQ(requests[0].Form(), AsPairs(form));
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, PostWithoutBodySendsNothing) {
  Exchange(HttpRequest::PostEmpty(server.Url("tournament/start")));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[0].Header("Content-Length"), "0");
  EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
}

TEST_F(HttpClientTest, CallerContentTypeReplacesOurs) {
  const HttpFields headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  Exchange(HttpRequest::PostForm(server.Url("giftcode/claim"), {{"code", "ABC"}}, headers));
  Exchange(HttpRequest::PostRaw(server.Url("raw"), "x", "text/plain", {{"content-type", "application/json"}}));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    int count = 0;
    for (const auto& [name, value] : request.headers) count += (name == "Content-Type" || name == "content-type");
    EXPECT_EQ(count, 1) << request.path;
  }
  EXPECT_EQ(requests[1].Header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, HeadersGoOutInCallerOrder) {
  const HttpFields headers = {
      {"auth_provider", "2"}, {"auth_token", "tok"}, {"api_version", "3"}, {"client_key", "k"},
      {"data", "a.b"},        {"time", "1700000000"}, {"X-Empty", ""},     {"auth_token", "second"},
  };
  Exchange(HttpRequest::Get(server.Url("tournament/get-config"), {{"client_version", "7"}}, headers));
  Exchange(HttpRequest::PostRaw(server.Url("data/save"), "body", "text/plain", headers));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    EXPECT_EQ(Only(request.headers, headers), AsPairs(headers)) << request.method;
    EXPECT_TRUE(request.HasHeader("X-Empty")) << request.method;
  }
}

TEST_F(HttpClientTest, RefusesUnsafeRequestsWithoutSendingThem) {
  struct Case {
    const char* what;
    HttpRequest request;
  };
  const std::string url = server.Url("x");
  std::vector<Case> cases;
  cases.push_back({"CR in value", HttpRequest::Get(url, {}, {{"client_key", "k\r\nX-Evil: 1"}})});
  cases.push_back({"LF in value", HttpRequest::Get(url, {}, {{"client_key", "k\nX-Evil: 1"}})});
  cases.push_back({"NUL in value", HttpRequest::Get(url, {}, {{"client_key", std::string("k\0x", 3)}})});
  cases.push_back({"CR LF in name", HttpRequest::Get(url, {}, {{"X-A\r\nX-Evil", "1"}})});
  cases.push_back({"colon in name", HttpRequest::Get(url, {}, {{"X-A: 1\r\nX", "1"}})});
  cases.push_back({"space in name", HttpRequest::Get(url, {}, {{"X A", "1"}})});
  cases.push_back({"empty name", HttpRequest::Get(url, {}, {{"", "1"}})});
  cases.push_back({"CR LF in content type", HttpRequest::PostRaw(url, "b", "text/plain\r\nX-Evil: 1")});
  HttpRequest getWithBody = HttpRequest::Get(url);
  getWithBody.bodyKind = engine::HttpBodyKind::Raw;
  getWithBody.body = "b";
  cases.push_back({"GET with body", getWithBody});
  cases.push_back({"space in address", HttpRequest::Get(url + "?a=b c")});
  cases.push_back({"CR LF in address", HttpRequest::Get(url + "\r\nX-Evil: 1")});
  cases.push_back({"relative address", HttpRequest::Get("data/save")});
  cases.push_back({"file scheme", HttpRequest::Get("file:///etc/passwd")});
  cases.push_back({"ftp scheme", HttpRequest::Get("ftp://127.0.0.1/")});

  std::vector<Outcome> outcomes(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) client.Send(cases[i].request, outcomes[i].Callback());
  for (const Outcome& outcome : outcomes) EXPECT_EQ(outcome.calls, 0) << "called from inside Send()";

  client.Poll();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(outcomes[i].calls, 1) << cases[i].what;
    EXPECT_EQ(outcomes[i].response.error, HttpError::Refused) << cases[i].what;
    EXPECT_EQ(outcomes[i].response.status, 0) << cases[i].what;
    EXPECT_FALSE(outcomes[i].response.errorMessage.empty()) << cases[i].what;
  }
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "refused"));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "X-Evil"));

  // A good request behind them is the only one the server ever sees.
  Exchange(HttpRequest::Get(server.Url("after")));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/after");
}

TEST_F(HttpClientTest, PassesEveryStatusWithItsBody) {
  struct Case {
    int status;
    std::string body;
  };
  const Case cases[] = {
      {200, R"({"code":0,"data":[1,2]})"}, {201, "created"}, {400, R"({"code":26})"},
      {403, ""},                           {404, "missing"}, {500, R"({"code":33})"},
      {503, "busy"},
  };
  for (const Case& c : cases) {
    server.On("GET", "/s", Reply{.status = c.status, .body = c.body});
    const HttpResponse response = Exchange(HttpRequest::Get(server.Url("s")));
    EXPECT_EQ(response.error, HttpError::None) << c.status << ": " << response.errorMessage;
    EXPECT_TRUE(response.HasReply()) << c.status;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body) << c.status;
    EXPECT_TRUE(response.errorMessage.empty()) << c.status;
  }
}

TEST_F(HttpClientTest, DoesNotFollowRedirects) {
  server.On("GET", "/old", Reply{.status = 302, .body = "moved", .headers = {{"Location", server.Url("new")}}});
  const HttpResponse response = Exchange(HttpRequest::Get(server.Url("old")));
  EXPECT_EQ(response.error, HttpError::None);
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(response.body, "moved");
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpClientTest, TimeOutEndsASlowRequestWithoutReply) {
  EXPECT_EQ(client.Timeout(), engine::HttpClient::kDefaultTimeout);
  client.SetTimeout(300ms);
  server.FailNext(Failure::Delay, {.delay = 5s});
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse response = Exchange(HttpRequest::Get(server.Url("slow")));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(response.error, HttpError::Timeout);
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  EXPECT_FALSE(response.errorMessage.empty());
  EXPECT_GE(elapsed, 250ms);
  EXPECT_LT(elapsed, 3s);
}

TEST_F(HttpClientTest, NoReplyIsANetworkError) {
  test_support::ClosedPort closed;
  server.FailNext(Failure::Drop);
  const HttpResponse dropped = Exchange(HttpRequest::PostRaw(server.Url("data/save"), "body", "text/plain"));
  EXPECT_EQ(server.RequestCount(), 1u);
  const HttpResponse refused = Exchange(HttpRequest::Get(closed.Url("region")));
  for (const HttpResponse& response : {dropped, refused}) {
    EXPECT_EQ(response.error, HttpError::Network) << response.url;
    EXPECT_EQ(response.status, 0) << response.url;
    EXPECT_EQ(response.body, "") << response.url;
    EXPECT_FALSE(response.errorMessage.empty()) << response.url;
  }
}

TEST_F(HttpClientTest, ReplyLargerThanTheBoundIsCutOff) {
  EXPECT_EQ(client.MaxResponseBytes(), engine::HttpClient::kDefaultMaxResponseBytes);
  client.SetMaxResponseBytes(10'000);
  struct Case {
    std::size_t size;
    bool chunked;
    bool fits;
  };
  const Case cases[] = {
      {10'000, false, true}, {10'001, false, false}, {10'000, true, true}, {50'000, true, false}};
  for (const Case& c : cases) {
    server.On("GET", "/big", Reply{.body = std::string(c.size, 'x'), .chunked = c.chunked});
    const HttpResponse response = Exchange(HttpRequest::Get(server.Url("big")));
    if (c.fits) {
      EXPECT_EQ(response.error, HttpError::None) << c.size << " " << c.chunked << ": " << response.errorMessage;
      EXPECT_EQ(response.body.size(), c.size);
    } else {
      EXPECT_EQ(response.error, HttpError::Network) << c.size << " " << c.chunked;
      EXPECT_EQ(response.body, "");
      EXPECT_NE(response.errorMessage.find("10000"), std::string::npos) << response.errorMessage;
    }
  }
}

TEST_F(HttpClientTest, CancelAbortsOnlyThatRequestAndReportsAtNextPoll) {
  server.FailNext(Failure::Delay, {.delay = 5s});
  Outcome slow;
  Outcome fast;
  const auto slowId = client.Send(HttpRequest::Get(server.Url("slow")), slow.Callback());
  ASSERT_TRUE(PumpUntil(client, [&] { return server.RequestCount() == 1; }));
  client.Send(HttpRequest::Get(server.Url("fast")), fast.Callback());

  EXPECT_TRUE(client.Cancel(slowId));
  EXPECT_FALSE(client.Cancel(slowId));
  EXPECT_FALSE(client.Cancel(987654));
  EXPECT_EQ(slow.calls, 0) << "Cancel() must not call back";

  ASSERT_TRUE(PumpUntil(client, [&] { return slow.calls > 0 && fast.calls > 0; }, 2s));
  EXPECT_EQ(slow.response.error, HttpError::Aborted);
  EXPECT_EQ(slow.response.status, 0);
  EXPECT_EQ(fast.response.error, HttpError::None);
  EXPECT_EQ(fast.response.status, 404);
  client.Poll();
  EXPECT_EQ(slow.calls, 1);
  EXPECT_EQ(fast.calls, 1);
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CancelAllAbortsEveryPendingRequestInSendOrder) {
  server.FailNext(Failure::Delay, {.count = 3, .delay = 5s});
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    client.Send(HttpRequest::Get(server.Url("slow")), [&order, i](HttpResponse response) {
      EXPECT_EQ(response.error, HttpError::Aborted);
      order.push_back(i);
    });
  }
  ASSERT_TRUE(PumpUntil(client, [&] { return server.RequestCount() == 3; }));
  EXPECT_EQ(client.PendingCount(), 3u);
  client.CancelAll();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(client.PendingCount(), 3u) << "aborted but not yet delivered";
  client.Poll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CompletesOnlyInsidePollOnTheCallingThread) {
  server.On("GET", "/event/get", Reply{.body = "[]"});
  Outcome outcome;
  client.Send(HttpRequest::Get(server.Url("event/get")), outcome.Callback());
  EXPECT_EQ(client.PendingCount(), 1u);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(outcome.calls, 0);
  EXPECT_EQ(server.RequestCount(), 0u) << "a request starts on the first Poll()";

  ASSERT_TRUE(PumpUntil(client, [&] { return outcome.calls > 0; }));
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_EQ(outcome.response.body, "[]");
  for (int i = 0; i < 5; ++i) client.Poll();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, CallbacksMaySendCancelAndThrow) {
  Outcome second;
  Outcome third;
  engine::HttpRequestId thirdId = 0;
  int firstCalls = 0;
  server.FailNext(Failure::Delay, {.delay = 5s});
  thirdId = client.Send(HttpRequest::Get(server.Url("third")), third.Callback());
  ASSERT_TRUE(PumpUntil(client, [&] { return server.RequestCount() == 1; }));
  client.Send(HttpRequest::Get(server.Url("first")), [&](HttpResponse) {
    ++firstCalls;
    client.Send(HttpRequest::Get(server.Url("second")), second.Callback());
    EXPECT_TRUE(client.Cancel(thirdId));
    client.Poll();  // ignored from inside a callback
    throw std::runtime_error("handler bug");
  });

  ASSERT_TRUE(PumpUntil(client, [&] { return firstCalls > 0 && second.calls > 0 && third.calls > 0; }, 8s));
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.response.error, HttpError::None);
  EXPECT_EQ(third.calls, 1);
  EXPECT_EQ(third.response.error, HttpError::Aborted);
  EXPECT_TRUE(Logged(engine::LogLevel::Exception, "handler bug"));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingCallbacks) {
  server.FailNext(Failure::Delay, {.delay = 5s});
  Outcome outcome;
  {
    engine::HttpClient local(log);
    local.Send(HttpRequest::Get(server.Url("slow")), outcome.Callback());
    ASSERT_TRUE(PumpUntil(local, [&] { return server.RequestCount() == 1; }));
    local.Send(HttpRequest::Get("nonsense"), outcome.Callback());  // refused, not yet delivered
    local.Send(HttpRequest::Get(server.Url("never")), outcome.Callback());
  }
  EXPECT_EQ(outcome.calls, 0);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
  server.On("GET", "/echo", [](const test_support::RecordedRequest& request) {
    return Reply{.body = "id=" + request.Query("id")};
  });
  constexpr int kCount = 24;
  std::vector<Outcome> outcomes(kCount);
  for (int i = 0; i < kCount; ++i) {
    client.Send(HttpRequest::Get(server.Url("echo"), {{"id", std::to_string(i)}}), outcomes[i].Callback());
  }
  ASSERT_TRUE(PumpUntil(client, [&] {
    for (const Outcome& outcome : outcomes) {
      if (outcome.calls == 0) return false;
    }
    return true;
  }, 10s));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(outcomes[i].calls, 1);
    EXPECT_EQ(outcomes[i].response.body, "id=" + std::to_string(i)) << outcomes[i].response.errorMessage;
  }
}

// A server with a certificate nobody vouches for: the handshake must fail.
constexpr const char* kSelfSignedCert = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUTOnNXl6ALJt/XCl2C84t3k/ed6swCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNjEwMjQxMloYDzIxMjYxMjAy
MTAyNDEyWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASKPOg70SS97xB3pEl1BPadPaym7YRUeDbZTVjxe1B8xAPyfTL0yV3p
1q6NHZXpm20t5LwQeJjAUgrSP0hXv3hNo2QwYjAdBgNVHQ4EFgQUyt3cWXMdSjtB
0MsV/0FIErfwH6EwHwYDVR0jBBgwFoAUyt3cWXMdSjtB0MsV/0FIErfwH6EwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IA98l1dbSX0Cst1Mc9vP72eDDJEtXy8vEerKuqVC2Wf9AiEA+2gw8TRwjJgeqhMG
9w180Na5tY0tdK+2/jVWZfr6LAc=
-----END CERTIFICATE-----
)";
// Throwaway key of the test certificate above; it protects nothing.
constexpr const char* kSelfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgluVMcYU9x1aPNWHg
aWjYeuPOoP4TN7+MzNjp0lRrDvmhRANCAASKPOg70SS97xB3pEl1BPadPaym7YRU
eDbZTVjxe1B8xAPyfTL0yV3p1q6NHZXpm20t5LwQeJjAUgrSP0hXv3hN
-----END PRIVATE KEY-----
)";

TEST_F(HttpClientTest, RefusesAnUntrustedCertificate) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("net-tls-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "cert.pem") << kSelfSignedCert;
  std::ofstream(dir / "key.pem") << kSelfSignedKey;
  httplib::SSLServer tls((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  ASSERT_TRUE(tls.is_valid());
  std::atomic<bool> served{false};
  tls.Get("/.*", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("secret", "text/plain");
  });
  const int port = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread thread([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::sleep_for(1ms);

  const HttpResponse response = Exchange(HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/region"));
  tls.stop();
  thread.join();
  fs::remove_all(dir);

  EXPECT_EQ(response.error, HttpError::Network);
  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  EXPECT_FALSE(served);
}

}  // namespace
}  // namespace net_test
