// What the application shell (the root, the screen stack, the common popups,
// the reward tiles and the icon paths) asks of parts of the game built after
// it: the configuration store's pictures and server messages, the main
// menu's loading bar, the start-up data, the quests, the VIP and tournament
// services and the shop's visit counter. Each is a small interface that the
// later part (or the application that wires the parts) implements and
// registers at start-up (ShellHooks::gameAssets = &assets) and clears when it
// goes. Until one is registered the shell does the least, as noted on each
// member. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Resources.h"

// The configuration store's pictures, server messages and hero names.
class IGameAssets {
 public:
  virtual ~IGameAssets() = default;
  // The picture at a resource path, or the placeholder item picture; kept in
  // the store's cache when asked.
  virtual engine::SpriteRef GetImageFromResources(std::string_view path, bool cache) = 0;
  // Picture `index` of a registered picture set (a PictureSet number); null when missing.
  virtual engine::SpriteRef GetImage(int pictureSet, int index) const = 0;
  // The server-message text of a reply code (the general error text when the table lacks it).
  virtual std::string GetServerMessage(int code) const = 0;
  // The name of the hero kind with that number ("Jarvan"); empty outside the kinds.
  virtual std::string HeroTypeName(int heroType) const = 0;
};

// The full-screen loading bar of the start-up chain and the battle loading.
class ILoadingBar {
 public:
  virtual ~ILoadingBar() = default;
  virtual bool IsShowLoading() const = 0;
};

// What the application root calls on later parts.
class IRootServices {
 public:
  virtual ~IRootServices() = default;
  // Reads the tables and the profile again (the main menu's data reading).
  virtual void ReloadLocalData() = 0;
  // Rebuilds every quest from the tables and the saved progress.
  virtual void InitQuests() = 0;
  // The player's VIP value (Money::VipCurrent).
  virtual float VipCurrent() const = 0;
  // Today's free tournament plays at the current VIP level (the bonus on a base of 0).
  virtual float FreeTournamentPlaysBonus() const = 0;
  // Stores today's free tournament plays and saves the daily section.
  virtual void SetNumberFreeTournament(int plays) = 0;
  // Sends the VIP level to the tournament server, without callback or overlay.
  virtual void SendVipToTournament(int level) = 0;
  // Starts the social-network client (the boot splash).
  virtual void InitSocial() = 0;
};

// The shop screen's visit counter of the analytics section.
class IShopVisits {
 public:
  virtual ~IShopVisits() = default;
  virtual void AddShopVisit(int64_t seconds) = 0;
};

struct ShellHooks {
  // None: pictures load straight from the resources (placeholder when
  // missing), picture sets are empty, server messages are "social/error" and
  // hero names are their numbers.
  static inline IGameAssets* gameAssets = nullptr;
  // None: only the loading overlay counts as loading.
  static inline ILoadingBar* loadingBar = nullptr;
  // None: the root reloads nothing and its VIP handler only shows its notice.
  static inline IRootServices* rootServices = nullptr;
  // None: shop visits are not counted.
  static inline IShopVisits* shopVisits = nullptr;

  static void Clear() {
    gameAssets = nullptr;
    loadingBar = nullptr;
    rootServices = nullptr;
    shopVisits = nullptr;
  }
};
