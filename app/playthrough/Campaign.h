// The whole campaign as a new player plays it, inside the game's own start-up
// chain: the main menu's Play, then each map in order through the world map's
// node, the selection screen and the battle, with research bought on the
// upgrade screen and hero levels and skills in the hero room between maps,
// every step by taps. Guided sequences are answered as they come: the
// dialog's continue, the pointer screen's arrow, an overlay's hot spot.
//
// Passes: the normal campaign (fails on a map lost), then every map with no
// tower, hero or skill (fails on a map won), then maps 0-4 on nightmare and
// hell (reported only). A step that never comes, or a battle that neither
// ends nor changes for 30 minutes of battle time, fails with its map and step.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Playthrough {

struct CampaignOptions {
  int firstMap = 0;  // later: the profile in the data folder has won the maps before it
  int lastMap = 24;
  bool noDefence = true;  // the second pass
  bool hard = false;      // the third pass: maps 0-4 on nightmare and hell
  // A hero set: the new profile owns these heroes from the start (as a
  // player who bought them at once), and the selection takes only them.
  std::vector<int> heroes;
  std::filesystem::path strategy;  // the strategy file
  std::filesystem::path shots;     // when set: PNGs of the road's screens, drawn offscreen, written here
  unsigned seed = 0;  // each battle's random numbers start from the map and this, so a run repeats
  bool trace = false;
};

// Reads `--campaign`'s options (from argv[first] on); unknown ones are named in `error`.
CampaignOptions ReadCampaignOptions(int argc, char** argv, int first, const std::filesystem::path& dataRoot,
                                    std::string& error);

// Plays from the boot scene just loaded; `frame` runs one frame of 1/60 s
// (the platform's stand-ins, then the engine). Returns the exit code.
int RunCampaign(engine::Engine& engine, const std::function<void()>& frame, const CampaignOptions& options);

}  // namespace Playthrough
