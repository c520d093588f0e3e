/*
 * Tests how LockScene picks, reads and applies a build configuration. Waking the component
 * registers it as the static Instance and loads the file named by the static Configuration, unless
 * TD_BUILD_CONFIG names another. Failures are logged and leave the defaults in place. Since the
 * name, the instance and the environment are shared by the process, the fixture restores the name
 * and removes the variable after each test.
 */
#include "game/foundation/platform/LockScene.h"

#include <cstdlib>
#include <optional>

#include "FoundationFixture.h"

namespace {

class LockSceneTest : public FoundationFixture {
 protected:
  ~LockSceneTest() override {
    LockScene::Configuration = saved_;
    unsetenv("TD_BUILD_CONFIG");
  }
  // The name has to be set before AddComponent, because the component wakes and reads its
  // configuration inside that call.
  LockScene& Wake(std::string_view configuration) {
    LockScene::Configuration = std::string(configuration);
    auto& object = engine().CreateObject("LockScene");
    return object.AddComponent<LockScene>();
  }

 private:
  // Captured while the fixture is built, before a test can change the name, so the destructor can
  // put back the original.
  std::string saved_ = LockScene::Configuration;
};

TEST_F(LockSceneTest, WakingRegistersTheInstanceAndReadsTheChosenConfiguration) {
  struct Case {
    const char* name;
    bool on;
  };
  for (Case c : {Case{"test", true}, Case{"release", false}}) {
    SCOPED_TRACE(c.name);
    LockScene& lock = Wake(c.name);
    // In the second round the lock from the first still exists, so this also shows that the newest
    // one to wake takes over Instance.
    ASSERT_EQ(LockScene::Instance, &lock);
    EXPECT_EQ(lock.IsTest, c.on);
    EXPECT_EQ(lock.ShowLog, c.on);
    EXPECT_EQ(lock.LogExceptionToServer, c.on);
    EXPECT_EQ(lock.ShowFPS, c.on);
  }
}

TEST_F(LockSceneTest, ShippedConfigurationsOpenTheWholeGame) {
  for (const char* name : {"test", "release"}) {
    SCOPED_TRACE(name);
    LockScene& lock = Wake(name);
    EXPECT_GE(lock.LimitNumberHero, 10);
    EXPECT_GE(lock.LimitNumberMap, 25);
    EXPECT_EQ(lock.LimitMaxSkillHero, 3);
    // Every skill can be maxed: one active skill from level 1 plus three passives.
    EXPECT_GE(lock.LimitMaxLevelHero, 4 * lock.LimitMaxSkillHero);
    EXPECT_GE(lock.LimitMaxStarRune, 4);
    EXPECT_GE(lock.LimitMaxEnhanceRune, 15);
    EXPECT_EQ(lock.LimitNumberVip, 10);
    EXPECT_EQ(lock.LimitBackUp, 3);
    EXPECT_EQ(lock.LimitRestore, 3);
    EXPECT_GT(lock.InitialInventory, 0);
    EXPECT_GE(lock.LimitMaxInventory, lock.InitialInventory);
    EXPECT_EQ(lock.DefaultLanguage, Language::LanguageType::en);
  }
}

TEST_F(LockSceneTest, EnvironmentChoiceWinsOverTheSetting) {
  setenv("TD_BUILD_CONFIG", "release", 1);
  LockScene& lock = Wake("test");
  EXPECT_FALSE(lock.IsTest);
}

TEST_F(LockSceneTest, UnusableConfigurationsKeepTheSafeDefaults) {
  struct Case {
    const char* name;
    const char* logged;
  };
  // A name that climbs out of the config folder is refused as a name, with a different message
  // from that of a file that cannot be found. In both cases the component still becomes the
  // Instance.
  for (Case c : {Case{"missing", "Build configuration not found: config/lockscene-missing.json"},
                 Case{"../../etc/passwd", "Invalid build configuration name"}}) {
    SCOPED_TRACE(c.name);
    // Clears the lines of the previous round, so the count of 1 belongs to this case.
    ClearLines();
    LockScene& lock = Wake(c.name);
    EXPECT_EQ(LockScene::Instance, &lock);
    EXPECT_FALSE(lock.IsTest);
    EXPECT_FALSE(lock.ShowLog);
    EXPECT_FALSE(lock.LogExceptionToServer);
    EXPECT_EQ(lock.LimitNumberHero, 0);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, c.logged), 1);
  }
}

TEST_F(LockSceneTest, MalformedTextChangesNothing) {
  struct Case {
    const char* text;
    const char* why;
  };
  // In the first two texts a good IsTest comes before the fault, yet IsTest must stay false:
  // values are taken over only once the whole text has proved usable.
  for (Case c : {Case{R"({"IsTest": true, "LimitNumberHero": "ten"})", "wrong member type"},
                 Case{R"({"IsTest": true,)", "broken JSON"}, Case{"[true]", "not an object"}}) {
    SCOPED_TRACE(c.why);
    // Built directly, without an engine object, so no configuration is loaded and the members hold
    // their defaults.
    LockScene lock;
    EXPECT_FALSE(lock.ReadConfiguration(c.text, "case"));
    EXPECT_FALSE(lock.IsTest);
    EXPECT_EQ(lock.LimitNumberHero, 0);
  }
}

TEST_F(LockSceneTest, PartialTextKeepsTheOtherValuesAndRejectsUnknownLanguages) {
  LockScene lock;
  lock.LimitNumberMap = 7;
  // An unknown language number does not fail the read: the call returns true, IsTest is applied,
  // the language stays en and one error is logged. LimitNumberMap is absent from the text and so
  // keeps its 7.
  ASSERT_TRUE(lock.ReadConfiguration(R"({"IsTest": true, "DefaultLanguage": 99})", "case"));
  EXPECT_TRUE(lock.IsTest);
  EXPECT_EQ(lock.LimitNumberMap, 7);
  EXPECT_EQ(lock.DefaultLanguage, Language::LanguageType::en);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "unknown DefaultLanguage 99"), 1);
}

TEST_F(LockSceneTest, DestroyingTheComponentClearsTheInstance) {
  LockScene& lock = Wake("test");
  engine().Destroy(lock.gameObject());
  // Destroy takes effect during the step, and Instance is cleared with it, so no pointer to the
  // dead component remains.
  engine().Step(0.02);
  EXPECT_EQ(LockScene::Instance, nullptr);
}

TEST(LanguageTypeTest, CodesFollowTheDeclarationOrder) {
  EXPECT_EQ(Language::LanguageCode(Language::LanguageType::en), "en");
  EXPECT_EQ(Language::LanguageCode(Language::LanguageType::tr), "tr");
  EXPECT_EQ(Language::LanguageCode(static_cast<Language::LanguageType>(15)), "");
}

}  // namespace
