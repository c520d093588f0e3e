// Each event page's claim, by taps over a real SQLite file, in a child
// process killed (SIGKILL) just before each store write in turn; the parent
// reads the file back, claims again what was cut off, and finds the gift
// held exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "EventPagesWorld.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/quests/events/pages/TripleEventController.h"
#include "support/StoreWrites.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class EventClaimKillTest : public EventPagesTest {
 protected:
  ~EventClaimKillTest() override { PlayerPrefs::Bind(&store_); }

  std::filesystem::path File() const { return folder_.path() / "prefs.sqlite"; }

  // The profile read again from the bound store, the quests and the screen bound to it.
  void Reload() {
    Data::BaseUser::ResetInstance();
    Load();
    User().UserInfoData().auth_provider = 1;
    User().UserInfoData().token_id = kToken;
    Manager().Init();
    Manager().UpdateEventQuestData();  // as the events' fetch does after a load
    Scene().SetData();
    Run(0.1);
  }
  // A fresh file holding the fetched events and what `arrange` sets on them.
  void PrepareFile(const std::function<void()>& arrange) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(File().string() + suffix, ignored);
    engine::SqliteKeyValueStore file(File(), engine_.log());
    file.SetString("game_event_data", events_);
    PlayerPrefs::Bind(&file);
    Reload();
    arrange();
    User().SaveData();
    PlayerPrefs::Bind(&store_);
  }
  // Opens the screen on all four events and sweeps one claim through every kill point.
  void Sweep(const std::function<void()>& arrange, const std::function<void()>& claim,
             const std::function<float()>& paid, float gain, const std::function<bool()>& claimed) {
    int kills = 0;
    for (int at = 1; at < 12; ++at) {
      SCOPED_TRACE("killed before write " + std::to_string(at));
      float base = 0;
      PrepareFile([&] {
        arrange();
        base = paid();
      });
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        ::alarm(60);
        engine::SqliteKeyValueStore file(File(), engine_.log());
        test_support::StoreWrites writes(file);
        writes.killAt = at;
        PlayerPrefs::Bind(&writes);
        Reload();
        claim();
        PlayerPrefs::Bind(&store_);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the child ended otherwise";
      engine::SqliteKeyValueStore file(File(), engine_.log());
      PlayerPrefs::Bind(&file);
      Reload();
      if (!claimed()) {  // cut off before the claim was stored: nothing paid, claim again
        EXPECT_EQ(paid(), base);
        claim();
      }
      EXPECT_EQ(paid(), base + gain);
      EXPECT_TRUE(claimed());
      PlayerPrefs::Bind(&store_);
      if (!killed) break;
      ++kills;
    }
    EXPECT_GE(kills, 1);
  }
  void Start() {
    Serve({0, 1, 2, 3});
    Boot();
    Open();
    events_ = store_.GetString("game_event_data");
    ASSERT_FALSE(events_.empty());
  }
  void TapAndClose(int tab, const std::string& button) {
    TapTab(tab);
    TapObject(Find(button));
    Stack().CloseAllPopUp();
    Run(0.5);
  }

  engine::TempFolder folder_;
  std::string events_;
};

TEST_F(EventClaimKillTest, ASevenDayClaimKilledAtEachWritePaysOnce) {
  Start();
  Sweep([this] { Events().ChallengeSevenEvent().GetQuest(0)->Count = 100; },
        [this] { TapAndClose(1, "Pages/SevenDayPage/Ladder0/ButtonClaim"); }, [this] { return Crystals(); },
        2200,  // 2000 crystals and their 10 %
        [this] { return Events().ChallengeSevenEvent().GetQuest(0)->IsReceived(); });
}

TEST_F(EventClaimKillTest, AnOnlineClaimKilledAtEachWritePaysOnce) {
  Start();
  Sweep([this] { Events().OnlineEvent().GetQuest(0)->Count = 300; },
        [this] { TapAndClose(2, "Pages/OnlinePage/Step0/ButtonClaim"); }, [this] { return Gems(); }, 10,
        [this] { return Events().OnlineEvent().GetQuest(0)->IsReceived(); });
}

TEST_F(EventClaimKillTest, AnActivityClaimKilledAtEachWritePaysOnce) {
  Start();
  Sweep(
      [this] {
        Events().ActivityGift().GetQuest(0)->Count = 3;
        Events().ActivityGift().GetQuest(1)->Count = 100;
      },
      [this] { TapAndClose(3, "Pages/ActivityPage/Gifts/ButtonClaim"); }, [this] { return Gems(); }, 20,
      [this] {
        return Events().ActivityGift().GetQuest(0)->IsReceived() && Events().ActivityGift().GetQuest(1)->IsReceived();
      });
}

TEST_F(EventClaimKillTest, ATripleClaimKilledAtEachWritePaysOnce) {
  Start();
  Sweep([this] { Events().TripleEvent().GetQuest(0)->Count = 5; },
        [this] {
          TapTab(0);
          TapObject(Find("Pages/TriplePage/Goal0/ButtonClaim"));
          RunUntil([this] {
            return !Find("Pages/TriplePage")->GetComponent<GameEvent::Control::TripleEventController>()->IsSearching();
          });
          Stack().CloseAllPopUp();
          Run(0.5);
        },
        [this] { return Gems(); }, 300, [this] { return Events().TripleEvent().GetQuest(0)->IsReceived(); });
}

}  // namespace
