// HTTP requests for the main thread, with no thread of our own and no blocking call.
// Send() queues a request; Poll(), called once per frame by the frame loop, moves
// every transfer forward and runs the completion callbacks of those that ended.
// A request sent with a callback gets exactly one call, always from inside Poll().
// Only http and https are spoken; https certificates and host names are always verified.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/UrlEncode.h"

namespace engine {

class Logger;

enum class HttpMethod { Get, Post };

enum class HttpBodyKind {
  None,  // no body; a POST then goes out with "Content-Length: 0"
  Raw,   // `body` as it is, with `contentType`
  Form,  // `form` urlencoded in order, as "application/x-www-form-urlencoded"
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // Absolute http:// or https:// address. It may hold a query already; `query`
  // is appended to it. Spaces and control characters are refused: pass values
  // through `query` instead, which encodes them.
  std::string url;
  HttpFields query;    // percent-encoded, appended in this order
  HttpFields headers;  // sent in this order, as given; an empty value sends an empty header
  HttpBodyKind bodyKind = HttpBodyKind::None;  // POST only: a GET with a body is refused
  std::string body;
  std::string contentType;  // of a Raw body; a "Content-Type" in `headers` wins
  HttpFields form;

  static HttpRequest Get(std::string url, HttpFields query = {}, HttpFields headers = {});
  static HttpRequest PostRaw(std::string url, std::string body, std::string contentType,
                             HttpFields headers = {});
  static HttpRequest PostForm(std::string url, HttpFields form, HttpFields headers = {});
  static HttpRequest PostEmpty(std::string url, HttpFields headers = {});
};

enum class HttpError {
  None,     // a reply came: `status` and `body` hold it, whatever the status
  Network,  // no usable reply: connection refused or dropped, TLS failure, reply too large...
  Timeout,  // the time-out ran out before the reply was complete
  Aborted,  // cancelled by Cancel() or CancelAll()
  Refused,  // never sent: bad address, scheme or header, or a GET with a body
};

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;            // HTTP status; 0 unless a reply came
  std::string body;          // reply body as received; empty unless a reply came
  std::string url;           // the address as sent, query included; as given when refused
  std::string errorMessage;  // why there is no reply, for the log; empty on a reply

  bool HasReply() const { return error == HttpError::None; }
};

using HttpRequestId = std::uint64_t;  // 0 is never a request

// Not thread-safe: create, use and destroy it on one thread (the main thread).
class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{15'000};
  static constexpr std::size_t kDefaultMaxResponseBytes = 32u << 20;

  // `log` receives refusals and callback failures; it must outlive the client.
  explicit HttpClient(Logger& log);
  // Pending requests are abandoned and their callbacks dropped without a call:
  // at shutdown their owners are going away too.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; it goes out during the next Poll(). Never calls
  // `callback` from here, even for a refused request (that one is delivered by
  // the next Poll() with HttpError::Refused and nothing sent). `callback` may be
  // empty. Returns the id for Cancel().
  HttpRequestId Send(HttpRequest request, Callback callback);

  // Moves every transfer forward without blocking and runs the callbacks of the
  // requests that ended, on the calling thread. The frame loop calls it once per
  // frame on the main thread. Callbacks may Send() or Cancel(); a new request
  // starts on the next Poll(). A callback that throws is logged and the others
  // still run. A Poll() from inside a callback does nothing.
  void Poll();

  // Stops the request now; its callback gets HttpError::Aborted at the next
  // Poll(). Returns false when the request has already ended (its result will
  // still be delivered as it is) or the id is unknown.
  bool Cancel(HttpRequestId id);
  void CancelAll();

  // Requests sent and not yet delivered to their callbacks.
  std::size_t PendingCount() const;

  // One time-out for the whole of a request, connection included; applies to
  // requests sent afterwards. Redirects are never followed and nothing is
  // retried, but a kept-alive connection found dead before anything was sent
  // on it may be reopened by the transfer layer.
  void SetTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds Timeout() const;

  // A reply body larger than this ends the request with HttpError::Network, so
  // a hostile server cannot exhaust memory. Applies to requests sent afterwards.
  void SetMaxResponseBytes(std::size_t bytes);
  std::size_t MaxResponseBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
