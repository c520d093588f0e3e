// The build configuration: test and diagnostic switches, the starting
// currencies of a new profile, feature switches and the limits on maps,
// heroes, runes, VIP and cloud backups.
//
// LockScene is a component of the first scene. When it wakes it registers
// itself as Instance and reads data/config/lockscene-<name>.json, where <name>
// is the environment variable TD_BUILD_CONFIG when set, else Configuration
// ("test" in debug builds, "release" in optimised ones). A missing or broken
// file is logged and leaves the fields at their defaults, whose switches are off.
// Tests that need no engine may fill a detached LockScene and point Instance at it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/foundation/text/LanguageType.h"

// The values of one build configuration, as the file names them.
struct BuildConfiguration {
  bool IsTest = false;
  bool ShowFPS = true;
  bool ShowLog = false;
  bool RunInBackground = false;
  bool LogExceptionToServer = false;
  bool IgnoreLoading = false;
  Language::LanguageType DefaultLanguage = Language::LanguageType::en;
  bool OpenAchievements = true;
  int InitialGem = 0;
  int InitialCrystal = 0;
  int InitialRuneKey = 0;
  int InitialInventory = 0;
  int LimitNumberMap = 0;
  int LimitNumberHero = 0;
  int LimitMaxLevelHero = 0;
  int LimitMaxSkillHero = 0;
  int LimitMaxStarRune = 0;
  int LimitMaxEnhanceRune = 0;
  int LimitMaxInventory = 0;
  bool OpenNewFeeds = true;
  bool OpenGiftCode = true;
  int LimitNumberVip = 0;
  int LimitBackUp = 0;
  int LimitRestore = 0;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("IsTest", IsTest);
    f.Field("ShowFPS", ShowFPS);
    f.Field("ShowLog", ShowLog);
    f.Field("RunInBackground", RunInBackground);
    f.Field("LogExceptionToServer", LogExceptionToServer);
    f.Field("IgnoreLoading", IgnoreLoading);
    f.Field("DefaultLanguage", DefaultLanguage);
    f.Field("OpenAchievements", OpenAchievements);
    f.Field("InitialGem", InitialGem);
    f.Field("InitialCrystal", InitialCrystal);
    f.Field("InitialRuneKey", InitialRuneKey);
    f.Field("InitialInventory", InitialInventory);
    f.Field("LimitNumberMap", LimitNumberMap);
    f.Field("LimitNumberHero", LimitNumberHero);
    f.Field("LimitMaxLevelHero", LimitMaxLevelHero);
    f.Field("LimitMaxSkillHero", LimitMaxSkillHero);
    f.Field("LimitMaxStarRune", LimitMaxStarRune);
    f.Field("LimitMaxEnhanceRune", LimitMaxEnhanceRune);
    f.Field("LimitMaxInventory", LimitMaxInventory);
    f.Field("OpenNewFeeds", OpenNewFeeds);
    f.Field("OpenGiftCode", OpenGiftCode);
    f.Field("LimitNumberVip", LimitNumberVip);
    f.Field("LimitBackUp", LimitBackUp);
    f.Field("LimitRestore", LimitRestore);
  }
};

class LockScene : public engine::ComponentT<LockScene>, public BuildConfiguration {
 public:
  // The live build configuration; null until the component wakes.
  static inline LockScene* Instance = nullptr;
  // The configuration read when TD_BUILD_CONFIG is not set.
#ifdef NDEBUG
  static inline std::string Configuration = "release";
#else
  static inline std::string Configuration = "test";
#endif

  LockScene() = default;
  LockScene(const LockScene&) = default;
  ~LockScene() override;

  void Awake() override;
  void OnDestroy() override;

  // The configuration name in force: TD_BUILD_CONFIG, else Configuration.
  static std::string ConfigurationName();

  // Reads config/lockscene-<name>.json below the bound engine's data root.
  // False (logged) when the name is unsafe, the file is missing or broken;
  // the fields are then unchanged.
  bool LoadConfiguration(std::string_view name);
  // Reads the values from JSON text; members left out keep their value. False
  // (logged, fields unchanged) when the text or a member is malformed.
  bool ReadConfiguration(std::string_view jsonText, std::string_view sourceName);
};
