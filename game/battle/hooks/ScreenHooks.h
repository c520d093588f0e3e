// What the battle screen, its popups and the item bag ask of parts built
// later or kept elsewhere: the player's session (tutorial, quality, power-up
// stock, usage counters, failed plays, section saves, gem gifts), rewarded
// videos and analytics reports; and the scene builders later libraries add to
// "GamePlay" (the units' pools and layer pairs). Each is registered by its
// owner and cleared when it goes. With none registered the battle does the
// least, as noted on each member. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace Gameplay {

// The profile as the battle screen, the bag and the popups use it.
class IBattleSession {
 public:
  virtual ~IBattleSession() = default;
  virtual bool IsCompleteTutorial() const = 0;
  virtual int QualityLevel() const = 0;
  virtual void SetQualityLevel(int value) = 0;  // saved
  // Owned power-ups of that id (never below 0); one spent and saved.
  virtual int ItemQuantity(int id) const = 0;
  virtual void SpendItem(int id) = 0;
  // Usage counters of this battle: power type, tower type with its branch (-1 none).
  virtual void CountPowerItem(int powerType, int count) = 0;
  virtual void CountTower(int towerType, int branch) = 0;
  // Per power type 0..4 the uses; per tower type 0..3 the builds and the first two branches' counts.
  virtual std::vector<int> PowerUsage() const = 0;
  virtual std::vector<std::array<int, 3>> TowerUsage() const = 0;
  virtual void ClearUsage() = 0;
  virtual int FailedPlays(int mapId) const = 0;
  virtual void SetFailedPlays(int mapId, int count) = 0;
  // Analytics, guide, info and quests, in that order.
  virtual void SaveOnLeave() = 0;
  // The gem gift of the result's video, given and saved at once.
  virtual void GrantGems(int gem) = 0;
};

class IBattleAds {
 public:
  virtual ~IBattleAds() = default;
  virtual bool IsCanShowAds() const = 0;
  // The show result reaches `done` later: 0 failed, 1 skipped, 2 finished.
  virtual void ShowAds(int placement, std::function<void(int)> done) = 0;
};

class IBattleAnalytics {
 public:
  virtual ~IBattleAnalytics() = default;
  virtual void CompleteMap(int mode, int difficulty, int mapId, int gem) = 0;
  virtual void FailMap(int mode, int difficulty, int mapId) = 0;
  virtual void WinPercentage(int mapId, int attempts, const std::string& mode) = 0;
  virtual void CompleteTutorial() = 0;
  virtual void UsePowerItem(int type, const std::string& name, int count) = 0;
  virtual void UseTower(int type, const std::string& name, int count, int branch0, int branch1) = 0;
};

// Adds to the battle scene as it is built (objects made in `scene` go with the
// battle; `screenRoot` is the screen's root); false with a reason keeps the
// battle from starting.
using BattleSceneBuilder =
    std::function<bool(engine::Engine&, engine::Scene& scene, engine::GameObject& screenRoot, std::string& error)>;

struct ScreenHooks {
  // None: tutorial done, quality 1, no power-ups owned, nothing counted or saved (logged).
  static inline IBattleSession* session = nullptr;
  // None: no video is ready.
  static inline IBattleAds* ads = nullptr;
  // None: nothing is reported.
  static inline IBattleAnalytics* analytics = nullptr;
  // Run in order at each build of "GamePlay", each under its owner's key.
  struct OwnedBuilder {
    const void* owner = nullptr;
    BattleSceneBuilder build;
  };
  static inline std::vector<OwnedBuilder> sceneBuilders;
  static void AddSceneBuilder(const void* owner, BattleSceneBuilder build) {
    sceneBuilders.push_back({owner, std::move(build)});
  }
  static void RemoveSceneBuilders(const void* owner) {
    std::erase_if(sceneBuilders, [owner](const OwnedBuilder& b) { return b.owner == owner; });
  }

  static void Clear() {
    session = nullptr;
    ads = nullptr;
    analytics = nullptr;
    sceneBuilders.clear();
  }
};

}  // namespace Gameplay
