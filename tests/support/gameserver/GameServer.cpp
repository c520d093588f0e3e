/*
 * Answers a game client's requests on a loopback address, with replies and failures that its
 * caller can set. The constructor builds the shared state and then registers the routes; a routed
 * request first takes a queued failure, then passes the checks of its path family, then reaches
 * its handler. Some handlers answer from fields guarded by one mutex, which the setters change
 * while the server runs, and others pass the request to route objects or player records, most of
 * them on one shared database. The destructor wakes delayed handlers before that state goes away.
 */
#include "support/gameserver/GameServer.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "engine/compress/Gzip.h"
#include "engine/crypto/Crypto.h"
#include "support/gameserver/ClockSkew.h"
#include "support/gameserver/CommentRoutes.h"
#include "support/gameserver/GiftCodeRoutes.h"
#include "support/gameserver/PlayerRecords.h"
#include "support/gameserver/ServerDatabase.h"
#include "support/gameserver/StoreRoutes.h"
#include "support/gameserver/TournamentRoutes.h"

namespace test_support {

namespace {

using nlohmann::json;

// 16 MiB (16777216 bytes), the largest unpacked size DecodeCloudText accepts from a length prefix.
constexpr std::size_t kMaxCloudBytes = std::size_t{16} << 20;

// Parsing runs with exceptions off, so broken JSON gives a discarded value. That is not an object
// either, and the one test below reports both cases with the path.
json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("game server: cannot open " + path);
  std::stringstream text;
  text << in.rdbuf();
  json parsed = json::parse(text.str(), nullptr, false);
  if (!parsed.is_object()) throw std::runtime_error("game server: " + path + " is not a JSON object");
  return parsed;
}

// A missing or null member leaves the default in place. A member of an incompatible type makes get
// throw, so a bad settings file stops the start rather than passing unnoticed.
template <class T>
void Take(const json& object, const char* name, T& out) {
  auto found = object.find(name);
  if (found != object.end() && !found->is_null()) out = found->get<T>();
}

// The login and key checks of one family of paths.
enum class Family { Tournament, Player, Event, Social, BackUp, ExceptionLog, GiftSearch, FormOnly, Version, Region };

// These families must also carry the encrypted "data" header that CheckSecurity reads. Social and
// ExceptionLog stop at the login checks.
bool IsSecured(Family f) {
  return f == Family::Tournament || f == Family::Player || f == Family::Event || f == Family::BackUp ||
         f == Family::GiftSearch;
}

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }

// There is no length limit here, so errno is what catches a number too large for 64 bits. Empty
// text and trailing characters give nullopt.
std::optional<long long> Integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

std::string FormValue(const NameValues& form, std::string_view name) {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return {};
}

// The options' count serves as the number of uses left while the entry waits in its queue.
struct PendingFailure {
  Failure failure;
  FailureOptions options;
};

}  // namespace

// Member names are case-sensitive and must stay as the files spell them, mixed capitals included.
// Throws if either file can't be read as a JSON object; a single absent member just keeps its
// default.
GameServerSettings GameServerSettings::FromDataRoot(const std::string& dataRoot) {
  const json client = ReadJsonFile(dataRoot + "/config/game-client.json");
  const json cipher = ReadJsonFile(dataRoot + "/config/server-cipher.json");
  GameServerSettings s;
  Take(client, "TournamentApiVersion", s.tournamentApiVersion);
  Take(client, "PlayerApiVersion", s.playerApiVersion);
  Take(client, "SocialApiVersion", s.socialApiVersion);
  Take(client, "BackUpApiVersion", s.backUpApiVersion);
  Take(client, "giftCodeApiVersion", s.giftCodeApiVersion);
  Take(client, "VersionForCheck", s.versionForCheck);
  Take(client, "BackUpGameId", s.backUpGameId);
  Take(client, "GiftCodeGameId", s.giftCodeGameId);
  Take(client, "ClientKey", s.clientKey);
  Take(client, "BackUpClientKey", s.backUpClientKey);
  Take(client, "giftCodeClientKey", s.giftCodeClientKey);
  Take(client, "passphrase", s.passphrase);
  Take(cipher, "password", s.password);
  Take(cipher, "salt", s.salt);
  s.storeSigningKey = StoreRoutes::SigningKey(dataRoot);
  s.storeProducts = StoreRoutes::ShippedProducts(dataRoot);
  return s;
}

struct GameServer::Impl {
  explicit Impl(const GameServerSettings& s)
      : settings(s), database(s.databaseFile), giftCodes(database, s.giftCodeGameId, [this] { return Now(); }),
        store(database, s.storeSigningKey, s.storeProducts, [this] { return Now(); }) {
    // One derivation of 32 bytes supplies both values: bytes 0 to 15 become the AES-128 key and
    // bytes 16 to 31 the IV. A client must use the same password, salt and 100 rounds to read what
    // Encrypt makes.
    const std::optional<engine::Bytes> derived =
        engine::Pbkdf2HmacSha1(engine::AsBytes(s.password), engine::AsBytes(s.salt), 100, 32);
    if (!derived) throw std::runtime_error("game server: key derivation failed");
    key.assign(derived->begin(), derived->begin() + 16);
    iv.assign(derived->begin() + 16, derived->end());
  }

  using Body = std::function<Reply(const RecordedRequest&)>;

  // This refers to the settings held by the owning GameServer, which must exist before this object
  // and outlive it.
  const GameServerSettings& settings;
  engine::Bytes key;
  engine::Bytes iv;

  // Guards the fields from stopping down to eventsBody. It is not recursive, and Now() takes it,
  // so code that holds it must not call Now(). The key and IV are written only during construction
  // and are read without it.
  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  // Unix time in milliseconds; when set, time stands still at this value until the next SetClock.
  std::optional<std::int64_t> clock;
  std::string country = "vn";
  std::string countryName = "Viet Nam";
  int shouldUpdateBelow = 0;
  int forceUpdateBelow = 0;
  bool loadNotFound = false;
  std::optional<std::string> regionPlain;
  bool regionCorrupt = false;
  // Keyed by path without a leading slash, as Route passes it to TakeFailure.
  std::map<std::string, std::deque<PendingFailure>> failures;
  std::vector<ExceptionReport> reports;
  std::vector<ServerEvent> events;
  std::optional<std::string> eventsBody;
  // Must stay above the members below that take a reference to it: members are built in this order
  // and destroyed in reverse.
  ServerDatabase database;
  PlayerRecords players{database};
  GiftCodeRoutes giftCodes;
  StoreRoutes store;
  // The comments work in seconds, so the millisecond clock is divided by 1000 here.
  CommentRoutes comments{database, [this] { return Now() / 1000; },
                         [this](const std::string& token) { return players.Name(token); }};
  // Last, so it is destroyed first: its handler threads end while the state
  // they use is still there.
  LoopbackServer loopback;

  std::int64_t Now() const {
    std::lock_guard lock(mutex);
    if (clock) return *clock;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }

  // The form is the MD5 hex of the plain text, a dot, then the Base64 of the AES-CBC cipher.
  // Decrypt takes the same form apart.
  std::string Encrypt(const std::string& plain) const {
    const std::optional<engine::Bytes> cipher = engine::Aes128CbcEncrypt(key, iv, engine::AsBytes(plain));
    return engine::Md5Hex(plain) + "." + engine::Base64Encode(*cipher);
  }

  // Needs exactly one dot, so "a.b.c" is refused as well as "abc". The digest is recomputed from
  // the decrypted text and must equal the part before the dot, which catches a wrong key or
  // altered text that still unpads.
  std::optional<std::string> Decrypt(const std::string& text) const {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || text.find('.', dot + 1) != std::string::npos) return std::nullopt;
    const std::optional<engine::Bytes> cipher = engine::Base64Decode(std::string_view(text).substr(dot + 1));
    if (!cipher) return std::nullopt;
    const std::optional<engine::Bytes> plain = engine::Aes128CbcDecrypt(key, iv, *cipher);
    if (!plain) return std::nullopt;
    std::string result = engine::AsText(*plain);
    if (engine::Md5Hex(result) != text.substr(0, dot)) return std::nullopt;
    return result;
  }

  // Hands out the front entry of the path's queue and lowers its count. An entry with count 2
  // serves two requests and is removed on the second; one with count 0 still serves one. Emptied
  // queues stay in the map, hence the test for an empty one.
  std::optional<PendingFailure> TakeFailure(const std::string& path) {
    std::lock_guard lock(mutex);
    auto found = failures.find(path);
    if (found == failures.end() || found->second.empty()) return std::nullopt;
    PendingFailure taken = found->second.front();
    if (--found->second.front().options.count <= 0) found->second.pop_front();
    return taken;
  }

  void Sleep(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    // The wait releases the mutex, so other requests go on meanwhile. The destructor sets stopping
    // and cuts the delay short; a plain sleep would hold up shutdown for its full length.
    wake.wait_for(lock, delay, [this] { return stopping; });
  }

  // ---- checks ----

  std::optional<Reply> CheckLogin(const RecordedRequest& r, int apiVersion, const std::string& clientKey) const {
    // The tests run in a fixed order, so a request with several faults gets the first one's code:
    // login, then client key, then API version.
    const std::optional<long long> provider = Integer(r.Header("auth_provider"));
    if (!provider || *provider < 0 || *provider > 3 || r.Header("auth_token").empty()) return Code(403, 1012);
    if (r.Header("client_key") != clientKey) return Code(403, 1007);
    // An absent or malformed version parses to nullopt, which differs from any number, so it is
    // refused here too.
    if (Integer(r.Header("api_version")) != apiVersion) return Code(400, 1008);
    return std::nullopt;
  }

  // The decrypted header is an object with the checked version under "0", the app id under "1",
  // the time in seconds under "2" and the passphrase under "3". All failures give the same 403 and
  // 1012, so a failing test must look at the header itself to find the cause.
  std::optional<Reply> CheckSecurity(const RecordedRequest& r) const {
    const std::optional<std::string> plain = Decrypt(r.Header("data"));
    if (!plain) return Code(403, 1012);
    const json header = json::parse(*plain, nullptr, false);
    if (!header.is_object() || !header.contains("0") || !header.contains("1") || !header.contains("2") ||
        !header.contains("3"))
      return Code(403, 1012);
    const json& time = header["2"];
    const std::optional<long long> sentTime = Integer(r.Header("time"));
    // The type test comes first because get would throw on a string. The time inside the encrypted
    // header must equal the plain "time" header, and both must be near the server's clock: at
    // 1700000000500 ms the clock counts as 1700000000 s, so a request sent at 1700000000 has a
    // distance of 0.
    const bool fresh = time.is_number_integer() && sentTime && time.get<long long>() == *sentTime &&
                       WithinClockSkew(*sentTime, Now() / 1000, kAllowedClockSkewSeconds);
    if (header["0"] != settings.versionForCheck || header["1"] != settings.appId || !fresh ||
        header["3"] != settings.passphrase)
      return Code(403, 1012);
    return std::nullopt;
  }

  // An exception report names its type in words and must give a device model. Other back-up
  // requests use type 0 or 1 and need a description header, which may be empty.
  std::optional<Reply> CheckBackUpHeaders(const RecordedRequest& r, bool exception) const {
    if (r.Header("game_version").empty() || Integer(r.Header("game_id")) != settings.backUpGameId)
      return Code(400, 1012);
    if (exception) {
      if (r.Header("type") != "Exception" || r.Header("device_model").empty()) return Code(400, 1012);
      return std::nullopt;
    }
    const std::optional<long long> type = Integer(r.Header("type"));
    if (!type || *type < 0 || *type > 1 || !r.HasHeader("description")) return Code(400, 1012);
    return std::nullopt;
  }

  std::optional<Reply> Check(Family family, const RecordedRequest& r) const {
    std::optional<Reply> failed;
    switch (family) {
      case Family::Tournament: failed = CheckLogin(r, settings.tournamentApiVersion, settings.clientKey); break;
      case Family::Player:
      case Family::Event: failed = CheckLogin(r, settings.playerApiVersion, settings.clientKey); break;
      case Family::Social: failed = CheckLogin(r, settings.socialApiVersion, settings.clientKey); break;
      case Family::BackUp:
      case Family::ExceptionLog:
        failed = CheckLogin(r, settings.backUpApiVersion, settings.backUpClientKey);
        // A load carries none of the back-up headers, so it skips this test. Matching the end of
        // the path covers both the normal and the test base.
        if (!failed && !r.path.ends_with("/data/load")) failed = CheckBackUpHeaders(r, family == Family::ExceptionLog);
        break;
      case Family::GiftSearch:
        failed = CheckLogin(r, settings.giftCodeApiVersion, settings.giftCodeClientKey);
        break;
      case Family::FormOnly:
        // The header is compared as a whole, so a value with a charset after it is refused.
        if (r.Header("Content-Type") != "application/x-www-form-urlencoded") failed = Code(400, 1001);
        break;
      case Family::Version:
      case Family::Region: break;
    }
    // The encrypted header is looked at only after the login passed, so a login error hides an
    // error in that header.
    if (!failed && IsSecured(family)) failed = CheckSecurity(r);
    return failed;
  }

  // ---- replies ----

  Reply Region() const {
    std::string plain;
    {
      std::lock_guard lock(mutex);
      // A replacement text that is empty counts as none, and the normal reply is built.
      plain = regionPlain.value_or(std::string());
    }
    if (plain.empty()) {
      json info = json::object();
      // Now() locks the same mutex, so it has to run before the lock on the next line. That lock
      // ends with this block, which lets the function lock again further down.
      info["0"] = Now();
      std::lock_guard lock(mutex);
      info["1"] = country;
      info["2"] = countryName;
      plain = info.dump();
    }
    std::string body = Encrypt(plain);
    std::lock_guard lock(mutex);
    // The first character belongs to the MD5 digest. A '0' becomes '1' and anything else becomes
    // '0', so it is sure to change and the digest no longer matches the text.
    if (regionCorrupt) body[0] = body[0] == '0' ? '1' : '0';
    return Reply{.status = 200, .body = body, .contentType = "text/plain"};
  }

  Reply Version(const RecordedRequest& r) const {
    const std::optional<long long> version = Integer(r.Query("version"));
    if (!version || r.Query("platform").empty()) return Code(400, 1001);
    int code = 0;
    {
      std::lock_guard lock(mutex);
      // The forced limit is tested first and wins. With limits of 20 (should) and 10 (force),
      // version 5 gives 2, version 15 gives 1 and version 20 gives 0.
      code = *version < forceUpdateBelow ? 2 : *version < shouldUpdateBelow ? 1 : 0;
    }
    json reply = {{"code", code},
                  {"data", {{"message", "Local build"}, {"storeUrl", "https://store.example.invalid/lane-defence"},
                            {"dateTime", "2026-01-01T00:00:00Z"}}}};
    return Reply{.status = 200, .body = reply.dump()};
  }

  // Provider and token together name a profile. The BackUp family's login check has already
  // limited the provider to 0 to 3, so the cast is exact for those routes.
  static std::pair<int, std::string> Owner(const RecordedRequest& r) {
    return {static_cast<int>(Integer(r.Header("auth_provider")).value_or(-1)), r.Header("auth_token")};
  }

  // The unpacked text is what gets stored, after a test that it is JSON. Load packs it again, so
  // the bytes a client gets back may differ from those it sent while the text is the same.
  Reply Save(const RecordedRequest& r) {
    const std::optional<std::string> plain = DecodeCloudText(r.body);
    if (!plain || !json::accept(*plain)) return Code(400, 1001);
    const auto [provider, token] = Owner(r);
    players.Save(provider, token, *plain);
    return Reply{.status = 200, .body = "{}"};
  }

  Reply Load(const RecordedRequest& r) const {
    const auto [provider, token] = Owner(r);
    const std::optional<std::string> saved = players.Load(provider, token);
    if (saved) return Reply{.status = 200, .body = EncodeCloudText(*saved), .contentType = "text/plain"};
    // Reached only when this player has no saved profile: the reply is an empty 200, or a 404 with
    // code 1004 after SetLoadMissingAsNotFound(true).
    std::lock_guard lock(mutex);
    if (loadNotFound) return Code(404, 1004);
    return Reply{.status = 200, .body = {}};
  }

  Reply ExceptionLog(const RecordedRequest& r) {
    std::lock_guard lock(mutex);
    // The body is kept as received, without parsing, in order of arrival.
    reports.push_back({r.body, r.Header("device_model")});
    return Reply{.status = 200, .body = "{}"};
  }

  Reply UpdateInfo(const RecordedRequest& r) {
    const NameValues form = r.Form();
    const std::string name = FormValue(form, "name");
    if (name.empty()) return Code(400, 1026);
    // Code 1029 stands for a name that the player records refuse, apart from the empty one handled
    // above.
    if (!players.SetName(r.Header("auth_token"), name)) return Code(400, 1029);
    return Reply{.status = 200, .body = "{}"};
  }

  static Reply Empty(const RecordedRequest&) { return Reply{.status = 200, .body = "{}"}; }

  Reply Events() const {
    std::lock_guard lock(mutex);
    // A body that was set is sent word for word, even if it is not JSON, and hides the event list
    // until it is reset.
    if (eventsBody) return Reply{.status = 200, .body = *eventsBody};
    nlohmann::json list = nlohmann::json::array();
    for (const ServerEvent& e : events)
      list.push_back({{"0", e.id}, {"1", e.type}, {"2", e.name}, {"3", e.data}, {"4", e.start}, {"5", e.end}});
    return Reply{.status = 200, .body = list.dump()};
  }

  // ---- routing ----

  void Route(const std::string& method, const std::string& path, Family family, Body body) {
    loopback.On(method, "/" + path, [this, path, family, body = std::move(body)](const RecordedRequest& r) {
      // Taken before the checks, so a request that is then refused still uses up one count.
      const std::optional<PendingFailure> failure = TakeFailure(path);
      // Answers at once: neither the checks nor the handler run, so nothing is stored.
      if (failure && failure->failure == Failure::Status)
        return Reply{.status = failure->options.status, .body = failure->options.body};
      // The wait comes before the checks, so the request's time is judged against the clock after
      // the delay.
      if (failure && failure->failure == Failure::Delay) Sleep(failure->options.delay);
      std::optional<Reply> refused = Check(family, r);
      Reply reply = refused ? *refused : body(r);
      // The last two failures spoil the reply after the handler ran. A save still takes effect
      // although the client sees a broken answer, which is the case a retry has to cope with.
      if (failure && failure->failure == Failure::EmptyBody) reply.body.clear();
      if (failure && failure->failure == Failure::MalformedBody) reply.body = LoopbackServer::kMalformedBody;
      return reply;
    });
  }

  void RouteAll() {
    // One tournament object serves the game and the game-test paths, so both bases see the same
    // rankings and players.
    const auto tournament = TournamentRoutes::Attach(
        loopback.Url(), [this] { return Now(); }, [this](const std::string& token) { return players.Name(token); },
        &database);
    Route("GET", "region", Family::Region, [this](const RecordedRequest&) { return Region(); });
    for (const char* base : {"version", "version-test"})
      Route("GET", base, Family::Version, [this](const RecordedRequest& r) { return Version(r); });
    for (std::string base : {"game/", "game-test/"}) {
      // The lambdas keep the bare pointer. That works because these names are string literals,
      // which live as long as the program.
      for (const char* get : {"tournament/get-config", "tournament/get-ranking", "tournament/buy-energy",
                              "tournament/get-unclaimed-ranking", "tournament/get-player-data"})
        Route("GET", base + get, Family::Tournament, [t = tournament, get](const RecordedRequest& r) { return t->Handle(get, r); });
      for (const char* post : {"tournament/update-ranking", "tournament/claim-reward", "tournament/start",
                               "tournament/set-vip"})
        Route("POST", base + post, Family::Tournament, [t = tournament, post](const RecordedRequest& r) { return t->Handle(post, r); });
      Route("POST", base + "player/update-info", Family::Player, [this](const RecordedRequest& r) { return UpdateInfo(r); });
      Route("POST", base + "data/feature/check", Family::FormOnly, Empty);
      Route("GET", base + "social/get-comment", Family::Social, [this](const RecordedRequest& r) { return comments.Get(r); });
      Route("POST", base + "social/create-comment", Family::Social, [this](const RecordedRequest& r) { return comments.Create(r); });
      Route("POST", base + "social/like-comment", Family::Social, [this](const RecordedRequest& r) { return comments.Like(r); });
      Route("GET", base + "event/get", Family::Event, [this](const RecordedRequest&) { return Events(); });
      Route("POST", base + "store/verify-receipt", Family::Player, [this](const RecordedRequest& r) { return store.Verify(r); });
    }
    // The first segment is the GiftCodeUrl base that AddressesJson hands out; the second belongs
    // to the client's own path.
    Route("GET", "giftcode/giftcode/admin/search", Family::GiftSearch, [this](const RecordedRequest& r) { return giftCodes.Search(r); });
    Route("POST", "giftcode/giftcode/claim", Family::FormOnly, [this](const RecordedRequest& r) { return giftCodes.Claim(r); });
    // Both bases read and write the same player records, so a profile saved under backup/ also
    // loads under backup-test/.
    for (std::string base : {"backup/", "backup-test/"}) {
      Route("POST", base + "data/save", Family::BackUp, [this](const RecordedRequest& r) { return Save(r); });
      Route("GET", base + "data/load", Family::BackUp, [this](const RecordedRequest& r) { return Load(r); });
      Route("POST", base + "data/exception/log", Family::ExceptionLog,
            [this](const RecordedRequest& r) { return ExceptionLog(r); });
    }
  }
};

GameServer::GameServer(GameServerSettings settings)
    : settings_(std::move(settings)), impl_(std::make_unique<Impl>(settings_)) {
  // Registered once the whole Impl exists, since the handlers capture its address and use its
  // members.
  impl_->RouteAll();
}

GameServer::~GameServer() {
  {
    // Setting the flag under the mutex ensures a handler about to wait in Sleep either sees it or
    // gets the notification; without the lock the wake could fall between its test and its wait.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
}

std::string GameServer::Root() const { return impl_->loopback.Url(); }

// Path names are appended directly, so the root has to end in a slash. The names here must match
// the bases registered in RouteAll.
std::string GameServer::AddressesJson() const {
  const std::string root = Root();
  json addresses = {{"RegionServerUrl", root + "region"},     {"ServerUrl", root + "game/"},
                    {"ServerTestUrl", root + "game-test/"},   {"CheckVersionUrl", root + "version"},
                    {"CheckVersionTestUrl", root + "version-test"}, {"GiftCodeUrl", root + "giftcode/"},
                    {"BackUpUrl", root + "backup/"},          {"BackUpTestUrl", root + "backup-test/"}};
  return addresses.dump(2);
}

// An empty value returns to the system clock. The routes get their time through Now(), so a change
// applies to comments, gift codes, store and tournament together.
void GameServer::SetClock(std::optional<std::int64_t> unixMilliseconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->clock = unixMilliseconds;
}

std::int64_t GameServer::NowMilliseconds() const { return impl_->Now(); }

void GameServer::SetCountry(std::string code, std::string name) {
  std::lock_guard lock(impl_->mutex);
  impl_->country = std::move(code);
  impl_->countryName = std::move(name);
}

void GameServer::SetEvents(std::vector<ServerEvent> events) {
  std::lock_guard lock(impl_->mutex);
  impl_->events = std::move(events);
}

void GameServer::SetEventsBody(std::optional<std::string> body) {
  std::lock_guard lock(impl_->mutex);
  impl_->eventsBody = std::move(body);
}

void GameServer::SetMinimumVersions(int shouldUpdateBelow, int forceUpdateBelow) {
  std::lock_guard lock(impl_->mutex);
  impl_->shouldUpdateBelow = shouldUpdateBelow;
  impl_->forceUpdateBelow = forceUpdateBelow;
}

void GameServer::SetLoadMissingAsNotFound(bool notFound) {
  std::lock_guard lock(impl_->mutex);
  impl_->loadNotFound = notFound;
}

void GameServer::SetRegionPlainText(std::optional<std::string> plainJson) {
  std::lock_guard lock(impl_->mutex);
  impl_->regionPlain = std::move(plainJson);
}

void GameServer::SetRegionDigestCorrupt(bool corrupt) {
  std::lock_guard lock(impl_->mutex);
  impl_->regionCorrupt = corrupt;
}

void GameServer::FailNext(std::string path, Failure failure, FailureOptions options) {
  // A handler cannot close its connection: the loopback drops the next request.
  if (failure == Failure::Drop) {
    impl_->loopback.FailNext(failure, std::move(options));
    return;
  }
  // Routes are keyed without the leading slash, so "/game/event/get" and "game/event/get" queue
  // for the same route. The path must include its base: a failure for game/ does not touch
  // game-test/.
  if (path.starts_with("/")) path.erase(0, 1);
  std::lock_guard lock(impl_->mutex);
  impl_->failures[path].push_back({failure, std::move(options)});
}

// Takes plain text and skips the unpacking and the JSON test of Save, so a test can plant a
// damaged profile.
void GameServer::StoreProfile(int provider, const std::string& token, std::string plainJson) {
  impl_->players.Save(provider, token, plainJson);
}

std::optional<std::string> GameServer::SavedProfile(int provider, const std::string& token) const {
  return impl_->players.Load(provider, token);
}

void GameServer::SetPlayerName(const std::string& token, std::string name) {
  impl_->players.ForceName(token, name);
}

CommentRoutes& GameServer::Comments() { return impl_->comments; }

// Returns a copy made under the lock, so the caller can read it while new reports arrive.
std::vector<ExceptionReport> GameServer::ExceptionReports() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->reports;
}

GiftCodeRoutes& GameServer::GiftCodes() { return impl_->giftCodes; }
StoreRoutes& GameServer::Store() { return impl_->store; }

std::vector<RecordedRequest> GameServer::Requests() const { return impl_->loopback.Requests(); }
std::size_t GameServer::RequestCount() const { return impl_->loopback.RequestCount(); }
bool GameServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return impl_->loopback.WaitForRequests(count, timeout);
}
void GameServer::ClearRequests() { impl_->loopback.ClearRequests(); }

std::string GameServer::Encrypt(const std::string& plain) const { return impl_->Encrypt(plain); }
std::optional<std::string> GameServer::Decrypt(const std::string& encrypted) const { return impl_->Decrypt(encrypted); }

// Expects Base64 over a four-byte length, lowest byte first, and then a gzip member. The bytes 05
// 01 00 00 mean 5 + 256 = 261 bytes of text. Returns nullopt for bad Base64, fewer than four
// bytes, a length over the cap or a member that does not unpack.
std::optional<std::string> GameServer::DecodeCloudText(const std::string& text) {
  const std::optional<engine::Bytes> bytes = engine::Base64Decode(text);
  if (!bytes || bytes->size() < 4) return std::nullopt;
  const std::size_t n = std::size_t{(*bytes)[0]} | std::size_t{(*bytes)[1]} << 8 | std::size_t{(*bytes)[2]} << 16 |
                        std::size_t{(*bytes)[3]} << 24;
  // Tested before unpacking, because n is then passed on as the limit for the output.
  if (n > kMaxCloudBytes) return std::nullopt;
  const engine::GunzipResult member = engine::GunzipMember(std::span<const std::uint8_t>(*bytes).subspan(4), n);
  // The length must match exactly, so a member that unpacks to less than its prefix states is
  // refused.
  if (!member || member.bytes.size() != n) return std::nullopt;
  return std::string(member.bytes.begin(), member.bytes.end());
}

// The reverse of DecodeCloudText: a text of 300 bytes (0x012C) gets the prefix 2C 01 00 00 ahead
// of its gzip member, and Base64 then covers both.
std::string GameServer::EncodeCloudText(const std::string& plain) {
  const std::vector<std::uint8_t> member = engine::GzipCompress(plain);
  const auto n = static_cast<std::uint32_t>(plain.size());
  engine::Bytes buffer = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
  buffer.insert(buffer.end(), member.begin(), member.end());
  return engine::Base64Encode(buffer);
}

}  // namespace test_support
