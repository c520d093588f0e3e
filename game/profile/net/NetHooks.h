// What the server client needs from parts of the game built after it: the
// platform login and the tournament season, as small interfaces the start-up
// wiring registers (NetHooks::login = &login) and clears when they go. Until
// one is registered the client does the least, as noted on each member. The
// profile itself (login fields, names, cloud text, map progress) and the
// settings store are reached directly. Main thread only.
#pragma once

#include <string>

// The platform login (DravLogin).
class INetLogin {
 public:
  virtual ~INetLogin() = default;
  // The signed-in player's id, empty when not signed in.
  virtual std::string GetUserID() const = 0;
  // The LoginProvider number (GUEST 0, GOOGLE_PLAY_GAME 1, GAME_CENTER 2, FACEBOOK 3).
  virtual int GetLoginProvider() const = 0;
};

// The tournament service (TournamentService::GetCurrentSeason).
class INetTournament {
 public:
  virtual ~INetTournament() = default;
  virtual int GetCurrentSeason() const = 0;
};

struct NetHooks {
  // None: no user id and provider 0 (automatic backups and exception reports stay home).
  static inline INetLogin* login = nullptr;
  // None: season 0.
  static inline INetTournament* tournament = nullptr;

  static void Clear() {
    login = nullptr;
    tournament = nullptr;
  }
};
