// What the world map and its screens ask of the parts built after them: the
// quest and timed-event counts and the events fetch (quests), the
// tournament's gate and reward (tournament), the invest, champion-offer and
// video widgets (shop), and analytics, the platform login, achievements and
// the maker's links (social). Each is a small interface that the later part
// implements and registers at start-up (WorldMapHooks::quests = &service)
// and clears when it goes. Until one is registered the world map does the
// least, as noted on each member; the static helpers below are those least
// forms, so callers never test for a registration themselves.
//
// Also the records the world map hands to screens of later parts, which
// open them by name: the settings popup's WorldMapSettingData and the map
// comments' Comment::CommentLikeMapItem. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"

namespace engine {
class Engine;
class GameObject;
}

namespace WorldMap {

// The four timed events the world map's event badge counts.
enum class TimedEventKind { Triple, ChallengeSeven, Online, Activity };

// Quests and timed events.
class IQuestBadges {
 public:
  virtual ~IQuestBadges() = default;
  // Some normal quest is complete and its reward not received.
  virtual bool HasQuestToReceive() const = 0;
  // The event is open now (its start not after now, its end not before).
  virtual bool IsOpenEvent(TimedEventKind kind) const = 0;
  // The event's quests whose reward can be received.
  virtual int CountEventCanReceive(TimedEventKind kind) const = 0;
  // Open events still count on the world map's badge.
  virtual bool IsNotifyOpenEventScene() const = 0;
  // The events were fetched in this run.
  virtual bool IsUpdateEvent() const = 0;
  virtual void SetUpdateEvent(bool fetched) = 0;
  // Fetches the timed events once per run; the callback takes the success.
  virtual void GetAllEvent(std::function<void(bool)> callback, bool showLoading) = 0;
};

// The tournament's gate and its unclaimed reward.
class ITournamentGate {
 public:
  virtual ~ITournamentGate() = default;
  virtual bool CheckOpenTournament() const = 0;
  // An unclaimed ranking reward waits.
  virtual bool CanReceiveReward() const = 0;
};

// The shop's widgets on the world map's buttons.
class IShopWidgets {
 public:
  virtual ~IShopWidgets() = default;
  // Refreshes the invest button (days left out of 30, or a countdown).
  virtual void RefreshInvest(engine::GameObject& investButton) = 0;
  // Shows the champion offer's countdown to the end time (seconds since 1970).
  virtual void UpdateChampionTimeRemain(engine::GameObject& championButton, std::int64_t endSeconds) = 0;
  // The gift of a watched video waits to be received.
  virtual bool IsRewardVideoGiftWaiting() const = 0;
};

// Analytics, the platform login, achievements and the maker's links.
class ISocialLinks {
 public:
  virtual ~ISocialLinks() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameter, double value) = 0;
  virtual void StartMap(int mode, int difficulty, int mapId) = 0;
  virtual void SelectHero(int heroId, std::string_view heroName) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string GetUserID() const = 0;
  virtual void ShowAchievementsUI() = 0;
  // The maker's group page in the social network's app or browser.
  virtual void OpenFacebookGroup() = 0;
  // The store page of the maker's other game; pending achievement progress sent now.
  virtual void OpenMoreGamesLink() {}
  virtual void FlushAchievements() {}
};

struct WorldMapHooks {
  // None: no quest badge, no event open, never fetched (the event button stays hidden).
  static inline IQuestBadges* quests = nullptr;
  // None: the tournament opens once the map of index 2 has a star; no reward waits.
  static inline const ITournamentGate* tournament = nullptr;
  // None: the invest and champion buttons are plain buttons; no video gift waits.
  static inline IShopWidgets* shop = nullptr;
  // None: no analytics, not signed in, no achievements screen, no links.
  static inline ISocialLinks* social = nullptr;
  // None: the map holds no rate-the-app panel. Else it places one on the map's root as the scene is built.
  static inline void (*buildRatingPanel)(engine::GameObject& mapRoot) = nullptr;
  // None: no screen holds a hint. Else it adds the hint of a screen (by its scene name) to the
  // screen's root as the scene is built: the world map, the hero selection, the hero room, the tournament.
  static inline void (*buildHints)(engine::Engine& e, std::string_view screen, engine::GameObject& root) = nullptr;
  static void BuildHints(engine::Engine& e, std::string_view screen, engine::GameObject& root) {
    if (buildHints) buildHints(e, screen, root);
  }

  static void Clear() {
    quests = nullptr;
    tournament = nullptr;
    shop = nullptr;
    social = nullptr;
    buildRatingPanel = nullptr;
    buildHints = nullptr;
  }

  // ---- the least forms ----
  static bool HasQuestToReceive() { return quests && quests->HasQuestToReceive(); }
  static bool IsOpenEvent(TimedEventKind kind) { return quests && quests->IsOpenEvent(kind); }
  static int CountEventCanReceive(TimedEventKind kind) { return quests ? quests->CountEventCanReceive(kind) : 0; }
  static bool IsNotifyOpenEventScene() { return quests && quests->IsNotifyOpenEventScene(); }
  static bool IsUpdateEvent() { return quests && quests->IsUpdateEvent(); }
  static void SetUpdateEvent(bool fetched) {
    if (quests) quests->SetUpdateEvent(fetched);
  }
  // Without quests the fetch fails at once (nothing was fetched).
  static void GetAllEvent(std::function<void(bool)> callback, bool showLoading) {
    if (quests) {
      quests->GetAllEvent(std::move(callback), showLoading);
    } else if (callback) {
      callback(false);
    }
  }
  // The map of index 2 has a star when no tournament is registered.
  static bool CheckOpenTournament();
  static bool CanReceiveTournamentReward() { return tournament && tournament->CanReceiveReward(); }
  static void RefreshInvest(engine::GameObject* button) {
    if (shop && button) shop->RefreshInvest(*button);
  }
  static void UpdateChampionTimeRemain(engine::GameObject* button, std::int64_t endSeconds) {
    if (shop && button) shop->UpdateChampionTimeRemain(*button, endSeconds);
  }
  static bool IsRewardVideoGiftWaiting() { return shop && shop->IsRewardVideoGiftWaiting(); }
  static void LogEvent(std::string_view name) {
    if (social) social->LogEvent(name);
  }
  static void LogEvent(std::string_view name, std::string_view parameter, double value) {
    if (social) social->LogEvent(name, parameter, value);
  }
  static void StartMap(Gameplay::GameMode mode, Gameplay::DifficultyType difficulty, int mapId) {
    if (social) social->StartMap(static_cast<int>(mode), static_cast<int>(difficulty), mapId);
  }
  static void SelectHero(int heroId, std::string_view heroName) {
    if (social) social->SelectHero(heroId, heroName);
  }
  static bool IsAuthenticated() { return social && social->IsAuthenticated(); }
  static std::string GetUserID() { return social ? social->GetUserID() : std::string(); }
  static void ShowAchievementsUI() {
    if (social) social->ShowAchievementsUI();
  }
  static void OpenFacebookGroup() {
    if (social) social->OpenFacebookGroup();
  }
  static void OpenMoreGamesLink() {
    if (social) social->OpenMoreGamesLink();
  }
  static void FlushAchievements() {
    if (social) social->FlushAchievements();
  }
};

}  // namespace WorldMap

// The settings popup's opener record: its callback gets the one result code
// the popup reports when it closes.
struct WorldMapSettingData {
  std::function<void(Gameplay::PopupCallbackType)> Callback;
};

namespace Comment {

// The map comments popup's argument: the mode and map whose comments it shows.
struct CommentLikeMapItem {
  Gameplay::GameMode PlayType = Gameplay::GameMode::CAMPAIGN;
  int MapId = 0;
  std::function<void()> Callback;
};

}  // namespace Comment
