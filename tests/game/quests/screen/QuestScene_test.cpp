// The quest screen in a booted game: opened by name from a stand-in world map
// whose button opens it as the world map's does, and used by taps: the tabs'
// badges, the first claimable tab, claims that advance, loop and finish, a
// claim without a saved record, and the shipped texts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/Loaders.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/quests/Quests.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/screen/QuestScene.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "support/StoreWrites.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

class WorldMapStandIn : public engine::ComponentT<WorldMapStandIn, SSController> {};

// Holds a whole booted game over the test profile. A test writes its records with Progress, then
// calls Boot, which builds the quests from them, then Open, which taps through to the screen;
// Scene, Row and the helpers built on them work only after that.
class QuestSceneTest : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  const std::string kScene{SceneNameConstants::QUEST};

  // The quest rows are loaded before the quests are installed and the profile is read. The quests
  // themselves are not built until Boot calls Init.
  QuestSceneTest() {
    build_.ShowLog = true;
    build_.ShowFPS = false;
    SSApplication::Clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ProfileServices::Install();
    storage_.ConfigureFromData();
    storage_.ReloadData<QuestDataLoader>();
    Quests::Install(engine_);
    Load();
    RegisterStandIn("MainMenu", false);
    RegisterStandIn("WorldMap", true);
  }
  ~QuestSceneTest() override {
    Quests::Uninstall();
    ShellHooks::Clear();
    SSApplication::Clear();
  }

  // The scene callback keeps the name as a bare pointer and runs later, so pass a string literal
  // or something that lives as long. The button looks the scene stack up when tapped, not when
  // built.
  void RegisterStandIn(const char* name, bool button) {
    engine_.scenes().Register(name, [name, button](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, name);
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<WorldMapStandIn>();
      if (!button) return;
      engine::GameObject& object = engine::CreateUiObject(e, "ButtonQuest", &canvas.gameObject(), {200, 80});
      object.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
      object.AddComponent<engine::Image>();
      object.AddComponent<engine::Button>().onClick().AddListener([] {
        if (SSSceneManager* stack = SSSceneManager::Instance())
          stack->AddScreen(std::string(SceneNameConstants::QUEST));
      });
    });
  }

  // Boots to the stand-in world map with the quests built.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    // Init reads the profile as it stands now, so progress has to be in the records before this
    // line.
    QuestManager::Instance->Init();
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  // An ASSERT that fails in here or in TapObject leaves only the helper; the test that called it
  // goes on.
  void Open() {
    TapObject(Stack().GetRoot("WorldMap")->Find("ButtonQuest"));
    Run(0.6);
    ASSERT_TRUE(Stack().IsSceneActive(kScene));
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 steps even if the division lands just
    // under 36.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine_.Step(kFrame);
  }
  void TapObject(engine::GameObject* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << target->name() << " is hidden";
    // Goes in as a real tap at the object's centre rather than a call of its listener, so the
    // input path is tested too. The frames after it let the screen react.
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }

  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  QuestScene& Scene() { return *dynamic_cast<QuestScene*>(Stack().GetController(kScene)); }
  // Null when the scroller gives no view for the index or one of another type; RowText and
  // TapClaim use it unchecked.
  QuestItemUI* Row(int index) {
    return dynamic_cast<QuestItemUI*>(Scene().scroller->GetCellViewAtDataIndex(index));
  }
  std::string RowText(int index, const char* part) {
    engine::GameObject* object = Row(index)->gameObject().Find(part);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text() : "<none>";
  }
  void TapClaim(int row) { TapObject(Row(row)->gameObject().Find("ButtonReceive")); }
  std::vector<bool> Badges() {
    std::vector<bool> out;
    for (auto& badge : Scene().listBadgeUI) out.push_back(badge->IsActive());
    return out;
  }
  Data::QuestItem& Record(int id) { return *User().QuestData().GetQuest(id); }
  // Changes the record behind the quest's back: a quest already built is not told, so call this
  // before Init.
  void Progress(int id, int level, int count) {
    Record(id).Level = level;
    Record(id).Count = count;
  }

  DataStorage storage_;
};

TEST_F(QuestSceneTest, OpensOnTheFirstTabWithAClaimAndAdvancesItByTaps) {
  Progress(7, 0, 5);   // play 5 battles: claimable (maps tab)
  Progress(20, 0, 3);  // hero skills: in progress
  Boot();
  Open();
  EXPECT_EQ(Scene().tabbar->activeIndex, static_cast<int>(QuestTabType::MAP));
  // One flag per tab in tab order. Quest 7 at 5 of 5 lights the second; quest 20 at 3 of 10 lights
  // none.
  EXPECT_EQ(Badges(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(WorldMap::WorldMapHooks::HasQuestToReceive()) << "the world map's quest badge";
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->quest()->id, 7) << "the claimable quest first";
  EXPECT_EQ(RowText(0, "Track/Count"), "5/5");
  const float gems = User().MoneyData().Gem();
  TapClaim(0);
  EXPECT_EQ(User().MoneyData().Gem(), gems + 5);
  EXPECT_EQ(Record(7).Level, 1);
  EXPECT_EQ(Record(7).Count, 0);
  EXPECT_EQ(Record(7).Receive, 0);
  EXPECT_EQ(RowText(0, "Track/Count"), "0/20");
  EXPECT_EQ(Badges()[1], false);
  EXPECT_FALSE(WorldMap::WorldMapHooks::HasQuestToReceive());
  // Stored with the claim's mark; the advance is made again when it is bound at the next load.
  EXPECT_NE(store_.GetString("quest").find(R"("7":{"c":5,"l":0,"r":1)"), std::string::npos);
  // The heroes tab by a tap on it.
  TapObject(Scene().tabbar->gameObject().Find("Tab3"));
  EXPECT_EQ(Scene().questList.front()->id, 20);
  EXPECT_EQ(RowText(0, "Track/Count"), "3/10");
}

TEST_F(QuestSceneTest, PassedTargetsShowTheTargetTwiceLastLevelsFinishAndLoopsRestart) {
  Progress(1, 2, 20);    // boss 8 past its last target of 15
  Progress(0, 4, 2600);  // the looping kill quest at its last level
  Boot();
  Open();
  EXPECT_EQ(Scene().tabbar->activeIndex, static_cast<int>(QuestTabType::BATTLE));
  // Rows are found by quest id, since claimable quests are sorted to the front. The map is built
  // once and still holds after the first claim, as a claim doesn't reorder the open list.
  std::map<int, int> rowOf;
  for (int i = 0; i < static_cast<int>(Scene().questList.size()); ++i) rowOf[Scene().questList[i]->id] = i;
  EXPECT_EQ(RowText(rowOf[1], "Track/Count"), "15/15");
  TapClaim(rowOf[1]);
  EXPECT_TRUE(Row(rowOf[1])->gameObject().Find("Received")->activeSelf());
  EXPECT_FALSE(Row(rowOf[1])->gameObject().Find("ButtonReceive")->activeSelf());
  EXPECT_EQ(Record(1).Receive, 1);
  TapClaim(rowOf[0]);
  EXPECT_EQ(Record(0).Level, 4);
  // The 100 kills above the target of 2500 are dropped, not carried into the next round.
  EXPECT_EQ(Record(0).Count, 0);
  EXPECT_EQ(RowText(rowOf[0], "Track/Count"), "0/2500");
  // Another tab and back: the finished quest stays until the screen shows again.
  TapObject(Scene().tabbar->gameObject().Find("Tab1"));
  TapObject(Scene().tabbar->gameObject().Find("Tab0"));
  bool still = false;
  for (auto* q : Scene().questList) still = still || q->id == 1;
  EXPECT_TRUE(still);
}

TEST_F(QuestSceneTest, AClaimWithoutASavedRecordChangesNothingAndReportsFalse) {
  Boot();
  User().QuestData().List().erase(16);
  // Built again after the erase, so quest 16 has no record behind it. The count set next then
  // lives in the quest alone and makes it claimable on screen.
  QuestManager::Instance->Init();
  QuestManager::Instance->mapQuest.Find(16)->currentCount(5);
  Open();
  EXPECT_EQ(Scene().tabbar->activeIndex, static_cast<int>(QuestTabType::ITEM));
  const float gems = User().MoneyData().Gem();
  const auto items = User().InfoData().GetItem(0) ? User().InfoData().GetItem(0)->Quantity : 0;
  TapClaim(0);
  EXPECT_EQ(User().MoneyData().Gem(), gems);
  EXPECT_EQ(User().InfoData().GetItem(0) ? User().InfoData().GetItem(0)->Quantity : 0, items);
  // The refused claim leaves the quest claimable and its badge lit, with gems and items as they
  // were.
  EXPECT_TRUE(Row(0)->quest()->CanReceive());
  EXPECT_TRUE(Scene().listBadgeUI[2]->IsActive());
}

// The claim in a child over a real SQLite file, killed (SIGKILL) just before
// each store write in turn; read back and claimed again where it was cut
// off, the reward is held exactly once.
TEST_F(QuestSceneTest, AClaimKilledAtEachWritePaysOnce) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.sqlite";
  Boot();
  // Reads the profile from whichever store is bound at the moment, so bind first. Init must
  // follow, or the quests would still belong to the dropped profile.
  auto reload = [&] {
    Data::BaseUser::ResetInstance();
    Load();
    QuestManager::Instance->Init();
  };
  int kills = 0;
  for (int at = 1; at < 12; ++at) {
    SCOPED_TRACE("killed before write " + std::to_string(at));
    std::error_code ignored;
    // SQLite's side files go too: a journal left by the last killed child could otherwise be
    // applied to the new database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ignored);
    float base = 0;
    {
      engine::SqliteKeyValueStore store(file, engine_.log());
      PlayerPrefs::Bind(&store);
      reload();
      Progress(7, 0, 5);
      base = User().MoneyData().Gem();
      User().SaveData();
      // Bound back before the block closes the file, so PlayerPrefs never points at a destroyed
      // store. Closing it before the fork also matters, since an SQLite connection must not be
      // carried into a child.
      PlayerPrefs::Bind(&store_);
    }
    // Output still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      engine::SqliteKeyValueStore store(file, engine_.log());
      test_support::StoreWrites writes(store);
      writes.killAt = at;
      PlayerPrefs::Bind(&writes);
      reload();
      // The child inherits the booted game standing on the world map, so it can open the screen
      // straight away.
      Open();
      TapClaim(0);
      PlayerPrefs::Bind(&store_);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only SIGKILL counts as a cut; a child that ends in another way, such as by the alarm, ends
    // the sweep below.
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    engine::SqliteKeyValueStore store(file, engine_.log());
    PlayerPrefs::Bind(&store);
    reload();
    // If the marked record was stored, Init in reload has already moved it from level 0 to 1, so
    // level 0 means the mark never reached the file.
    if (Record(7).Level == 0) {  // cut off before the claim was stored: nothing paid, claim again
      EXPECT_EQ(User().MoneyData().Gem(), base);
      Open();
      TapClaim(0);
      // Back to the map, where the next round's child looks for the quest button.
      Stack().BackToScreen();
      Run(0.5);
    }
    // Both ways meet here: a lost reward would show base, a double one base + 10.
    EXPECT_EQ(User().MoneyData().Gem(), base + 5);
    EXPECT_EQ(Record(7).Level, 1);
    PlayerPrefs::Bind(&store_);
    // The flow ended with fewer than this many writes, so each of its writes has had its turn.
    if (!killed) break;
    ++kills;
  }
  // Without this, a flow that wrote nothing would pass with no kill tried.
  EXPECT_GE(kills, 1);
}

// The hero quest counts recruited heroes, not the one every player starts with: its row says so,
// with hero 0 alone at 0/1 and a bought hero at 1/1.
class QuestSceneHeroTest : public QuestSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuestSceneHeroTest, TheHeroQuestCountsRecruitedHeroesAndSaysSo) {
  const bool bought = GetParam();
  ASSERT_TRUE(User().InfoData().GetHeroItem(0)->IsUnlocked()) << "every player owns hero 0";
  // Set before Boot, so the quest counts the hero when it is built.
  User().InfoData().GetHeroItem(2)->Unlock = bought ? 1 : 0;
  Boot();
  Open();
  TapObject(Scene().tabbar->gameObject().Find("Tab3"));
  // Stays -1 if quest 21 is not on this tab, which the check after the loop turns into a failure.
  int row = -1;
  for (int i = 0; i < static_cast<int>(Scene().questList.size()); ++i)
    if (Scene().questList[i]->id == 21) row = i;
  ASSERT_GE(row, 0) << "the recruit quest is on the heroes tab";
  EXPECT_EQ(RowText(row, "Description"), "Recruit new heroes: 1");
  EXPECT_EQ(RowText(row, "Track/Count"), bought ? "1/1" : "0/1");
}

// Bool() runs the test with false and then true, expecting 0/1 and 1/1.
INSTANTIATE_TEST_SUITE_P(HeroZeroAloneOrOneBought, QuestSceneHeroTest, ::testing::Bool());

TEST_F(QuestSceneTest, EveryQuestTextKeyExistsInEveryShippedLanguage) {
  const char* keys[] = {"quest/quest_title", "quest/tab_battle", "quest/tab_map", "quest/tab_item", "quest/tab_hero",
                        "quest/claim_state_0", "quest/claim_state_1"};
  engine::Localization& store = engine_.Service<LocalizationService>().store;
  // With no languages loaded the loops below would check nothing and still pass.
  ASSERT_FALSE(store.Languages().empty());
  for (const std::string& language : store.Languages())
    for (const char* key : keys) EXPECT_TRUE(store.HasTextIn(language, key)) << language << " " << key;
}

}  // namespace
