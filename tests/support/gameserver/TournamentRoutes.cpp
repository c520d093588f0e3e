/*
 * Plays the server side of the tournament: players spend energy to open a battle, close it with a
 * result, appear in rankings and claim rewards for past seasons. Handle locks the state, finds the
 * player by the auth_token header, passes the request to one handler and saves after a 200.
 * Seasons are not stored as a schedule but computed from the clock and the settings. Player state
 * lives in players_ and is mirrored to the database when one is set. Attach registers an instance
 * under its server's root, where Of finds it again.
 */
#include "support/gameserver/TournamentRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "support/gameserver/GameServer.h"
#include "support/gameserver/ServerDatabase.h"

namespace test_support {

namespace {

using nlohmann::json;

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }
Reply Ok(const json& body) { return Reply{.status = 200, .body = body.dump()}; }

// Accepts text only when the whole of it is a number: "12" gives 12, "12x" gives nullopt. Empty
// text is refused first because strtoll would return 0 and stop at the terminator, which looks
// like success. errno catches values out of range.
std::optional<long long> Integer(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

json Rewards(const std::vector<TournamentReward>& list) {
  json out = json::array();
  for (const TournamentReward& r : list) out.push_back({{"0", r.id}, {"1", r.type}, {"2", r.quantity}});
  return out;
}

// Keys that are not integers and values that are not arrays are skipped, and a missing member of a
// reward reads as 0. A key with an empty array gets no entry, because the map is touched only per
// reward; UnclaimedOf then treats that tier as having no rewards.
std::map<int, std::vector<TournamentReward>> ReadRewards(const json& object) {
  std::map<int, std::vector<TournamentReward>> out;
  if (!object.is_object()) return out;
  for (const auto& [key, list] : object.items()) {
    const std::optional<long long> k = Integer(key);
    if (!k || !list.is_array()) continue;
    for (const json& r : list)
      out[static_cast<int>(*k)].push_back({r.value("id", 0), r.value("type", 0), r.value("quantity", 0)});
  }
  return out;
}

// Finds routes by server root. The pointers are weak, so the registry does not keep a stopped
// server's routes alive.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<TournamentRoutes>> byRoot;
};
Registry& Routes() {
  static Registry registry;
  return registry;
}

constexpr const char* kNames[] = {"Aldric", "Brenna", "Corvin", "Dalia", "Eamon", "Fiora", "Gideon", "Helka",
                                  "Ivor", "Jessa", "Kael", "Liora", "Magnus", "Nessa", "Orrin", "Petra"};
constexpr const char* kCountries[] = {"vn", "us", "de", "ru", "fr", "br", "jp", "gb"};

}  // namespace

// Also the base that FromFile starts from and the settings a new TournamentRoutes holds until
// Configure is called.
TournamentServerSettings TournamentServerSettings::ForTests() {
  TournamentServerSettings s;
  s.enemyScore = {{0, 10}, {1, 15}, {2, 20}, {5, 25}};
  s.seasonRewards = {{0, {{0, 0, 10}}}, {1, {{0, 0, 20}, {1, 1, 1}}}, {2, {{0, 0, 30}, {0, 9, 50}}}};
  s.grandRewards = {{0, {{0, 0, 500}}}, {1, {{0, 0, 200}}}, {100, {{0, 0, 100}}}, {101, {{0, 0, 50}}}};
  return s;
}

std::optional<TournamentServerSettings> TournamentServerSettings::FromFile(const std::string& path,
                                                                         std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const json j = json::parse(text.str(), nullptr, false);
  if (!j.is_object()) {
    error = path + " is not a JSON object";
    return std::nullopt;
  }
  // Members absent from the file keep these values. The enemyScore and reward tables are replaced
  // as a whole when present, not merged entry by entry.
  TournamentServerSettings s = ForTests();
  try {
    s.version = j.value("version", s.version);
    s.start = j.value("start", s.start);
    s.duration = j.value("duration", s.duration);
    s.maintenance = j.value("maintenance", s.maintenance);
    s.energyMax = j.value("energyMax", s.energyMax);
    s.energyPrice = j.value("energyPrice", s.energyPrice);
    s.startEnergy = j.value("startEnergy", s.startEnergy);
    s.buyEnergyBound = j.value("buyEnergyBound", s.buyEnergyBound);
    s.vipLimit = j.value("vipLimit", s.vipLimit);
    s.maxItemUsage = j.value("maxItemUsage", s.maxItemUsage);
    s.scorePerSecond = j.value("scorePerSecond", s.scorePerSecond);
    s.seededPlayers = j.value("seededPlayers", s.seededPlayers);
    if (j.contains("enemyScore")) {
      s.enemyScore.clear();
      for (const auto& [key, value] : j["enemyScore"].items())
        if (const auto k = Integer(key)) s.enemyScore[static_cast<int>(*k)] = value.get<int>();
    }
    if (j.contains("seasonRewards")) s.seasonRewards = ReadRewards(j["seasonRewards"]);
    if (j.contains("grandRewards")) s.grandRewards = ReadRewards(j["grandRewards"]);
    if (j.contains("grandRate")) s.grandRate = j["grandRate"].get<std::vector<int>>();
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
  return s;
}

TournamentRoutes::TournamentRoutes(Clock clock, NameOf nameOf)
    : clock_(std::move(clock)), nameOf_(std::move(nameOf)), settings_(TournamentServerSettings::ForTests()) {
  // The moment that a negative start setting is counted from.
  startedAt_ = NowSeconds();
}

std::shared_ptr<TournamentRoutes> TournamentRoutes::Attach(const std::string& root, Clock clock, NameOf nameOf,
                                                           ServerDatabase* database) {
  auto routes = std::make_shared<TournamentRoutes>(std::move(clock), std::move(nameOf));
  if (const char* file = std::getenv("TD_TOURNAMENT_SERVER"); file && *file) {
    std::string error;
    // When the file fails to load, the settings from the constructor stay in force. Configure also
    // seeds players; without it this function adds none.
    if (auto settings = TournamentServerSettings::FromFile(file, error)) routes->Configure(std::move(*settings));
  }
  if (database) routes->SetDatabase(database);
  Registry& registry = Routes();
  std::lock_guard lock(registry.mutex);
  // A later server on the same root takes over the entry.
  registry.byRoot[root] = routes;
  return routes;
}

std::shared_ptr<TournamentRoutes> TournamentRoutes::Of(const GameServer& server) {
  Registry& registry = Routes();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byRoot.find(server.Root());
  // Null both when the root was not registered and when its routes are already gone.
  return found == registry.byRoot.end() ? nullptr : found->second.lock();
}

void TournamentRoutes::Configure(TournamentServerSettings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
  // Seeded again because the number of seeded players and the current season both follow from the
  // settings.
  Seed();
}

TournamentServerSettings TournamentRoutes::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void TournamentRoutes::SetConfigBareTime(bool bare) {
  std::lock_guard lock(mutex_);
  bareTime_ = bare;
}

// Null detaches the database, and Save then does nothing. Otherwise stored players replace those
// in memory with the same token, while others stay. The table must exist before Load reads it.
void TournamentRoutes::SetDatabase(ServerDatabase* database) {
  std::lock_guard lock(mutex_);
  database_ = database;
  if (!database_) return;
  database_->Run("CREATE TABLE IF NOT EXISTS tournament_players (token TEXT PRIMARY KEY, state TEXT NOT NULL)");
  Load();
}

void TournamentRoutes::SetPlayer(const std::string& token, Player player) {
  std::lock_guard lock(mutex_);
  players_[token] = std::move(player);
  Save();
}

std::optional<TournamentRoutes::Player> TournamentRoutes::GetPlayer(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto found = players_.find(token);
  if (found == players_.end()) return std::nullopt;
  return found->second;
}

int TournamentRoutes::CurrentSeason() const {
  std::lock_guard lock(mutex_);
  return SeasonAt(NowSeconds());
}

std::int64_t TournamentRoutes::NowSeconds() const { return clock_() / 1000; }

std::int64_t TournamentRoutes::Start() const {
  // A negative start is relative: -600 means the first season began ten minutes before this object
  // was made. Zero or more is taken as absolute seconds.
  return settings_.start < 0 ? startedAt_ + settings_.start : settings_.start;
}

// Seasons count from 1, and 0 means none has begun. Maintenance belongs to the season before it.
// With start 1000, duration 100 and maintenance 20, second 1000 gives 0, 1001 to 1119 give 1, and
// 1120 gives 2. A span of zero or less also gives 0, which avoids dividing by it.
int TournamentRoutes::SeasonAt(std::int64_t seconds) const {
  const std::int64_t span = static_cast<std::int64_t>(settings_.duration) + settings_.maintenance;
  if (span <= 0 || seconds <= Start()) return 0;
  return static_cast<int>((seconds - Start()) / span + 1);
}

// Looking up an unknown token creates its player with the starting energy, so even a first request
// that is refused leaves an entry in memory.
TournamentRoutes::Player& TournamentRoutes::PlayerOf(const std::string& token) {
  auto found = players_.find(token);
  if (found != players_.end()) return found->second;
  Player& player = players_[token];
  player.energy = settings_.startEnergy;
  return player;
}

void TournamentRoutes::Seed() {
  // Earlier seeded players go first, so lowering seededPlayers leaves none behind. Tokens starting
  // with "seed-" are reserved for them: Save skips such tokens too.
  for (auto it = players_.begin(); it != players_.end();)
    it = it->first.starts_with("seed-") ? players_.erase(it) : std::next(it);
  const int season = SeasonAt(NowSeconds());
  for (int i = 0; i < settings_.seededPlayers; ++i) {
    Player p;
    // Names repeat after 16 with a number added: player 0 is "Aldric", 16 is "Aldric1", 17 is
    // "Brenna1".
    p.name = std::string(kNames[i % 16]) + (i >= 16 ? std::to_string(i / 16) : "");
    p.country = kCountries[i % 8];
    p.tier = i % 3;
    p.elo = 2400 - 37 * i;
    p.energy = 5;
    // Scores fall by 113 a player: number 44 has 28 and number 45 has -85, which GetRanking leaves
    // out of the season lists. Before the first season there is nothing to score.
    if (season > 0) p.seasons[season] = {5000 - 113 * i, 40 - i / 2, {i % 10, (i + 3) % 10, (i + 7) % 10}};
    players_["seed-" + std::to_string(i)] = std::move(p);
  }
}

Reply TournamentRoutes::Handle(const std::string& path, const RecordedRequest& r) {
  // The handlers take no lock themselves and rely on this one. It is held while clock_ and nameOf_
  // run as well.
  std::lock_guard lock(mutex_);
  const std::string token = r.Header("auth_token");
  // Answered before PlayerOf, so asking for the configuration creates no player and works for a
  // token marked otherAccount.
  if (path == "tournament/get-config") return GetConfig(r);
  if (path == "tournament/get-player-data") return GetPlayerData(token);
  Player& player = PlayerOf(token);
  if (player.otherAccount) return Code(404, 1004);
  Reply reply;
  if (path == "tournament/start") reply = Start(token);
  else if (path == "tournament/update-ranking") reply = UpdateRanking(token, r);
  else if (path == "tournament/get-ranking") reply = GetRanking(token, r);
  else if (path == "tournament/buy-energy") reply = BuyEnergy(token, r);
  else if (path == "tournament/get-unclaimed-ranking") reply = Unclaimed(token);
  else if (path == "tournament/claim-reward") reply = Claim(token, r);
  else if (path == "tournament/set-vip") reply = SetVip(token, r);
  else reply = Code(404, 1001);
  // Refused requests are not written out.
  if (reply.status == 200) Save();
  return reply;
}

Reply TournamentRoutes::GetConfig(const RecordedRequest& r) {
  // The version has to be an integer, but its value does not change the answer.
  if (!Integer(r.Query("client_version"))) return Code(400, 1001);
  const std::int64_t now = NowSeconds();
  // With SetConfigBareTime on, the whole reply is the current second as plain text.
  if (bareTime_) return Reply{.status = 200, .body = std::to_string(now), .contentType = "text/plain"};
  json season = {{"0", settings_.duration}, {"1", settings_.maintenance}, {"2", 4}, {"3", json::object()},
                 {"4", Start()}};
  // JSON object keys are strings, so tier 2 is sent under "2".
  for (const auto& [tier, list] : settings_.seasonRewards) season["3"][std::to_string(tier)] = Rewards(list);
  json score = {{"0", settings_.scorePerSecond}, {"1", json::object()}};
  for (const auto& [id, points] : settings_.enemyScore) score["1"][std::to_string(id)] = points;
  json grand = {{"0", settings_.grandRate}, {"1", json::object()}};
  for (const auto& [key, list] : settings_.grandRewards) grand["1"][std::to_string(key)] = Rewards(list);
  json config = {{"0", settings_.version},
                 {"1", season},
                 {"2", {{"0", 2}, {"1", 20}, {"2", settings_.maxItemUsage}, {"3", settings_.mapToPlay}}},
                 {"3", {{"0", settings_.energyMax}, {"1", 1}, {"2", settings_.energyPrice}, {"3", 86400}}},
                 {"4", {{"0", {{"0", 30}, {"1", 5}}}}},
                 {"5", json::object()},
                 {"6", now},
                 {"7", score},
                 {"8", grand}};
  return Ok(config);
}

// The season and the energy are both checked before anything changes, so a refusal costs nothing.
// Starting while a battle is open spends another energy and replaces that battle.
Reply TournamentRoutes::Start(const std::string& token) {
  Player& player = PlayerOf(token);
  const int season = SeasonAt(NowSeconds());
  if (season <= 0) return Code(400, 1019);
  if (player.energy <= 0) return Code(400, 1018);
  player.energy -= 1;
  // Keeps the season of the start, so a battle that ends after the season has changed still scores
  // for the one it began in.
  player.open = Battle{season};
  return Ok(json::object());
}

Reply TournamentRoutes::UpdateRanking(const std::string& token, const RecordedRequest& r) {
  Player& player = PlayerOf(token);
  if (!player.open) {
    // A client that lost the reply can send the same body again: it gets 200 and nothing is scored
    // twice. A different body without an open battle is refused.
    if (!player.lastClosedBody.empty() && r.body == player.lastClosedBody) return Ok(json::object());
    return Code(400, 1019);
  }
  const json body = json::parse(r.body, nullptr, false);
  if (!body.is_object()) return Code(400, 1001);
  // A missing member passes and leaves the 0 it started with; one that is present must be a whole
  // number of at least 0.
  auto whole = [&](const char* member, long long& out) {
    if (!body.contains(member)) return true;
    if (!body[member].is_number_integer()) return false;
    out = body[member].get<long long>();
    return out >= 0;
  };
  long long wave = 0, early = 0, playTime = 0, season = 0;
  // The season in the body is checked for form only; the score is filed under the season of the
  // open battle.
  if (!whole("1", season) || !whole("2", wave) || !whole("3", early) || !whole("5", playTime)) return Code(400, 1022);
  // Early seconds cannot exceed the countdowns of the waves reached: with a waveCountdown of 10,
  // wave 3 allows at most 30.
  if (early > wave * settings_.waveCountdown) return Code(400, 1022);
  long long score = early * settings_.scorePerSecond;
  if (body.contains("4")) {
    if (!body["4"].is_object()) return Code(400, 1022);
    for (const auto& [key, count] : body["4"].items()) {
      const std::optional<long long> id = Integer(key);
      if (!id || *id < 0 || *id > settings_.maxEnemyId || !count.is_number_integer() || count.get<long long>() < 0 ||
          count.get<long long>() > 100000)
        return Code(400, 1022);
      auto points = settings_.enemyScore.find(static_cast<int>(*id));
      // An id within range but absent from enemyScore is accepted and adds nothing. With the
      // ForTests table, {"0":3,"2":1} adds 3 * 10 + 1 * 20 = 50.
      if (points != settings_.enemyScore.end()) score += count.get<long long>() * points->second;
    }
  }
  std::vector<int> heroes;
  if (body.contains("6")) {
    if (!body["6"].is_array()) return Code(400, 1022);
    for (const json& h : body["6"]) {
      if (!h.is_number_integer() || h.get<int>() < 0 || h.get<int>() > 9) return Code(400, 1022);
      heroes.push_back(h.get<int>());
    }
  }
  SeasonScore& best = player.seasons[player.open->season];
  // Only a higher score replaces the record, and it does so as a whole, so wave and heroes come
  // from the same battle as the score. The cap of 2000000000 keeps the value within a 32-bit int.
  if (score > best.score) best = {static_cast<int>(std::min<long long>(score, 2000000000)), static_cast<int>(wave), heroes};
  player.open.reset();
  // Remembered so that a repeat of this body is recognised once the battle is closed.
  player.lastClosedBody = r.body;
  player.scoredBattles += 1;
  return Ok(json::object());
}

// Type 0 ranks the caller's own tier by season score, type 1 ranks all tiers by season score, and
// types 2 and 3 both give the same list by elo.
Reply TournamentRoutes::GetRanking(const std::string& token, const RecordedRequest& r) {
  const std::optional<long long> type = Integer(r.Query("type"));
  if (!type || *type < 0 || *type > 3) return Code(400, 1021);
  Player& me = PlayerOf(token);
  const int season = SeasonAt(NowSeconds());
  std::vector<std::pair<const std::string*, const Player*>> rows;
  for (const auto& [t, p] : players_)
    if (!p.name.empty() || t == token) rows.emplace_back(&t, &p);
  auto scoreOf = [&](const Player& p) {
    auto found = p.seasons.find(season);
    return found == p.seasons.end() ? SeasonScore{} : found->second;
  };
  auto nameOf = [&](const std::string& t, const Player& p) { return p.name.empty() ? nameOf_(t) : p.name; };
  if (*type <= 1) {
    if (*type == 0)
      std::erase_if(rows, [&](const auto& row) { return row.second->tier != me.tier; });
    // Having no result this season counts as score 0, so such players are dropped, the caller
    // included.
    std::erase_if(rows, [&](const auto& row) { return scoreOf(*row.second).score <= 0; });
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return scoreOf(*a.second).score > scoreOf(*b.second).score; });
    // Cut after sorting, so the best 50 remain; a caller below them gets no row of their own.
    // Equal scores keep their order from players_.
    if (rows.size() > 50) rows.resize(50);
    json list = json::array();
    std::int64_t order = 0;
    for (const auto& [t, p] : rows) {
      const SeasonScore s = scoreOf(*p);
      list.push_back({{"0", ++order}, {"1", nameOf(*t, *p)}, {"2", p->country}, {"3", s.heroes}, {"4", s.score},
                      {"5", s.wave}, {"6", p->tier}});
    }
    // Type 0 wraps the list in an object to add the caller's energy; the other types send a bare
    // array.
    if (*type == 0) return Ok(json{{"1", list}, {"2", me.energy}});
    return Ok(list);
  }
  std::erase_if(rows, [](const auto& row) { return row.second->elo <= 0; });
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second->elo > b.second->elo; });
  if (rows.size() > 50) rows.resize(50);
  json list = json::array();
  std::int64_t order = 0;
  for (const auto& [t, p] : rows) {
    const SeasonScore s = scoreOf(*p);
    list.push_back({{"0", ++order}, {"1", *t}, {"2", nameOf(*t, *p)}, {"3", p->country}, {"4", p->tier},
                    {"5", p->elo}, {"6", s.heroes}});
  }
  return Ok(list);
}

Reply TournamentRoutes::GetPlayerData(const std::string& token) {
  Player& p = PlayerOf(token);
  // Repeats Handle's check because this path is answered before Handle reaches it.
  if (p.otherAccount) return Code(404, 1004);
  // A name held by the server wins over the one in the player's state; an empty answer leaves the
  // state's name alone.
  const std::string held = nameOf_(token);
  if (!held.empty()) p.name = held;
  // Handle returns this reply directly, so its own Save after a 200 does not run.
  Save();
  return Ok({{"0", token.substr(0, 4) + "-id"}, {"1", p.name}, {"2", p.country}, {"3", "en"}, {"4", p.tier},
             {"5", p.energy}, {"6", p.elo}, {"7", !p.name.empty()}, {"8", p.vip}});
}

Reply TournamentRoutes::BuyEnergy(const std::string& token, const RecordedRequest& r) {
  Player& p = PlayerOf(token);
  bool given = false;
  // Looks for the parameter itself to tell absent from empty: without it a full energyMax is
  // added, while "energy=" goes on to the number check and is refused.
  for (const auto& [name, value] : r.query) given = given || name == "energy";
  if (!given) {
    if (settings_.energyMax <= 0) return Code(400, 1024);
    p.energy += settings_.energyMax;
    return Ok(json::object());
  }
  const std::optional<long long> n = Integer(r.Query("energy"));
  if (!n || *n < 1 || *n > settings_.buyEnergyBound) return Code(400, 1024);
  // Added to what the player has, so the total may go above energyMax.
  p.energy += static_cast<int>(*n);
  return Ok(json::object());
}

std::vector<int> TournamentRoutes::UnclaimedOf(const Player& p) const {
  const int current = SeasonAt(NowSeconds());
  std::vector<int> ids;
  // A season opens for claiming only once the next one has begun, so season 3 stays closed through
  // its maintenance. It also needs a score above 0, no earlier claim and rewards for the player's
  // present tier.
  for (const auto& [season, score] : p.seasons)
    if (season < current && score.score > 0 && !p.claimed.contains(season) && settings_.seasonRewards.contains(p.tier))
      ids.push_back(season);
  return ids;
}

Reply TournamentRoutes::Unclaimed(const std::string& token) { return Ok(UnclaimedOf(PlayerOf(token))); }

Reply TournamentRoutes::Claim(const std::string& token, const RecordedRequest& r) {
  Player& p = PlayerOf(token);
  const json body = json::parse(r.body, nullptr, false);
  if (!body.is_object() || !body.contains("0") || !body["0"].is_array()) return Code(400, 1001);
  std::string key;
  if (body.contains("1") && body["1"].is_string()) key = body["1"].get<std::string>();
  if (!key.empty()) {
    auto seen = p.claims.find(key);
    // A repeated key gets the stored reply text, so a client that lost the first answer still
    // learns its rewards. Requests without a key have no such memory: a repeat finds the seasons
    // claimed and returns an empty object.
    if (seen != p.claims.end()) return Reply{.status = 200, .body = seen->second};
  }
  const std::vector<int> open = UnclaimedOf(p);
  json reply = json::object();
  for (const json& id : body["0"]) {
    if (!id.is_number_integer()) return Code(400, 1001);
    const int season = id.get<int>();
    // Seasons that are not open are passed over without an error. The second test is needed
    // because open was computed before the loop: for [2,2] it lets the first 2 through and skips
    // the other.
    if (std::find(open.begin(), open.end(), season) == open.end() || p.claimed.contains(season)) continue;
    p.claimed.insert(season);
    // at() finds the tier because UnclaimedOf lists seasons only for a tier that has rewards.
    reply[std::to_string(season)] = Rewards(settings_.seasonRewards.at(p.tier));
  }
  const std::string text = reply.dump();
  if (!key.empty()) p.claims[key] = text;
  return Reply{.status = 200, .body = text};
}

Reply TournamentRoutes::SetVip(const std::string& token, const RecordedRequest& r) {
  std::optional<long long> vip;
  for (const auto& [name, value] : r.Form())
    if (name == "vip") vip = Integer(value);
  if (!vip || *vip < 0 || *vip > settings_.vipLimit) return Code(400, 1025);
  PlayerOf(token).vip = static_cast<int>(*vip);
  return Ok(json::object());
}

// Writes all players but the seeded ones in a single transaction, so a failure part way leaves the
// stored rows as they were.
void TournamentRoutes::Save() const {
  if (!database_) return;
  // One row a player, written over in place: a row this server cannot read is never dropped by a save.
  database_->InTransaction([&] {
    for (const auto& [token, p] : players_) {
      if (token.starts_with("seed-")) continue;
      json seasons = json::object();
      for (const auto& [s, score] : p.seasons)
        seasons[std::to_string(s)] = {{"score", score.score}, {"wave", score.wave}, {"heroes", score.heroes}};
      // An open battle is stored as its season, with 0 for none; Start opens battles only in
      // season 1 or later, so the two cannot be confused. Member names must match those Load
      // reads.
      const json state = {{"name", p.name},   {"country", p.country},     {"energy", p.energy},
                          {"vip", p.vip},     {"tier", p.tier},           {"elo", p.elo},
                          {"other", p.otherAccount}, {"open", p.open ? p.open->season : 0},
                          {"last", p.lastClosedBody}, {"seasons", seasons}, {"claimed", p.claimed},
                          {"claims", p.claims}, {"battles", p.scoredBattles}};
      database_->Run(
          "INSERT INTO tournament_players (token, state) VALUES (?, ?) "
          "ON CONFLICT(token) DO UPDATE SET state = excluded.state",
          {token, state.dump()});
    }
  });
}

void TournamentRoutes::Load() {
  for (const ServerDatabase::Row& row : database_->Rows("SELECT token, state FROM tournament_players ORDER BY token")) {
    const std::string token = ServerDatabase::Text(row.at(0));
    const json j = json::parse(ServerDatabase::Text(row.at(1)), nullptr, false);
    try {
      if (!j.is_object()) throw std::runtime_error("not an object");
      // Filled in completely before it goes into players_, so a row that fails part way leaves no
      // half-read player. Missing members take the defaults given here.
      Player p;
      p.name = j.value("name", "");
      p.country = j.value("country", "vn");
      p.energy = j.value("energy", 0);
      p.vip = j.value("vip", 0);
      p.tier = j.value("tier", 0);
      p.elo = j.value("elo", std::int64_t{0});
      p.otherAccount = j.value("other", false);
      if (const int open = j.value("open", 0); open > 0) p.open = Battle{open};
      p.lastClosedBody = j.value("last", "");
      const json seasons = j.value("seasons", json::object());
      for (const auto& [s, score] : seasons.items())
        if (const auto k = Integer(s))
          p.seasons[static_cast<int>(*k)] = {score.value("score", 0), score.value("wave", 0),
                                             score.value("heroes", std::vector<int>{})};
      for (int c : j.value("claimed", std::vector<int>{})) p.claimed.insert(c);
      p.claims = j.value("claims", std::map<std::string, std::string>{});
      p.scoredBattles = j.value("battles", 0);
      players_[token] = std::move(p);
    } catch (const std::exception& e) {
      // Left as stored: the player starts afresh here, and the row is written over only once they play.
      std::fprintf(stderr, "tournament server: the stored player %s is unreadable (%s)\n", token.c_str(), e.what());
    }
  }
}

}  // namespace test_support
