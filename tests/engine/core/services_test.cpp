/*
 * Checks three services around the engine core: opening links, logging from other threads, and
 * loading resources from a data folder. The link and log tests use the shared engine fixture. The
 * resource tests need no engine: they build a small folder on disk and give its path and a logger
 * to a `Resources` object made in each test, so no cache carries over from one test to another.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "CoreFixture.h"

using namespace coretest;

TEST_F(CoreTest, OnlyWebLinksAreOpenedAndEachIsRecorded) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // The scheme is matched without regard to case, and a line break refuses even an https link.
  const Case cases[] = {
      {"https://example.org/page?a=1", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/\nrm -rf", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine_.app().OpenURL(c.url), c.accepted) << c.url;
  // Accepted links are recorded as they were given, capitals included; refused ones leave no
  // trace.
  EXPECT_EQ(engine_.app().openedUrls(), (std::vector<std::string>{"https://example.org/page?a=1", "HTTP://example.org"}));
}

TEST_F(CoreTest, LinesFromOtherThreadsArriveOnTheMainThreadDuringTheFrame) {
  // A default thread id equals that of no running thread, so the later comparison fails if the
  // sink was never called.
  std::thread::id deliveredOn;
  engine_.log().AddSink([&](const engine::LogLine& l) {
    if (l.text == "from worker") deliveredOn = std::this_thread::get_id();
  });
  std::thread worker([&] { engine_.log().Warning("from worker"); });
  // Joined before the check, so the line has surely been handed in and an empty list can only mean
  // it is waiting.
  worker.join();
  EXPECT_TRUE(LinesAtLeast(engine::LogLevel::Info).empty());  // queued, not delivered yet
  Frame();
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning), std::vector<std::string>{"from worker"});
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder.
  ResourcesTest() : root_(std::filesystem::temp_directory_path() / ("res_test_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Maps");
    std::filesystem::create_directories(root_ / "pictures/Icons");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(root_ / "Maps/map_1.csv") << "wave;gate\n";
    std::ofstream(root_ / "Maps/empty.txt");
    // Not real picture data: the tests need the file to be found, not decoded.
    std::ofstream(root_ / "pictures/Icons/gem.png") << "png";
  }
  ~ResourcesTest() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
  engine::Logger log_;
};

TEST_F(ResourcesTest, TextsByPathWithOrWithoutExtension) {
  engine::Resources res(root_, log_);
  EXPECT_EQ(res.LoadText("Maps/map_1"), "wave;gate\n");
  EXPECT_EQ(res.LoadText("Maps/map_1.csv"), "wave;gate\n");
  EXPECT_EQ(res.LoadText("Maps/empty"), "");  // an empty text is not a missing one
  EXPECT_EQ(res.LoadText("Maps/none"), std::nullopt);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheDataRoot) {
  engine::Resources res(root_, log_);
  EXPECT_EQ(res.LoadText("../etc/passwd"), std::nullopt);
  EXPECT_EQ(res.LoadText("Maps/../../x"), std::nullopt);
  EXPECT_EQ(res.LoadText("/etc/passwd"), std::nullopt);
  // Taken from the `pictures` folder, this leads back to a file that exists, and it is refused all
  // the same.
  EXPECT_EQ(res.LoadSprite("../pictures/Icons/gem"), nullptr);
}

TEST_F(ResourcesTest, MissingPicturesAndSoundsAreNullHandles) {
  engine::Resources res(root_, log_);
  engine::SpriteRef gem = res.LoadSprite("Icons/gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(res.LoadSprite("Icons/gem"), gem);  // cached
  EXPECT_EQ(res.LoadSprite("Icons/none"), nullptr);
  EXPECT_EQ(res.LoadClip("Sounds/none"), nullptr);
}

// A miss is remembered (warned once, no second search) until a source comes
// that may know the asset; a miss the source cannot answer stays missing.
TEST_F(ResourcesTest, MissesAreCachedUntilASourceIsSet) {
  std::vector<std::string> lines;
  log_.AddSink([&lines](const engine::LogLine& line) { lines.push_back(line.text); });
  engine::Resources res(root_, log_);
  EXPECT_EQ(res.LoadSprite("Icons/later"), nullptr);
  std::ofstream(root_ / "pictures/Icons/later.png") << "png";
  EXPECT_EQ(res.LoadSprite("Icons/later"), nullptr);  // the miss is kept: no new search
  EXPECT_EQ(lines.size(), 1u);

  // Answers for one path and returns null for others, so "Icons/later" has to come from the file.
  res.SetSpriteSource([](std::string_view path) -> engine::SpriteRef {
    if (path != "Art/made") return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = std::string(path);
    return sprite;
  });
  EXPECT_NE(res.LoadSprite("Icons/later"), nullptr);  // searched again: the file is there now
  ASSERT_NE(res.LoadSprite("Art/made"), nullptr);
  EXPECT_EQ(res.LoadSprite("Art/made")->path, "Art/made");
  EXPECT_EQ(res.LoadSprite("Art/none"), nullptr);
  EXPECT_EQ(res.LoadSprite("Art/none"), nullptr);
  // The first line is from "Icons/later" before the source was set, the second from "Art/none",
  // which was asked for twice.
  EXPECT_EQ(lines.size(), 2u);  // one warning per missing asset
}
