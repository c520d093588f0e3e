// Where the game's servers are and how the client names itself to them: the
// five base addresses (three with a test twin), API versions, client keys,
// game ids, the pass phrase of the security header, the fake user and the
// request time-out. Read from data/config/game-client.json, or from the file
// the environment variable TD_GAME_CLIENT_CONFIG names (local play against a
// loopback server). The cipher's password and salt stay in server-cipher.json.
//
// Shipped addresses are empty: no server, every request fails at once and the
// game plays offline. A missing or broken file, or an address that is not
// http(s), is logged and leaves that address empty.
#pragma once

#include <string>

namespace engine {
class Resources;
}

struct GameClientSettings {
  static constexpr const char* kEnvironmentVariable = "TD_GAME_CLIENT_CONFIG";
  static constexpr const char* kDefaultPath = "config/game-client.json";

  // Request and overlay time-out in seconds; see BoundTimeOut.
  static constexpr float kDefaultTimeOut = 15;
  static constexpr float kMaxTimeOut = 120;
  float TimeOut = kDefaultTimeOut;
  std::string RegionServerUrl;
  int TournamentApiVersion = 0;
  int PlayerApiVersion = 0;
  int SocialApiVersion = 0;
  int CheckFeatureApiVersion = 0;
  int VersionForCheck = 0;
  std::string ServerUrl;
  std::string ServerTestUrl;
  std::string ClientKey;
  std::string CheckVersionUrl;
  std::string CheckVersionTestUrl;
  std::string passphrase;
  std::string GiftCodeUrl;
  int GiftCodeGameId = 0;
  std::string giftCodeClientKey;
  int giftCodeApiVersion = 0;
  std::string BackUpUrl;
  std::string BackUpTestUrl;
  std::string BackUpClientKey;
  int BackUpApiVersion = 0;
  int BackUpGameId = 0;
  bool isFakeUser = false;
  int fakeAuthProvider = 0;
  std::string fakeAuthToken;
  // From server-cipher.json (or TD_CIPHER_PASSWORD / TD_CIPHER_SALT); never logged.
  std::string password;
  std::string saltKey;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("TimeOut", TimeOut);
    f.Field("RegionServerUrl", RegionServerUrl);
    f.Field("TournamentApiVersion", TournamentApiVersion);
    f.Field("PlayerApiVersion", PlayerApiVersion);
    f.Field("SocialApiVersion", SocialApiVersion);
    f.Field("CheckFeatureApiVersion", CheckFeatureApiVersion);
    f.Field("VersionForCheck", VersionForCheck);
    f.Field("ServerUrl", ServerUrl);
    f.Field("ServerTestUrl", ServerTestUrl);
    f.Field("ClientKey", ClientKey);
    f.Field("CheckVersionUrl", CheckVersionUrl);
    f.Field("CheckVersionTestUrl", CheckVersionTestUrl);
    f.Field("passphrase", passphrase);
    f.Field("GiftCodeUrl", GiftCodeUrl);
    f.Field("GiftCodeGameId", GiftCodeGameId);
    f.Field("giftCodeClientKey", giftCodeClientKey);
    f.Field("giftCodeApiVersion", giftCodeApiVersion);
    f.Field("BackUpUrl", BackUpUrl);
    f.Field("BackUpTestUrl", BackUpTestUrl);
    f.Field("BackUpClientKey", BackUpClientKey);
    f.Field("BackUpApiVersion", BackUpApiVersion);
    f.Field("BackUpGameId", BackUpGameId);
    f.Field("isFakeUser", isFakeUser);
    f.Field("fakeAuthProvider", fakeAuthProvider);
    f.Field("fakeAuthToken", fakeAuthToken);
  }

  // The settings file (see above) plus the cipher settings; never throws.
  static GameClientSettings Load(const engine::Resources& resources);
  // Reads the values from JSON text over the current ones; false (logged,
  // nothing changed) when the text or a member is malformed. Addresses are
  // then checked: a bad one is logged and emptied.
  bool Read(const std::string& jsonText, const std::string& sourceName);
  // A time-out kept usable: not above 0 (or not a number) gives the default,
  // above kMaxTimeOut (infinity too) gives kMaxTimeOut.
  static float BoundTimeOut(float seconds);
};
