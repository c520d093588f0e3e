// What the server client needs from the profile, the login and the tournament,
// as small interfaces the start-up wiring registers (NetHooks::profile = &p)
// and clears when they go. Until one is registered the client does the least,
// as noted on each member. Main thread only.
#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

// The profile's parts the requests carry: the user-info section's login
// fields and names, the whole-profile cloud text, and the map progress.
class INetProfile {
 public:
  virtual ~INetProfile() = default;
  // The user-info section's `auth_provider` and `token_id`.
  virtual int AuthProvider() const = 0;
  virtual std::string TokenId() const = 0;
  virtual std::string UserName() const = 0;
  virtual std::string UserCountry() const = 0;
  virtual std::string UserLanguage() const = 0;
  // Stores the language in the user-info section and saves the section.
  virtual void SetUserLanguage(const std::string& language) = 0;
  // The whole profile's cloud JSON (BaseUser::GetDataCloud).
  virtual std::string GetDataCloud() const = 0;
  // Whether the map of that index has at least one star (Info::CheckUnlockMap).
  virtual bool CheckUnlockMap(int mapIndex) const = 0;
};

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
  // None: login fields are provider 0 and an empty token, the cloud text is
  // empty (a backup is then refused), no map counts as unlocked, and a
  // language change sends nothing.
  static inline INetProfile* profile = nullptr;
  // None: no user id (automatic backups and exception reports stay home).
  static inline INetLogin* login = nullptr;
  // None: season 0.
  static inline INetTournament* tournament = nullptr;
  // None: "time_backup" and "verify_client_code" are not stored (logged).
  static inline engine::KeyValueStore* prefs = nullptr;

  static void Clear() {
    profile = nullptr;
    login = nullptr;
    tournament = nullptr;
    prefs = nullptr;
  }
};
