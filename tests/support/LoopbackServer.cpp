#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;
// Limits a single wait for a socket, not a whole request, and also the constructor's wait for the
// accept loop.
constexpr auto kIoTimeout = std::chrono::seconds(5);
// Waits are cut into slices so that a blocked stream sees the stop flag after about 20 ms instead
// of 5 s.
constexpr int kPollSliceMs = 20;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Equal sizes are also what keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Decode relies on the negative result to tell a broken escape from a digit of value 0.
  return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; a broken escape stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  // Decoding never lengthens the text, so one reservation is enough.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%2B" gives 2 * 16 + 11 = 43, a plus sign. Skipping both digits moves the scan past it, so
      // it is not turned into a space afterwards.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Splits before decoding, so an escaped separator stays inside its value: "a=1%262&b" gives a =
// "1&2" and b = "". Repeated names are all kept, in order.
NameValues DecodePairs(std::string_view text) {
  NameValues pairs;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    // Skips the empty pieces that "a&&b" or a trailing "&" leaves.
    if (!piece.empty()) {
      const std::size_t eq = piece.find('=');
      if (eq == std::string_view::npos) {
        pairs.emplace_back(Decode(piece), std::string());
      } else {
        // Only the first "=" separates, so "t=a=b" gives t the value "a=b".
        pairs.emplace_back(Decode(piece.substr(0, eq)), Decode(piece.substr(eq + 1)));
      }
    }
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return pairs;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Header lines are cut at the line feed, so the carriage return is still at their end.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The header lines of the first request in `raw`, in the order they came.
NameValues ParseRawHeaders(std::string_view raw) {
  NameValues headers;
  const std::size_t end = raw.find("\r\n\r\n");
  // Stops at the blank line so that body text is never taken for headers. Without a blank line,
  // all of `raw` is used.
  std::string_view block = raw.substr(0, end);
  const std::size_t firstLineEnd = block.find('\n');
  if (firstLineEnd == std::string_view::npos) return headers;
  // Drops the request line, which is not a header.
  block.remove_prefix(firstLineEnd + 1);
  while (!block.empty()) {
    const std::size_t lineEnd = block.find('\n');
    const std::string_view line = block.substr(0, lineEnd);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      // Cuts at the first colon only, so "Host: a:80" keeps its port.
      headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }
    if (lineEnd == std::string_view::npos) break;
    block.remove_prefix(lineEnd + 1);
  }
  return headers;
}

std::string NormalizePath(std::string path) {
  // Incoming paths start with a slash, so a route given as "login" must be stored as "/login" to
  // be found.
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

std::string LoopbackUrl(int port, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return "http://127.0.0.1:" + std::to_string(port) + "/" + std::string(path);
}

// Reads the remote end when `peer` is set, else the local one. On failure ip and port stay as the
// caller set them. IPv4 only, which fits a server bound to 127.0.0.1.
void AddressOf(int sock, bool peer, std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t length = sizeof(address);
  const int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                      : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  if (rc != 0) return;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
  ip = text;
  port = ntohs(address.sin_port);
}

// One accepted connection: its raw bytes (for the header order, which the
// parsed request does not keep) and whether a test asked to drop it.
struct Connection {
  // Not owned here: process_and_close_socket closes it.
  int sock = -1;
  std::string received;
  std::atomic<bool> dropped{false};
};

// A socket stream that records what it reads, gives up when the server stops,
// and writes nothing once its connection is dropped.
class RecordingStream final : public httplib::Stream {
 public:
  RecordingStream(Connection& connection, const std::atomic<bool>& stopping)
      : connection_(connection), stopping_(stopping) {}

  bool is_readable() const override { return WaitFor(POLLIN); }
  bool is_writable() const override { return !connection_.dropped && WaitFor(POLLOUT); }

  // Returns -1 on timeout, stop or error, and 0 when the client has closed its side. Bytes are
  // recorded before httplib parses them, so the header order survives.
  ssize_t read(char* ptr, size_t size) override {
    if (!WaitFor(POLLIN)) return -1;
    ssize_t n = 0;
    do {
      n = recv(connection_.sock, ptr, size, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) connection_.received.append(ptr, static_cast<std::size_t>(n));
    return n;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (connection_.dropped || !WaitFor(POLLOUT)) return -1;
    ssize_t n = 0;
    do {
      // MSG_NOSIGNAL turns a write to a client that has gone into an error return. Otherwise
      // SIGPIPE would end the whole test process. Fewer bytes than asked may go out, and the count
      // returned says how many.
      n = send(connection_.sock, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  // httplib fills request.remote_port from here. It must match the port Register stored, because
  // Record and Drop find the connection by it.
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(connection_.sock, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    AddressOf(connection_.sock, false, ip, port);
  }
  socket_t socket() const override { return connection_.sock; }

 private:
  // Each call gets a fresh deadline. A slice that ends with nothing ready, or a signal, just goes
  // round again.
  bool WaitFor(short events) const {
    const auto deadline = Clock::now() + kIoTimeout;
    while (!stopping_ && Clock::now() < deadline) {
      pollfd fd{connection_.sock, events, 0};
      const int rc = poll(&fd, 1, kPollSliceMs);
      // Also true for a hang-up or socket error; the recv or send that follows then reports it.
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) return false;
    }
    return false;
  }

  Connection& connection_;
  const std::atomic<bool>& stopping_;
};

struct PendingFailure {
  Failure failure;
  // options.count is the number of requests still to be failed, and TakeFailure lowers it.
  FailureOptions options;
};

}  // namespace

struct LoopbackServer::Impl {
  struct Route {
    Reply reply;
    // When set, it is used in place of the fixed reply.
    Handler handler;
  };

  // httplib's server with our own connection loop: one request per connection,
  // read through a RecordingStream.
  class Server final : public httplib::Server {
   public:
    explicit Server(Impl& owner) : owner_(owner) {}

   private:
    bool process_and_close_socket(socket_t sock) override {
      Connection connection;
      connection.sock = sock;
      // Must come before process_request, because the handler looks this connection up by its
      // port.
      const int port = owner_.Register(connection);
      RecordingStream stream(connection, owner_.stopping);
      bool closed = false;
      // The `true` makes httplib close after this request, so `received` holds a single request.
      const bool ok = process_request(stream, true, closed, nullptr);
      // Comes before the close and before `connection` leaves scope, so the map never keeps a
      // pointer to a finished connection, nor an entry whose port a new client may get.
      owner_.Unregister(port);
      shutdown(sock, SHUT_RDWR);
      close(sock);
      return ok;
    }

    Impl& owner_;
  };

  // The server member only stores the reference here, as the members declared after it are not
  // built yet.
  Impl() : server(*this) {}

  int Register(Connection& connection) {
    std::string ip;
    int port = -1;
    AddressOf(connection.sock, true, ip, port);
    std::lock_guard lock(mutex);
    connections[port] = &connection;
    return port;
  }

  void Unregister(int port) {
    std::lock_guard lock(mutex);
    connections.erase(port);
  }

  // Takes the mutex itself, so the caller must not hold it.
  RecordedRequest Record(const httplib::Request& request) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.target = request.target;
    const std::size_t question = request.target.find('?');
    // Decoded from the raw target so that pairs keep the order they were sent in: "/a?x=1&y" gives
    // x = "1", then y = "".
    if (question != std::string::npos) record.query = DecodePairs(std::string_view(request.target).substr(question + 1));
    record.body = request.body;
    std::lock_guard lock(mutex);
    auto found = connections.find(request.remote_port);
    if (found != connections.end()) record.headers = ParseRawHeaders(found->second->received);
    return record;
  }

  void Drop(int remotePort) {
    std::lock_guard lock(mutex);
    auto found = connections.find(remotePort);
    if (found == connections.end()) return;
    // The flag goes up before the shutdown so that the stream refuses the response httplib still
    // tries to write.
    found->second->dropped = true;
    // Only shuts down; the descriptor is closed once, by process_and_close_socket.
    shutdown(found->second->sock, SHUT_RDWR);
  }

  // The caller must hold the mutex. Failures are used in the order they were queued.
  std::optional<PendingFailure> TakeFailure() {
    if (failures.empty()) return std::nullopt;
    PendingFailure& front = failures.front();
    // Copied first, since pop_front destroys the entry. With a count of 2, the first call leaves 1
    // and the second reaches 0 and removes it.
    PendingFailure taken = front;
    if (--front.options.count <= 0) failures.pop_front();
    return taken;
  }

  void SleepUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // Ends early when the destructor raises the flag, so a long delay does not hold up shutdown.
    wake.wait_for(lock, delay, [this] { return stopping.load(); });
  }

  void Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record = Record(request);
    std::optional<Route> route;
    std::optional<PendingFailure> failure;
    {
      // One lock covers storing the request and taking the failure, so failures are spent in the
      // order requests are recorded, even on paths without a route. The route is copied so that it
      // can be used after the lock is released.
      std::lock_guard lock(mutex);
      requests.push_back(record);
      auto found = routes.find({record.method, record.path});
      if (found != routes.end()) route = found->second;
      failure = TakeFailure();
    }
    // Sent before the reply, so a waiting test can go on while the client has no answer yet.
    arrived.notify_all();

    // Drop and Status return here without running the route's handler. The other failures let it
    // run and change only the timing or the body, keeping its status and headers.
    if (failure && failure->failure == Failure::Drop) {
      Drop(request.remote_port);
      return;
    }
    if (failure && failure->failure == Failure::Status) {
      Send(response, Reply{failure->options.status, failure->options.body, "application/json", {}});
      return;
    }
    if (failure && failure->failure == Failure::Delay) SleepUnlessStopping(failure->options.delay);

    Reply reply{404, {}, "text/plain", {}};
    // Runs without the mutex, so a handler may itself call On or Requests without a deadlock.
    if (route) reply = route->handler ? route->handler(record) : route->reply;
    if (failure && failure->failure == Failure::EmptyBody) reply.body.clear();
    if (failure && failure->failure == Failure::MalformedBody) reply.body = kMalformedBody;
    Send(response, reply);
  }

  static void Send(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (!reply.chunked) {
      response.set_content(reply.body, reply.contentType);
      return;
    }
    // The body is captured by value because httplib calls the provider after Send has returned,
    // when `reply` is gone.
    response.set_chunked_content_provider(
        reply.contentType, [body = reply.body](size_t offset, httplib::DataSink& sink) {
          constexpr std::size_t kChunk = 4096;
          // httplib calls again with the offset reached so far. 10000 bytes go out as 4096, 4096
          // and 1808, and the call at offset 10000 ends the stream. An empty body ends at the
          // first call.
          if (offset < body.size()) {
            const std::size_t size = std::min(kChunk, body.size() - offset);
            return sink.write(body.data() + offset, size);
          }
          sink.done();
          return true;
        });
  }

  Server server;
  std::thread thread;
  int port = -1;
  // Atomic because the streams read it without the mutex.
  std::atomic<bool> stopping{false};
  // Guards routes, failures, requests and connections.
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  std::condition_variable wake;
  std::map<std::pair<std::string, std::string>, Route> routes;
  std::deque<PendingFailure> failures;
  std::vector<RecordedRequest> requests;
  // Keyed by the client's port. The pointers refer to locals of process_and_close_socket and are
  // valid only between Register and Unregister.
  std::unordered_map<int, Connection*> connections;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  const auto handle = [&impl](const httplib::Request& request, httplib::Response& response) {
    impl.Handle(request, response);
  };
  // The patterns match every path, so requests without a route are recorded too and get the 404
  // from Handle.
  impl.server.Get(".*", handle);
  impl.server.Post(".*", handle);
  impl.server.Put(".*", handle);
  impl.server.Patch(".*", handle);
  impl.server.Delete(".*", handle);
  impl.server.Options(".*", handle);
  impl.port = impl.server.bind_to_any_port("127.0.0.1");
  if (impl.port <= 0) throw std::runtime_error("loopback server could not bind 127.0.0.1");
  // listen_after_bind blocks for as long as the server runs, so it needs its own thread.
  impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
  // stop() only works once the accept loop runs.
  const auto deadline = Clock::now() + kIoTimeout;
  while (!impl.server.is_running() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  Impl& impl = *impl_;
  {
    std::lock_guard lock(impl.mutex);
    // Set under the mutex so that a delayed reply cannot check the flag, miss the notify and then
    // sleep its full time.
    impl.stopping = true;
  }
  impl.wake.notify_all();
  impl.server.stop();
  // The thread uses Impl, so it must end before impl_ is destroyed.
  if (impl.thread.joinable()) impl.thread.join();
}

int LoopbackServer::Port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view path) const { return LoopbackUrl(impl_->port, path); }

// Replaces an earlier route for the same method and path. The method is compared exactly, so it
// must be in capitals, as requests carry it.
void LoopbackServer::On(std::string method, std::string path, Reply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[{std::move(method), NormalizePath(std::move(path))}] = Impl::Route{std::move(reply), nullptr};
}

// The handler runs on connection threads, possibly several at once, so data it shares with the
// test needs its own guard.
void LoopbackServer::On(std::string method, std::string path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[{std::move(method), NormalizePath(std::move(path))}] = Impl::Route{{}, std::move(handler)};
}

void LoopbackServer::FailNext(Failure failure, FailureOptions options) {
  // Without this, a count of 0 would still fail one request, because TakeFailure hands the entry
  // out before it looks at the count.
  if (options.count <= 0) return;
  std::lock_guard lock(impl_->mutex);
  impl_->failures.push_back(PendingFailure{failure, std::move(options)});
}

// Returns a copy, which later requests do not change.
std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests.size();
}

// `count` is the total since the last ClearRequests, not the number of new arrivals. Returns at
// once if it is already reached, and false on timeout.
bool LoopbackServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(impl_->mutex);
  return impl_->arrived.wait_for(lock, timeout, [&] { return impl_->requests.size() >= count; });
}

void LoopbackServer::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  // Routes and queued failures stay in force.
  impl_->requests.clear();
}

// The first match wins. An absent header and an empty one both give "", and HasHeader tells them
// apart.
std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return true;
  }
  return false;
}

std::string RecordedRequest::Query(std::string_view name) const {
  for (const auto& [key, value] : query) {
    // Unlike header names, query names are compared with case, after decoding.
    if (key == name) return value;
  }
  return {};
}

// Decodes the body whatever its content type says.
NameValues RecordedRequest::Form() const { return DecodePairs(body); }

// Binds a port but never listens on it, so connections are refused, while the held socket keeps
// others from taking the port.
ClosedPort::ClosedPort() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket_ < 0) throw std::runtime_error("closed port: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, which lets the system choose a free one; AddressOf reads it back below.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    // The destructor does not run when a constructor throws, so the socket has to be closed here.
    close(socket_);
    throw std::runtime_error("closed port: bind failed");
  }
  std::string ip;
  AddressOf(socket_, false, ip, port_);
}

ClosedPort::~ClosedPort() { close(socket_); }

std::string ClosedPort::Url(std::string_view path) const { return LoopbackUrl(port_, path); }

}  // namespace test_support
