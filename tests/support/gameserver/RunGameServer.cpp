// Runs the loopback game server by hand for local play:
//   build/test/tests/game_server [data-root] [settings-file-to-write] [events-file] [database-file]
// It writes a client settings file pointing the game at it, prints how to
// start the game with it, then logs each request until interrupted. It runs
// the timed events of local-events.json (start and end in seconds from its
// own start), keeps its records in the database file (by default
// game-server.sqlite in the game's data folder, so a restart finds them) and
// adds the gift codes of local-giftcodes.json that the file lacks (the triple
// event's codes issued to the data folder's player) and a few comments on
// the first maps when it holds none.
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "support/gameserver/CommentRoutes.h"
#include "support/gameserver/GameServer.h"
#include "support/gameserver/GiftCodeRoutes.h"

namespace {

std::atomic<bool> stop{false};

void OnSignal(int) { stop = true; }

// The guest login's id of the game's data folder (its games-service stand-in), or empty before the first start.
std::string LocalPlayer(const std::filesystem::path& folder) {
  std::ifstream in(folder / "games-service.json");
  if (!in) return {};
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  if (!state.is_object() || !state.contains("player") || !state["player"].is_object()) return {};
  const nlohmann::json& id = state["player"].value("id", nlohmann::json());
  return id.is_string() ? id.get<std::string>() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dataRoot = argc > 1 ? argv[1] : TD_DATA_DIR;
  const std::string settingsPath = argc > 2 ? argv[2] : "/tmp/lane-defence-local-server.json";
  try {
    test_support::GameServerSettings serverSettings = test_support::GameServerSettings::FromDataRoot(dataRoot);
    serverSettings.databaseFile =
        argc > 4 ? argv[4] : (engine::ResolveDataFolder("lanedefence") / "game-server.sqlite").string();
    test_support::GameServer server(serverSettings);
    const std::string localPlayer = LocalPlayer(engine::ResolveDataFolder("lanedefence"));
    server.GiftCodes().SeedFromFile(TD_GAMESERVER_DIR "/local-giftcodes.json", localPlayer);
    if (localPlayer.empty())
      std::cout << "No local player yet (start the game once): the triple event's codes are issued to nobody.\n";
    const std::string eventsPath = argc > 3 ? argv[3] : TD_GAMESERVER_DIR "/local-events.json";
    std::ifstream eventsFile(eventsPath);
    if (eventsFile) {
      const std::int64_t now = server.NowMilliseconds() / 1000;
      std::vector<test_support::ServerEvent> events;
      for (const nlohmann::json& e : nlohmann::json::parse(eventsFile)) {
        events.push_back({e.at("id").get<std::string>(), e.at("type").get<int>(), now + e.at("start").get<std::int64_t>(),
                          now + e.at("end").get<std::int64_t>(), "local", ""});
      }
      server.SetEvents(std::move(events));
    }
    server.Comments().SeedLocal();

    std::ifstream shipped(dataRoot + "/config/game-client.json");
    std::stringstream text;
    text << shipped.rdbuf();
    nlohmann::json settings = nlohmann::json::parse(text.str());
    settings.update(nlohmann::json::parse(server.AddressesJson()));
    std::ofstream(settingsPath) << settings.dump(2) << "\n";

    std::cout << "Game server on " << server.Root() << ", records in " << serverSettings.databaseFile << "\n"
              << "Start the game against it with:\n"
              << "  TD_GAME_CLIENT_CONFIG=" << settingsPath << " ./play\n"
              << "Ctrl-C stops it.\n"
              << std::flush;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::size_t shown = 0;
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const auto requests = server.Requests();
      for (; shown < requests.size(); ++shown) std::cout << requests[shown].method << " " << requests[shown].path << "\n";
      std::cout << std::flush;
    }
  } catch (const std::exception& e) {
    std::cerr << "game_server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
