// The rune rules over a booted root (its common popups), the shipped rune
// tables and English texts, on the manual clock; taps by object path.
#pragma once

#include <functional>
#include <string>

#include "ProfileTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/loading/DataStorage.h"
#include "game/config/loading/UnitLoaders.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/sections/Money.h"

// Gives the rune rule tests a running engine with scenes, popups, rune tables and English texts,
// so that they can tap buttons and read labels as a player would. The constructor loads data and
// registers two placeholder screens, which carry this controller. A test that needs popups calls
// Boot() first, then works by scene name and object path, and lets time pass with Run(), since
// scenes and popups need frames to appear. The bag and money helpers reach the same loaded profile
// that the rules change.
class RuneRulesStandIn : public engine::ComponentT<RuneRulesStandIn, SSController> {};

class RuneRulesWorld : public ProfileTest {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  RuneRulesWorld() {
    build_.ShowLog = true;
    // Cleared here and again in the destructor, because this state belongs to the class and would
    // otherwise pass from one test to the next.
    SSApplication::Clear();
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    ProfileServices::Install();
    storage_.ConfigureFromData();
    storage_.ReloadData<RuneDataLoader>();
    // The lambda copies the pointer, which stays valid after the loop because it points to a
    // string literal.
    for (const char* name : {"MainMenu", "WorldMap"})
      engine_.scenes().Register(name, [name](engine::Engine& e, engine::Scene&) {
        auto& canvas = engine::CreateCanvas(e, name);
        canvas.gameObject().AddComponent<SSRoot>();
        canvas.gameObject().AddComponent<RuneRulesStandIn>();
      });
    Load();
  }
  ~RuneRulesWorld() override {
    ShellHooks::Clear();
    SSApplication::Clear();
  }

  // Left to the tests, since many rules need no scene. WorldMap goes on the stack as the screen
  // beneath the popups, and each half second gives the loading 30 frames to finish.
  void Boot() {
    RootScene::RegisterBootScene(engine_);
    engine_.scenes().LoadScene(RootScene::kBootScene);
    Run(0.5);
    Stack().Screen("WorldMap");
    Run(0.5);
  }
  void Run(double seconds) {
    // The added 0.5 rounds to the nearest frame: 0.4 s is 24 frames, and a quotient just below 24
    // would otherwise be cut to 23.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine_.Step(kFrame);
  }
  // Dereferences the instance without a check, so Boot() has to come first.
  SSSceneManager& Stack() { return *SSSceneManager::Instance(); }
  engine::GameObject* Find(const char* scene, const std::string& path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  std::string TextOf(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    // A marker instead of an empty string, so that a missing label can't pass for an empty one.
    return text ? text->text() : "<none>";
  }
  // Every text under the scene's root, joined by newlines.
  std::string AllText(const char* scene) {
    engine::GameObject* root = Stack().GetRoot(scene);
    std::string all;
    if (!root) return all;
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren<engine::Text>(texts);
    for (engine::Text* text : texts) all += text->text() + "\n";
    return all;
  }
  void Tap(const char* scene, const std::string& path) {
    engine::GameObject* target = Find(scene, path);
    // An ASSERT leaves only this function, so a failed tap is recorded and the calling test goes
    // on.
    ASSERT_NE(target, nullptr) << scene << "/" << path;
    ASSERT_TRUE(target->activeInHierarchy()) << scene << "/" << path << " is hidden";
    // Sends a tap to the object's centre on the screen instead of calling a handler, so the input
    // system takes part. The wait afterwards lets the reaction run.
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  bool Showing(const char* scene) { return Stack().IsSceneActive(scene); }
  // Answers the open buy question (the topmost one).
  void AnswerBuy(bool yes) {
    // The question needs time to open before it counts as showing.
    Run(0.4);
    ASSERT_TRUE(Showing("RequireBuyItemScene"));
    Tap("RequireBuyItemScene", yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
    Run(0.5);
  }
  void SetSummonRows(std::string_view csv) {
    std::vector<std::shared_ptr<LocalData::RuneSummomItemData>> rows;
    for (const TableRow& row : Rows(csv)) rows.push_back(std::make_shared<LocalData::RuneSummomItemData>(row));
    // Replaces the whole summon table, so rows left out of the text no longer exist.
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), LocalDataType::RuneSummon);
  }

  Data::RuneData& Bag() { return User().Accessories().RuneData(); }
  Data::Money& Money() { return User().MoneyData(); }
  Data::RuneItemRef Add(int kind, int star = 0, int level = 0) {
    auto rune = std::make_shared<Data::RuneItem>(kind, 1, 12, star, level);
    Bag().AddRune(rune);
    return rune;
  }

  DataStorage storage_;
};
