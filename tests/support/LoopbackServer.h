// A real HTTP server on 127.0.0.1 for tests of anything that talks to the game's
// servers. It listens on an ephemeral port on its own thread, answers the routes a
// test sets, records every request exactly as received (headers in their order),
// and can be told to misbehave: wrong status, empty or broken body, a reply too
// late, or a connection closed without any reply.
//
//   LoopbackServer server;
//   server.On("POST", "/data/save", {.status = 200, .body = R"({"code":0})"});
//   server.FailNext(Failure::Drop);
//   ... send to server.Url("data/save") ...
//   server.Requests()[0].Header("client_key");
//
// Every method may be called from any thread while the server runs.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

using NameValues = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
  std::string method;
  std::string path;    // without the query, percent-decoded
  std::string target;  // path and query exactly as sent
  NameValues query;    // decoded ("+" read as a space), in the order sent
  NameValues headers;  // as received, in the order received
  std::string body;    // bytes as received

  // First header of that name, ignoring case; empty when there is none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // First query value of that name; empty when there is none.
  std::string Query(std::string_view name) const;
  // The body read as an urlencoded form, in order.
  NameValues Form() const;
};

// Every member has an initialiser so designated initialisers may skip any of them.
struct Reply {
  int status = 200;
  std::string body{};
  std::string contentType = "application/json";
  NameValues headers{};
  bool chunked = false;  // sent in chunks, without Content-Length
};

enum class Failure {
  Status,         // reply with FailureOptions::status and ::body instead of the route's reply
  EmptyBody,      // the route's status with an empty body
  MalformedBody,  // the route's status with kMalformedBody
  Delay,          // the route's reply after FailureOptions::delay (cut short when the server stops)
  Drop,           // close the connection without any reply
};

struct FailureOptions {
  int count = 1;  // how many of the next requests fail this way
  int status = 500;
  std::string body{};
  std::chrono::milliseconds delay{2000};
};

class LoopbackServer {
 public:
  using Handler = std::function<Reply(const RecordedRequest&)>;

  // Truncated JSON: what a reply cut off in the middle looks like.
  static constexpr std::string_view kMalformedBody = R"({"code": 26, "data": {"mess)";

  // Binds and starts listening; throws std::runtime_error when it cannot.
  LoopbackServer();
  // Stops at once: delayed replies are cut short, open connections are closed.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  // "http://127.0.0.1:<port>/" followed by `path` (a leading "/" is not doubled).
  std::string Url(std::string_view path = {}) const;

  // Answers `method` (upper case) on `path` (exact, query not included; the
  // leading "/" may be left out). A later call for the same route replaces it.
  // Requests without a route get 404 with an empty body; all are recorded.
  void On(std::string method, std::string path, Reply reply);
  void On(std::string method, std::string path, Handler handler);

  // The next requests, whatever their route, fail this way; calls queue up.
  void FailNext(Failure failure, FailureOptions options = {});

  // Every request received so far, in order of arrival.
  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  // Waits until at least `count` requests have arrived; false on time-out.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  void ClearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A local port that refuses every connection, held for the object's life so no
// one else can start listening on it.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path = {}) const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace test_support
