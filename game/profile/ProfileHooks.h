// What the profile asks of parts of the game built after it: the VIP rules
// (shop and VIP), hero experience and the rune bag order (hero room), the
// timed-events section (quests) and the tournament, login, country,
// analytics and achievements (tournament and social). Each is a small
// interface that the later part implements and registers at start-up
// (ProfileHooks::vip = &service) and clears when it goes. Until one is
// registered the profile does the least, as noted on each member.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "game/config/meta/ShopData.h"

namespace Data {
class EventData;
class RuneItem;
}  // namespace Data

// The VIP table's rules.
class IVipRules {
 public:
  virtual ~IVipRules() = default;
  // The level reached with the points: the highest VIP row whose threshold is not above them; 0 when none.
  virtual float GetVip(float points) const = 0;
  // The point threshold of the highest VIP row not above the level; 0 for an empty table.
  virtual float GetVipPoint(float level) const = 0;
  // The base value changed by the buff of that type at the player's VIP level.
  virtual float GetValueBonus(float baseValue, VipBuffType type) const = 0;
  // Seconds taken off a hero's revive time at the player's VIP level.
  virtual float GetRespawnTimeBonusFromVip() const = 0;
};

// Hero experience and the rune bag order.
class IHeroRules {
 public:
  virtual ~IHeroRules() = default;
  // The total experience at which a hero of that level reaches the next one.
  virtual float GetExpHeroUpLevel(int level) const = 0;
  // The bag order: negative when `a` goes first, 0 for equal runes.
  virtual int RuneSortInData(const Data::RuneItem* a, const Data::RuneItem* b) const = 0;
};

// Makes the timed-events section (stored key "game_event_data").
class IEventDataFactory {
 public:
  virtual ~IEventDataFactory() = default;
  virtual std::unique_ptr<Data::EventData> MakeEventData() const = 0;
};

// The tournament server's VIP and energy requests.
class ITournamentRequests {
 public:
  virtual ~ITournamentRequests() = default;
  // Uploads the VIP level, without callback or loading overlay.
  virtual void SetVip(int vip) = 0;
  // Buys energy on the server, with the loading overlay and no callback.
  virtual void BuyEnergy(int energy) = 0;
};

// The social hub: login state, country, analytics and achievements.
class ISocialHub {
 public:
  virtual ~ISocialHub() = default;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string CountryCode() const = 0;
  virtual void LogVip(float level) = 0;
  virtual void InitAchievements() = 0;
};

struct ProfileHooks {
  // None: the stored VIP level and points are kept as they are, a VIP bonus
  // leaves its base value unchanged and the revive bonus is 0.
  static inline const IVipRules* vip = nullptr;
  // None: a hero's experience stays as it is on a level reward, and the rune
  // bag keeps its order.
  static inline const IHeroRules* heroes = nullptr;
  // None: a stand-in carries the stored events text unchanged through load,
  // save, backup and restore, and resets nothing on a new day.
  static inline const IEventDataFactory* events = nullptr;
  // None: nothing is sent (logged).
  static inline ITournamentRequests* tournament = nullptr;
  // None: not signed in, country "us", no analytics, no achievements.
  static inline ISocialHub* social = nullptr;

  static void Clear() {
    vip = nullptr;
    heroes = nullptr;
    events = nullptr;
    tournament = nullptr;
    social = nullptr;
  }

  // The least forms, used by the sections.
  static float VipBonus(float baseValue, VipBuffType type) { return vip ? vip->GetValueBonus(baseValue, type) : baseValue; }
  static bool IsSignedIn() { return social && social->IsAuthenticated(); }
  static std::string CountryCode() { return social ? social->CountryCode() : std::string("us"); }
  static void LogVip(float level) {
    if (social) social->LogVip(level);
  }
};
