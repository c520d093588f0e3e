/*
 * Runs HTTP transfers on a libcurl multi handle that moves only when Poll() is called. Send()
 * checks a request, builds its address and sets up an easy handle; a request that passes waits in
 * `transfers`, one that fails becomes a finished result at once. Completed, cancelled and refused
 * requests all meet in `ready`, and Poll() hands that list to the callbacks, so no callback runs
 * inside Send() or Cancel(). Poll() moves the list aside before it calls anyone, which lets
 * callbacks send and cancel requests.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// libcurl wants one global initialisation before any handle exists; it stays
// for the life of the process.
void EnsureCurlGlobal() {
  // The static runs the initialisation once, for the first client; a failure is kept too, so later
  // clients throw without a second try.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) throw std::runtime_error("libcurl could not start");
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using EasyPtr = std::unique_ptr<CURL, EasyDeleter>;
using MultiPtr = std::unique_ptr<CURLM, MultiDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, whatever the locale: "Content-Type" equals "CONTENT-TYPE", while
    // bytes above ASCII must match exactly.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool HasHeader(const HttpFields& headers, std::string_view name) {
  for (const HttpField& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) return true;
  }
  return false;
}

// Header names are HTTP tokens; anything else could split or forge a header.
bool IsTokenChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool HasLineBreak(std::string_view text) {
  // The length 3 is needed: built from the bare literal, the view would end before the NUL and
  // never look for it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Gives the first problem found, or nullopt when there is none. Headers are numbered from 1, and a
// name is quoted only after its characters have passed, so no odd byte from it reaches the log.
std::optional<std::string> CheckHeaders(const HttpFields& headers) {
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const HttpField& header = headers[i];
    const std::string where = "header #" + std::to_string(i + 1);
    if (header.name.empty()) return where + " has no name";
    for (const char c : header.name) {
      if (!IsTokenChar(static_cast<unsigned char>(c))) return where + " has a character not allowed in a name";
    }
    // Values may be secrets: say what is wrong, never what they hold.
    if (HasLineBreak(header.value)) {
      return where + " (" + header.name + ") has a line break or NUL in its value";
    }
  }
  return std::nullopt;
}

std::string CurlUrlGet(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
  // The returned string is copied before the temporary CurlText frees curl's text at the end of
  // the statement.
  return CurlText(raw).get();
}

// The address to send: the caller's, checked, without its fragment (never
// sent anyway), with the encoded query appended after any query it already
// has. Built as text so the encoding goes out exactly as we made it. Returns
// the reason on failure.
std::optional<std::string> BuildUrl(const HttpRequest& request, std::string& out) {
  UrlPtr url(curl_url());
  if (!url) return "out of memory";
  // With no flags set, curl does not guess a missing scheme, so an address such as "host/path" is
  // refused here.
  if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
    return "the address is not a valid absolute URL";
  }
  const std::string scheme = CurlUrlGet(url.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return "only http and https addresses are allowed";
  // The fragment is cut before the query is appended; otherwise the query would land behind the
  // '#' and not be sent.
  out = request.url.substr(0, request.url.find('#'));
  if (request.query.empty()) return std::nullopt;
  // For a query of b=2, "p" gives "p?b=2" and "p?a=1" gives "p?a=1&b=2", while "p?" and "p?a=1&"
  // take it directly because a separator is already there.
  const std::size_t question = out.find('?');
  if (question == std::string::npos) {
    out.push_back('?');
  } else if (question + 1 < out.size() && out.back() != '&') {
    out.push_back('&');
  }
  out += EncodeFields(request.query);
  return std::nullopt;
}

std::optional<std::string> CheckRequest(const HttpRequest& request) {
  if (request.method == HttpMethod::Get && request.bodyKind != HttpBodyKind::None) {
    return "a GET request carries no body";
  }
  // Configure() later joins the content type into a header line, so it must pass the same test as
  // a header value.
  if (HasLineBreak(request.contentType)) return "the content type has a line break or NUL";
  return CheckHeaders(request.headers);
}

}  // namespace

std::string_view HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Network: return "network error";
    case HttpError::Timeout: return "time-out";
    case HttpError::Aborted: return "aborted";
    case HttpError::Refused: return "refused";
  }
  return "unknown";
}

HttpRequest HttpRequest::Get(std::string url, HttpFields query, HttpFields headers) {
  HttpRequest request;
  request.url = std::move(url);
  request.query = std::move(query);
  request.headers = std::move(headers);
  return request;
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string body, std::string contentType,
                                 HttpFields headers) {
  HttpRequest request = PostEmpty(std::move(url), std::move(headers));
  request.bodyKind = HttpBodyKind::Raw;
  request.body = std::move(body);
  request.contentType = std::move(contentType);
  return request;
}

HttpRequest HttpRequest::PostForm(std::string url, HttpFields form, HttpFields headers) {
  HttpRequest request = PostEmpty(std::move(url), std::move(headers));
  request.bodyKind = HttpBodyKind::Form;
  request.form = std::move(form);
  return request;
}

HttpRequest HttpRequest::PostEmpty(std::string url, HttpFields headers) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return request;
}

namespace {

// Curl holds the address of this object and of its error buffer while the transfer runs, so it is
// made on the heap and only its unique_ptr is moved.
struct Transfer {
  HttpRequestId id = 0;
  HttpClient::Callback callback;
  EasyPtr easy;
  SlistPtr headers;
  std::string url;
  std::string postData;  // curl reads it in place while the transfer runs
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct Finished {
  HttpClient::Callback callback;
  HttpResponse response;
};

// Called by curl for each piece of the reply. The body never grows past maxBytes, so the
// subtraction cannot wrap: with a limit of 100 and 90 bytes held, a piece of 10 is kept and one of
// 11 ends the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer->maxBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // makes curl end the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.append(data, bytes);
  return bytes;
}

HttpResponse ResultOf(Transfer& transfer, CURLcode code) {
  HttpResponse response;
  response.url = std::move(transfer.url);
  // CURLE_OK means a reply came, whatever its status: a 404 lands here as well, since curl is not
  // asked to fail on error statuses.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
    return response;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    response.error = HttpError::Timeout;
  } else {
    response.error = HttpError::Network;
  }
  // The limit is tested first because curl's own text for a stopped write would not name it. The
  // error stays Network, and the partial body is left out of the response.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.errorMessage = "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
  } else if (transfer.errorBuffer[0] != '\0') {
    response.errorMessage = transfer.errorBuffer;
  } else {
    response.errorMessage = curl_easy_strerror(code);
  }
  return response;
}

}  // namespace

struct HttpClient::Impl {
  explicit Impl(Logger& logger) : log(logger) {}

  std::optional<std::string> Configure(Transfer& transfer, const HttpRequest& request);
  void Refuse(HttpRequestId id, Callback callback, std::string url, std::string reason);
  void CollectFinished();
  void Deliver(Finished& finished);

  Logger& log;
  MultiPtr multi;
  std::chrono::milliseconds timeout = kDefaultTimeout;
  std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
  HttpRequestId nextId = 1;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<Finished> ready;       // ended, waiting for the next Poll()
  std::vector<Finished> delivering;  // being delivered by the current Poll()
  std::size_t delivered = 0;         // how many of `delivering` have had their call
  bool polling = false;
};

HttpClient::HttpClient(Logger& log) : impl_(std::make_unique<Impl>(log)) {
  EnsureCurlGlobal();
  impl_->multi.reset(curl_multi_init());
  if (!impl_->multi) throw std::runtime_error("libcurl could not create a transfer set");
}

HttpClient::~HttpClient() {
  // Curl wants an easy handle taken out of the multi handle before either is cleaned up. The
  // members of Impl then go in reverse order of declaration, so `transfers` is freed before
  // `multi`.
  for (auto& [id, transfer] : impl_->transfers) {
    curl_multi_remove_handle(impl_->multi.get(), transfer->easy.get());
  }
}

std::optional<std::string> HttpClient::Impl::Configure(Transfer& transfer, const HttpRequest& request) {
  CURL* easy = transfer.easy.get();
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 3xx reply is handed to the caller with its status instead of being followed.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  // Stops a reply whose declared length is over the limit before its body is read; WriteBody()
  // covers replies of unknown length. Curl takes 0 as no limit here, but WriteBody() then still
  // stops at the first byte.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);

  curl_slist* list = nullptr;
  // A failed append returns null and leaves the old list as it was, so that list stays owned by
  // transfer.headers and is freed with it.
  const auto add = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) return false;
    list = grown;
    if (!transfer.headers) transfer.headers.reset(list);  // the head never moves once set
    return true;
  };
  for (const HttpField& header : request.headers) {
    // "Name:" would remove the header instead of sending it empty.
    const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    if (!add(line)) return "out of memory";
  }

  if (request.method == HttpMethod::Post) {
    switch (request.bodyKind) {
      case HttpBodyKind::None: break;
      case HttpBodyKind::Raw: transfer.postData = request.body; break;
      case HttpBodyKind::Form: transfer.postData = EncodeFields(request.form); break;
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The explicit size lets a body hold NUL bytes; without it curl would measure the text with
    // strlen().
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postData.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postData.c_str());
    // Waiting for "100 Continue" only adds a round trip, or a second when the server ignores it.
    if (!HasHeader(request.headers, "Expect") && !add("Expect:")) return "out of memory";
    if (!HasHeader(request.headers, "Content-Type")) {
      std::string type;
      if (request.bodyKind == HttpBodyKind::Raw) type = request.contentType;
      if (request.bodyKind == HttpBodyKind::Form) type = "application/x-www-form-urlencoded";
      // Curl would label a POST as a urlencoded form by itself. A line with a name and no value,
      // "Content-Type:", takes that default away for an empty POST or a Raw body without a type.
      if (!add(type.empty() ? std::string("Content-Type:") : "Content-Type: " + type)) return "out of memory";
    }
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  return std::nullopt;
}

void HttpClient::Impl::Refuse(HttpRequestId id, Callback callback, std::string url, std::string reason) {
  log.Error("HTTP request #" + std::to_string(id) + " refused: " + reason);
  HttpResponse response;
  response.error = HttpError::Refused;
  response.url = std::move(url);
  response.errorMessage = std::move(reason);
  ready.push_back(Finished{std::move(callback), std::move(response)});
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback callback) {
  Impl& impl = *impl_;
  // Ids count up and refused requests use one too; CancelAll() relies on this order.
  const HttpRequestId id = impl.nextId++;
  if (auto problem = CheckRequest(request)) {
    impl.Refuse(id, std::move(callback), request.url, *problem);
    return id;
  }
  auto transfer = std::make_unique<Transfer>();
  if (auto problem = BuildUrl(request, transfer->url)) {
    impl.Refuse(id, std::move(callback), request.url, *problem);
    return id;
  }
  transfer->id = id;
  transfer->callback = std::move(callback);
  transfer->maxBytes = impl.maxResponseBytes;
  transfer->easy.reset(curl_easy_init());
  // Each step runs only when the ones before it found no problem, so the easy handle joins the
  // multi handle last, fully configured.
  std::optional<std::string> problem;
  if (!transfer->easy) problem = "out of memory";
  if (!problem) problem = impl.Configure(*transfer, request);
  if (!problem && curl_multi_add_handle(impl.multi.get(), transfer->easy.get()) != CURLM_OK) {
    problem = "the transfer could not be started";
  }
  if (problem) {
    impl.Refuse(id, std::move(transfer->callback), std::move(transfer->url), *problem);
    return id;
  }
  impl.transfers.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Impl::CollectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* priv = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
    const auto* raw = reinterpret_cast<const Transfer*>(priv);
    const CURLcode code = message->data.result;  // read before the handle goes
    curl_multi_remove_handle(multi.get(), message->easy_handle);
    if (raw == nullptr) continue;
    auto found = transfers.find(raw->id);
    if (found == transfers.end()) continue;
    // Held to the end of this pass because ResultOf() still reads the easy handle and the error
    // buffer.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    ready.push_back(Finished{std::move(transfer->callback), ResultOf(*transfer, code)});
  }
}

void HttpClient::Impl::Deliver(Finished& finished) {
  if (!finished.callback) return;
  GuardedCall(log, "HTTP", "completion callback", [&] { finished.callback(std::move(finished.response)); });
}

void HttpClient::Poll() {
  Impl& impl = *impl_;
  // A nested Poll() would swap `delivering` while the loop below still walks it.
  if (impl.polling) return;
  // Refused and cancelled requests can wait in `ready` with no transfer running, so delivery below
  // does not depend on this branch.
  if (!impl.transfers.empty()) {
    int running = 0;
    const CURLMcode code = curl_multi_perform(impl.multi.get(), &running);
    if (code != CURLM_OK) impl.log.Error(std::string("HTTP transfers stalled: ") + curl_multi_strerror(code));
    impl.CollectFinished();
  }
  if (impl.ready.empty()) return;
  impl.polling = true;
  // `delivering` is empty here, so the swap empties `ready`. Whatever callbacks add goes into
  // `ready` and waits for the next Poll(): `finished` stays valid, and a callback that keeps
  // sending refused requests cannot keep this loop going.
  impl.delivering.swap(impl.ready);
  for (impl.delivered = 0; impl.delivered < impl.delivering.size();) {
    // Counted before the call, so PendingCount() inside a callback leaves out the request being
    // delivered: with 3 results, the first callback sees 2 from this list.
    Finished& finished = impl.delivering[impl.delivered++];
    impl.Deliver(finished);
  }
  impl.delivering.clear();
  impl.delivered = 0;
  impl.polling = false;
}

bool HttpClient::Cancel(HttpRequestId id) {
  Impl& impl = *impl_;
  auto found = impl.transfers.find(id);
  // A request that has ended is no longer in the map, even while its result still waits in
  // `ready`.
  if (found == impl.transfers.end()) return false;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  impl.transfers.erase(found);
  curl_multi_remove_handle(impl.multi.get(), transfer->easy.get());
  HttpResponse response;
  response.error = HttpError::Aborted;
  response.url = std::move(transfer->url);
  response.errorMessage = "cancelled";
  impl.ready.push_back(Finished{std::move(transfer->callback), std::move(response)});
  return true;
}

void HttpClient::CancelAll() {
  // The ids are copied first because Cancel() erases from the map, which would invalidate a loop
  // running over it.
  std::vector<HttpRequestId> ids;
  ids.reserve(impl_->transfers.size());
  for (const auto& [id, transfer] : impl_->transfers) ids.push_back(id);
  std::sort(ids.begin(), ids.end());  // aborted in the order they were sent
  for (const HttpRequestId id : ids) Cancel(id);
}

std::size_t HttpClient::PendingCount() const {
  return impl_->transfers.size() + impl_->ready.size() + (impl_->delivering.size() - impl_->delivered);
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
  // Curl takes 0 as no time-out, so zero and negative values become 1 ms.
  impl_->timeout = timeout.count() > 0 ? timeout : std::chrono::milliseconds(1);
}

std::chrono::milliseconds HttpClient::Timeout() const { return impl_->timeout; }

void HttpClient::SetMaxResponseBytes(std::size_t bytes) { impl_->maxResponseBytes = bytes; }

std::size_t HttpClient::MaxResponseBytes() const { return impl_->maxResponseBytes; }

}  // namespace engine
