#include "app/playthrough/Campaign.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "app/playthrough/BattleBot.h"
#include "app/playthrough/Strategy.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/shop/daily/RollupScene.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/profile/startup/MainMenuScene.h"
#include "game/social/tournament/screens/TournamentScene.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/worldmap/map/ButtonMapUI.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/scripts/MapEvent9.h"
#include "game/worldmap/selection/HeroButtons.h"
#include "game/worldmap/selection/SelectHeroScene.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"

namespace Playthrough {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kStallSeconds = 30 * 60;   // battle time without a change that fails a battle
constexpr int kBattleSeconds = 4 * 3600;  // battle time after which a changing battle fails too
constexpr int kHeroCount = 10;
constexpr const char* kTournament = Tournament::TournamentScene::kName;

// A step that did not come: which map and which step.
struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Difficulty { Normal = 0, Nightmare = 1, Hell = 2 };
const char* Name(Difficulty d) { return d == Difficulty::Normal ? "normal" : d == Difficulty::Nightmare ? "nightmare" : "hell"; }

struct MapResult {
  Outcome outcome;
  int stars = 0;
  int popups = 0;  // popups answered on the way
};

class Driver {
 public:
  Driver(engine::Engine& e, std::function<void()> frame, const CampaignOptions& o, Strategy s)
      : e_(e), frame_(std::move(frame)), o_(o), strategy_(std::move(s)) {}

  int Run();

 private:
  // ---- frames and taps ----
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) frame_();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      frame_();
    }
    return done();
  }
  void Expect(bool ok, const std::string& what) {
    if (!ok) throw StepFailed(where_ + ": " + what + " (" + Screens() + ")");
  }
  // The screens and popups open, bottom first, for a failure's line.
  std::string Screens() {
    SSSceneManager* stack = SSSceneManager::Instance();
    if (!stack) return "no screen stack";
    std::string text = "screens:";
    for (const std::string& s : stack->CurrentStack()) text += " " + s;
    text += "; popups:";
    for (const std::string& s : stack->StackPopUp()) text += " " + s;
    return text + (stack->IsBusy() ? "; busy" : "");
  }
  SSSceneManager& Stack() {
    SSSceneManager* stack = SSSceneManager::Instance();
    Expect(stack != nullptr, "no screen stack");
    return *stack;
  }
  engine::GameObject* Find(std::string_view scene, const std::string& path) {
    engine::GameObject* root = Stack().GetRoot(scene);
    return root ? root->Find(path) : nullptr;
  }
  bool Shown(std::string_view scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    return object && object->activeInHierarchy();
  }
  void TapAt(engine::Vec2 screen, double settle = 0.2) {
    e_.Service<engine::InputSystem>().Tap(screen);
    Run(settle);
  }
  void TapObject(engine::GameObject& target, double settle = 0.2) {
    TapAt(target.GetComponent<engine::RectTransform>()->worldCenter(), settle);
  }
  void Tap(std::string_view scene, const std::string& path, double settle = 0.2) {
    engine::GameObject* target = Find(scene, path);
    Expect(target && target->activeInHierarchy(), "no " + std::string(scene) + "/" + path + " to tap");
    TapObject(*target, settle);
  }

  // The offscreen window for the pictures, opened before the game reads its tables: pictures looked
  // up earlier would stay without art (blank boxes in the shots, "missing picture" in the log).
  bool OpenShotWindow() {
    if (window_) return true;
    if (o_.shots.empty()) return false;
    engine::WindowSettings settings;
    settings.offscreen = true;
    window_ = engine::Window::Open(e_, settings);
    if (!window_) return false;
    std::filesystem::create_directories(o_.shots);
    return true;
  }
  // A picture of the screen as it stands, for the maps in `kShotMaps` (all with --last-map below 5).
  void Shot(int map, const std::string& what) {
    static constexpr int kShotMaps[] = {0, 1, 5, 9, 11, 19, 24};
    if (o_.shots.empty() || !shooting_) return;
    if (map >= 0 && o_.lastMap >= 5 && std::find(std::begin(kShotMaps), std::end(kShotMaps), map) == std::end(kShotMaps))
      return;
    if (!OpenShotWindow()) return;
    char name[96];
    std::snprintf(name, sizeof name, "%02d-%03d-%s.png", map < 0 ? 0 : map, shotIndex_++, what.c_str());
    window_->Draw();
    window_->SaveScreenshot(o_.shots / name);
  }

  // ---- what is on the screen ----
  bool PlayShown() {
    auto* menu = dynamic_cast<MainMenuScene*>(Stack().GetController("MainMenu"));
    return menu && menu->readyGo && menu->readyGo->activeInHierarchy();
  }
  bool WorldMapShown() { return Stack().IsSceneActive(WorldMapController::kName) && WorldMapController::Instance; }
  static Gameplay::GameController* Battle() { return Gameplay::GameController::Instance; }
  bool BattleUp() { return Battle() && Battle()->IsSetUp(); }
  bool Guided() {
    return Stack().IsSceneActive(DialogPopupScene::kName) || Stack().IsSceneActive(Tutorial::TutorialScene::kName) ||
           ActiveOverlay() != nullptr;
  }
  // An overlay shown on the battle or on a screen with a hint.
  Tutorial::TutorialOverlay* ActiveOverlay() {
    static const char* const kWithOverlays[] = {Gameplay::GamePlayScene::kName, WorldMapController::kName,
                                                SelectHeroScene::kName, HeroRoom::HeroScene::kName, kTournament};
    for (const char* scene : kWithOverlays) {
      engine::GameObject* root = Stack().GetRoot(scene);
      if (!root || !root->activeInHierarchy()) continue;
      overlays_.clear();
      root->GetComponentsInChildren(overlays_, true);
      for (Tutorial::TutorialOverlay* o : overlays_)
        if (o->gameObject().activeInHierarchy()) return o;
    }
    return nullptr;
  }

  // ---- answers ----
  // One step of a guided sequence on top: a dialog's continue, the pointer
  // screen's arrow, an overlay's hot spot. False when none is up.
  bool AnswerGuide() {
    if (Stack().IsSceneActive(DialogPopupScene::kName)) {
      Run(0.5);  // the line is read out first
      if (guides_ < 40) Shot(map_, "dialog");
      if (Shown(DialogPopupScene::kName, "TouchArea")) TapObject(*Find(DialogPopupScene::kName, "TouchArea"), 0.3);
      ++guides_;
      return true;
    }
    if (Stack().IsSceneActive(Tutorial::TutorialScene::kName) && Tutorial::TutorialScene::Instance) {
      Run(0.3);
      if (guides_ < 40) Shot(map_, "pointer");
      TapAt(Tutorial::TutorialScene::Instance->pointerScreen, 0.4);
      ++guides_;
      return true;
    }
    if (Tutorial::TutorialOverlay* overlay = ActiveOverlay()) {
      engine::GameObject* spot = overlay->gameObject().Find("Button");
      Run(0.3);
      if (guides_ < 40) Shot(map_, "overlay");
      if (spot) TapObject(*spot, 0.4);
      ++guides_;
      return true;
    }
    return false;
  }
  // The popup on top, else a screen over the world map the player did not
  // open (the daily gift); empty when neither, or when it is one the
  // campaign is working in.
  std::string Foreign() {
    const SSSceneManager::Stack& popups = Stack().StackPopUp();
    const SSSceneManager::Stack& screens = Stack().CurrentStack();
    std::string top = !popups.empty() ? popups.back() : !screens.empty() ? screens.back() : std::string();
    static const char* const kDriven[] = {Gameplay::GamePlayScene::kName, "RewardPopupScene", DialogPopupScene::kName,
                                          Tutorial::TutorialScene::kName, "BlockPanelScene", SelectHeroScene::kName,
                                          "UpgradeScene", HeroRoom::HeroScene::kName, "QuestScene", WorldMapController::kName,
                                          "MainMenu"};
    for (const char* driven : kDriven)
      if (top == driven) return {};
    return top;
  }
  // Answers popups until none is left; one that keeps coming back fails the
  // run with its name instead of hanging it.
  void AnswerPopups() {
    static constexpr int kMostPopups = 40;
    for (int answered = 0; AnswerPopup(); ++answered)
      Expect(answered < kMostPopups, "a popup that does not close: " + (Foreign().empty() ? "the rating question" : Foreign()));
  }
  // Closes the popup on top by the first of its buttons a player would take
  // to go on; true when one was tapped.
  bool AnswerPopup() {
    // The rate-the-app question stands inside the world map, not on the
    // stack: a player who is busy playing answers Later.
    static const std::string kRatingLater = "RatingPrompt/RatingPanel/Panel/ButtonLater";
    if (WorldMapShown() && Shown(WorldMapController::kName, kRatingLater)) {
      Run(0.3);
      Shot(map_, "rating");
      Tap(WorldMapController::kName, kRatingLater, 0.5);
      ++popups_;
      return true;
    }
    const std::string top = Foreign();
    if (top.empty()) return false;
    engine::GameObject* root = Stack().GetRoot(top);
    if (!root) return false;
    // The first run's language choice: English, the first tile.
    if (top == "SelectLanguageScene" && Shown(top, "Panel/List/Content/Row_0/Entry_0")) {
      Run(0.5);
      Shot(map_, "language");
      Tap(top, "Panel/List/Content/Row_0/Entry_0", 1.0);
      ++popups_;
      return true;
    }
    // A rate-the-app question inside a popup (the level-up's) stands over its
    // buttons: Later first, as on the world map.
    static const char* const kOrder[] = {"ButtonLater", "ButtonContinue", "ButtonOk", "ButtonOK", "ButtonClaim", "ButtonClose",
                                         "ButtonExit", "ButtonNo", "ButtonBack", "ButtonYes", "Panel"};
    buttons_.clear();
    root->GetComponentsInChildren(buttons_);
    for (const char* name : kOrder)
      for (engine::Button* b : buttons_)
        if (b->gameObject().name() == name && b->gameObject().activeInHierarchy() && b->interactable()) {
          TapObject(b->gameObject(), 0.5);
          ++popups_;
          if (o_.trace) std::printf("  answered %s (%s) with %s\n", top.c_str(), FirstText(*root).c_str(), name);
          return true;
        }
    // None of those: the back key, as a player leaves a popup.
    e_.Service<engine::InputSystem>().PressKey(engine::KeyCode::Escape);
    Run(0.5);
    ++popups_;
    if (o_.trace) std::printf("  answered %s with the back key\n", top.c_str());
    return true;
  }
  static std::string FirstText(engine::GameObject& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::string all;
    for (engine::Text* t : texts)
      if (!t->text().empty() && t->gameObject().activeInHierarchy()) all += (all.empty() ? "" : " | ") + t->text();
    return all;
  }
  // Popups off the world map (after a result, a level up, a notice).
  void SettleWorldMap() {
    where_ = where_.substr(0, where_.find(',')) + ", the world map";
    Expect(RunUntil([this] { return WorldMapShown() && !Battle() && !Stack().IsBusy(); }, 20),
           "the world map did not come back");
    for (int i = 0; i < 40; ++i) {
      Run(0.5);
      if (AnswerGuide() || AnswerPopup() || LeaveHintedScreen()) continue;
      if (Stack().StackPopUp().empty() && !Stack().IsBusy()) {
        Shot(map_, "worldmap");
        return;
      }
    }
    Expect(false, "popups keep coming on the world map");
  }

  // A world-map hint's tap opened the hero room or the tournament: once its
  // own hints are answered, back to the map as a player would.
  bool LeaveHintedScreen() {
    if (Stack().IsBusy() || !Stack().StackPopUp().empty()) return false;
    for (auto [scene, back] : {std::pair{HeroRoom::HeroScene::kName, "ButtonBack"}, std::pair{kTournament, "ButtonExit"}})
      if (Stack().IsSceneActive(scene)) {
        Shot(map_, "hinted");
        if (Shown(scene, back)) Tap(scene, back, 0.6);
        else e_.Service<engine::InputSystem>().PressKey(engine::KeyCode::Escape);
        Expect(RunUntil([this] { return WorldMapShown() && !Stack().IsBusy(); }, 10), std::string(scene) + " did not close");
        return true;
      }
    return false;
  }

  // ---- between maps ----
  Data::Info& Info() { return Data::BaseUser::Instance().InfoData(); }
  bool Owned(int hero) {
    const Data::HeroItem* h = Info().GetHeroItem(hero);
    return h && h->IsUnlocked();
  }
  std::vector<int> OwnedHeroes() {
    std::vector<int> heroes;
    for (int h : strategy_.heroes)
      if (Owned(h) && std::find(heroes.begin(), heroes.end(), h) == heroes.end() &&
          (allowed_.empty() || std::find(allowed_.begin(), allowed_.end(), h) != allowed_.end()))
        heroes.push_back(h);
    return heroes;
  }
  int ResearchLevel(int line) {
    const auto& u = Info().TowerUpgrades;
    return line < static_cast<int>(u.size()) ? u[static_cast<size_t>(line)].Level : 0;
  }
  // The upgrade screen: a step at a time over the lines in the strategy's
  // order, the lowest level first, while the stars last.
  void Research() {
    where_ = where_.substr(0, where_.find(',')) + ", research";
    Tap(WorldMapController::kName, "Left/ButtonUpgrade", 0.6);
    Expect(RunUntil([this] { return Stack().IsSceneActive("UpgradeScene") && !Stack().IsBusy(); }, 5),
           "the upgrade screen did not open");
    // One step: the cell of `line` at its level, then Upgrade; true when it was bought.
    auto buy = [this](int line) {
      const int level = ResearchLevel(line);
      const std::string cell = "Board/Towers/Level" + std::to_string(line) + "_" + std::to_string(level);
      if (level >= 5 || !Shown("UpgradeScene", cell)) return false;
      Tap("UpgradeScene", cell);
      if (Shown("UpgradeScene", "Details/ButtonUpgrade")) Tap("UpgradeScene", "Details/ButtonUpgrade", 0.4);
      AnswerPopups();
      if (ResearchLevel(line) <= level) return false;
      ++researchBought_;
      return true;
    };
    if (strategy_.researchWhole) {
      // Each line to its top before the next; the stars wait for a step too dear.
      for (int line : strategy_.research) {
        while (ResearchLevel(line) < 5 && buy(line)) {
        }
        if (ResearchLevel(line) < 5) break;
      }
    } else {
      for (bool bought = true; bought;) {
        bought = false;
        for (int level = 0; level < 5 && !bought; ++level)
          for (int line : strategy_.research)
            if (ResearchLevel(line) == level && buy(line)) {
              bought = true;
              break;
            }
      }
    }
    Shot(map_, "research");
    Tap("UpgradeScene", "ButtonBack", 0.6);
    Expect(RunUntil([this] { return WorldMapShown() && !Stack().IsBusy(); }, 5), "the upgrade screen did not close");
  }
  // The quest screen: every reward ready on each tab taken.
  void Quests() {
    where_ = where_.substr(0, where_.find(',')) + ", the quests";
    if (!Shown(WorldMapController::kName, "Right/ButtonQuest")) return;
    Tap(WorldMapController::kName, "Right/ButtonQuest", 0.6);
    Expect(RunUntil([this] { return Stack().IsSceneActive("QuestScene") && !Stack().IsBusy(); }, 5),
           "the quest screen did not open");
    for (int tab = 0; tab < 4; ++tab) {
      const std::string name = "Tabbar/Tab" + std::to_string(tab);
      if (!Shown("QuestScene", name)) continue;
      Tap("QuestScene", name, 0.3);
      for (int claim = 0; claim < 40; ++claim) {
        buttons_.clear();
        Stack().GetRoot("QuestScene")->GetComponentsInChildren(buttons_);
        engine::Button* ready = nullptr;
        for (engine::Button* b : buttons_)
          if (b->gameObject().name() == "ButtonReceive" && b->gameObject().activeInHierarchy() && b->interactable())
            ready = b;
        if (!ready) break;
        TapObject(ready->gameObject(), 0.6);
        ++questsClaimed_;
        AnswerPopups();
      }
    }
    Shot(map_, "quests");
    Tap("QuestScene", "ButtonExit", 0.6);
    Expect(RunUntil([this] { return WorldMapShown() && !Stack().IsBusy(); }, 5), "the quest screen did not close");
  }
  HeroRoom::HeroItemUI* HeroCell(int hero) {
    auto* room = dynamic_cast<HeroRoom::HeroScene*>(Stack().GetController(HeroRoom::HeroScene::kName));
    if (!room) return nullptr;
    for (auto& handle : room->mapHero)
      if (HeroRoom::HeroItemUI* cell = handle.Get(); cell && cell->dataId == hero && cell->gameObject().activeInHierarchy())
        return cell;
    return nullptr;
  }
  // Brings a hero's cell into the list's view with the list's buttons, then taps it.
  bool SelectInRoom(int hero) {
    auto* room = dynamic_cast<HeroRoom::HeroScene*>(Stack().GetController(HeroRoom::HeroScene::kName));
    for (int i = 0; i < 12 && room; ++i) {
      if (HeroRoom::HeroItemUI* cell = HeroCell(hero)) {
        const float y = cell->GetComponent<engine::RectTransform>()->worldCenter().y;
        if (y > 130 && y < 560) {
          TapObject(cell->gameObject(), 0.3);
          return room->heroId == hero;
        }
      }
      Tap(HeroRoom::HeroScene::kName, i < 6 ? "ButtonListDown" : "ButtonListUp", 0.3);
    }
    return false;
  }
  // The hero room: each hero of the coming selection levelled while the
  // price is there, then its skill points trained, the active skill first.
  void HeroRoom() {
    where_ = where_.substr(0, where_.find(',')) + ", the hero room";
    Tap(WorldMapController::kName, "Left/ButtonHero", 0.6);
    Expect(RunUntil([this] { return Stack().IsSceneActive(HeroRoom::HeroScene::kName) && !Stack().IsBusy(); }, 5),
           "the hero room did not open");
    Unlock();
    // Gems go to levels once the team is whole (or always, with buyLevels).
    const bool levels = strategy_.buyLevels || TeamWhole();
    for (int hero : OwnedHeroes()) {
      if (!SelectInRoom(hero)) {
        std::printf("  hero %d is not in the hero room's list\n", hero);
        continue;
      }
      for (int i = 0; i < 12 && levels && Shown(HeroRoom::HeroScene::kName, "Header/ButtonLevelUp"); ++i) {
        const int before = Info().GetHeroItem(hero)->Level;
        Tap(HeroRoom::HeroScene::kName, "Header/ButtonLevelUp", 0.4);
        if (RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }, 1)) {
          Run(0.4);
          Tap("RequirePopupScene", "Panel/ButtonYes", 0.5);
        }
        const bool rose = Info().GetHeroItem(hero)->Level > before;
        AnswerPopups();  // the shop's question when short, a level-up popup
        if (!rose) break;
        ++levelsBought_;
      }
      Train(hero);
    }
    Shot(map_, "heroroom");
    Tap(HeroRoom::HeroScene::kName, "ButtonBack", 0.6);
    Expect(RunUntil([this] { return WorldMapShown() && !Stack().IsBusy(); }, 5), "the hero room did not close");
  }
  // The team the strategy wants is owned, or with a hero set every hero of
  // it the room lists (the guardian never is): gems go to levels from then.
  bool TeamWhole() {
    if (static_cast<int>(OwnedHeroes().size()) >= strategy_.team) return true;
    auto* room = dynamic_cast<HeroRoom::HeroScene*>(Stack().GetController(HeroRoom::HeroScene::kName));
    if (allowed_.empty() || !room) return false;
    for (int hero : allowed_)
      if (!Owned(hero) && std::find(room->datas.begin(), room->datas.end(), hero) != room->datas.end()) return false;
    return true;
  }
  // While the team is short, the preferred heroes the player lacks, bought
  // when the price on the button is in hand.
  void Unlock() {
    for (int hero : strategy_.heroes) {
      if (static_cast<int>(OwnedHeroes().size()) >= strategy_.team) return;
      if (Owned(hero) || (!allowed_.empty() && std::find(allowed_.begin(), allowed_.end(), hero) == allowed_.end()))
        continue;
      if (!SelectInRoom(hero) || !Shown(HeroRoom::HeroScene::kName, "Header/ButtonUnlock")) continue;
      engine::GameObject* price = Find(HeroRoom::HeroScene::kName, "Header/ButtonUnlock/Price");
      engine::Text* text = price ? price->GetComponent<engine::Text>() : nullptr;
      const int cost = text ? std::atoi(text->text().c_str()) : 0;
      if (cost <= 0 || Data::BaseUser::Instance().MoneyData().Gem() < static_cast<float>(cost)) continue;
      Tap(HeroRoom::HeroScene::kName, "Header/ButtonUnlock", 0.4);
      if (RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }, 1)) {
        Run(0.4);
        Tap("RequirePopupScene", "Panel/ButtonYes", 0.5);
      }
      AnswerPopups();
      if (Owned(hero)) {
        ++unlocked_;
        if (o_.trace) std::printf("  bought hero %d for %d gems\n", hero, cost);
      }
    }
  }
  void Train(int hero) {
    const std::string panel = "Panels/Body/Skills";
    if (Shown(HeroRoom::HeroScene::kName, "Panels/Tabs/TabSkill")) Tap(HeroRoom::HeroScene::kName, "Panels/Tabs/TabSkill", 0.3);
    if (!Shown(HeroRoom::HeroScene::kName, panel)) return;
    for (int round = 0; round < 12 && Info().GetHeroItem(hero)->GetPointSkill() > 0; ++round) {
      bool trained = false;
      for (int skill = 0; skill < 4 && Info().GetHeroItem(hero)->GetPointSkill() > 0; ++skill) {
        const std::string cell = panel + "/Cells/Skill" + std::to_string(skill);
        if (!Shown(HeroRoom::HeroScene::kName, cell)) continue;
        const int before = Info().GetHeroItem(hero)->GetPointSkill();
        Tap(HeroRoom::HeroScene::kName, cell, 0.2);
        Tap(HeroRoom::HeroScene::kName, panel + "/ButtonTrain", 0.3);
        AnswerPopups();  // the skill's level or the hero's level is at its limit
        if (Info().GetHeroItem(hero)->GetPointSkill() < before) {
          trained = true;
          ++skillsTrained_;
        }
      }
      if (!trained) break;
    }
    Shot(map_, "skills-" + std::to_string(hero));
    if (Shown(HeroRoom::HeroScene::kName, "Panels/Tabs/TabInfo")) Tap(HeroRoom::HeroScene::kName, "Panels/Tabs/TabInfo", 0.3);
  }

  // ---- into a battle ----
  ButtonMapUI* Node(int map) { return WorldMapController::Instance ? WorldMapController::Instance->Node(map) : nullptr; }
  // Drags the map (below the nodes' road) until the node is well inside the view, then taps it.
  void OpenNode(int map) {
    where_ = where_.substr(0, where_.find(',')) + ", its node";
    ButtonMapUI* node = Node(map);
    Expect(node != nullptr, "the world map has no node for it");
    if (!node->gameObject().activeInHierarchy()) {
      const std::string theme = "Bottom/Themes/ButtonTheme_" + std::to_string(map / WorldMapController::kNodesPerTheme);
      if (Shown(WorldMapController::kName, theme)) Tap(WorldMapController::kName, theme, 0.8);
    }
    Expect(node->gameObject().activeInHierarchy(), "its node is not shown (not yet open?)");
    // The map may still be gliding to where it centres: drag, settle and tap again until the selection opens.
    for (int attempt = 0; attempt < 4; ++attempt) {
      for (int drag = 0; drag < 16; ++drag) {
        const float x = node->GetComponent<engine::RectTransform>()->worldCenter().x;
        if (x > 260 && x < 1020) break;
        // A short slow drag toward the centre (a fast one glides past it).
        const float by = std::clamp(640.0f - x, -300.0f, 300.0f) * 0.5f;
        e_.Service<engine::InputSystem>().Drag({640 - by / 2, 150}, {640 + by / 2, 150}, 30);
        Run(1.0);
      }
      Run(0.5);
      if (o_.trace) {
        const engine::Vec2 at = node->GetComponent<engine::RectTransform>()->worldCenter();
        std::printf("  node %d at (%.0f, %.0f)\n", map, at.x, at.y);
      }
      TapObject(node->gameObject(), 0.3);
      if (RunUntil([this] { return Stack().IsSceneActive(SelectHeroScene::kName) && !Stack().IsBusy(); }, 3)) break;
      AnswerPopups();
    }
    Expect(Stack().IsSceneActive(SelectHeroScene::kName), "the selection did not open from its node");
    Run(0.3);
    while (AnswerGuide()) {  // the first selection's hint
    }
  }
  SelectHeroScene& Selection() {
    Expect(SelectHeroScene::Instance != nullptr, "no selection screen");
    return *SelectHeroScene::Instance;
  }
  std::vector<int> SlotHeroes() {
    std::vector<int> heroes;
    for (auto& slot : Selection().listChoiceGo)
      if (slot && !slot->IsFree() && slot->btnHero) heroes.push_back(slot->btnHero->id);
    return heroes;
  }
  void TapSelectionHero(int hero) {
    SelectHeroScene& s = Selection();
    for (size_t i = 0; i < s.mapBtnHero.size(); ++i) {
      ButtonHeroUI* button = s.mapBtnHero[i].Get();
      if (!button || button->id != hero) continue;
      // Its column into the grid's view first.
      s.scrollView->ScrollRect()->SetHorizontalNormalizedPosition(i >= 4 ? 1.0f : 0.0f);
      Run(0.1);
      TapObject(button->gameObject());
      return;
    }
  }
  // The slots emptied, then filled with `heroes` in order (a full row refuses more).
  void ChooseHeroes(const std::vector<int>& heroes) {
    where_ = where_.substr(0, where_.find(',')) + ", the selection";
    for (int round = 0; round < 4 && !SlotHeroes().empty(); ++round)
      for (auto& slot : Selection().listChoiceGo)
        if (slot && !slot->IsFree()) TapObject(slot->gameObject());
    Expect(SlotHeroes().empty(), "the hero slots do not empty");
    for (int hero : heroes) {
      const size_t before = SlotHeroes().size();
      if (before >= Selection().listChoiceGo.size()) break;
      TapSelectionHero(hero);
      AnswerPopups();
      if (SlotHeroes().size() == before) std::printf("  hero %d did not take a slot\n", hero);
    }
  }
  void ChooseDifficulty(Difficulty d) {
    auto& modes = Selection().listMode;
    const size_t index = static_cast<size_t>(d);
    Expect(index < modes.size() && modes[index], "no difficulty button");
    TapObject(modes[index]->gameObject(), 0.3);
    AnswerPopups();
  }
  // Taps Play and waits for the battle to be set up and its loading bar gone.
  void StartBattle() {
    where_ = where_.substr(0, where_.find(',')) + ", Play";
    Shot(map_, "selection");
    SeedFor(map_);
    Tap(SelectHeroScene::kName, "Panel/ButtonPlay", 0.3);
    WaitForBattle();
  }
  // The battle's set-up draws random numbers too (spawn spots, first
  // timers): seeded before the tap that starts it, the same map plays the
  // same battle on every run.
  void SeedFor(int map) { RandomUtils::Seed(2029 + 1000ull * o_.seed + static_cast<unsigned>(std::max(map, 0))); }
  void WaitForBattle() {
    Expect(RunUntil([] { return Battle() && (Battle()->IsSetUp() || !Battle()->refusedReason.empty()); }, 30),
           "the battle never set up");
    Expect(Battle()->refusedReason.empty(), "the battle refused to start: " + Battle()->refusedReason);
    RunUntil([this] { return !Stack().IsShowLoading(); }, 5);
    Run(0.2);
  }

  // ---- the battle ----
  // Change the watchdog sees: waves, lives, enemies and their health, gold.
  static std::string Progress() {
    const Gameplay::GameData& d = Gameplay::GameData::Instance();
    const int alive = Battle() ? Battle()->activeEnemy : 0;
    return std::to_string(d.CurrentWave()) + "/" + std::to_string(d.CurrentHealth()) + "/" + std::to_string(alive) + "/" +
           std::to_string(static_cast<long long>(BattleBot::HealthAlive())) + "/" + std::to_string(d.Gold());
  }
  // The boss map's two cut scenes, once each: the boss come down, and its farewell.
  void ShotBossScenes() {
    auto* map = Map::MapController::Instance;
    auto* boss = map ? map->gameObject().GetComponent<MapScripts::MapEvent9>() : nullptr;
    if (!boss || !boss->appeared || e_.time().timeScale() != 0) return;
    BaseEnemy* walker = boss->enemy.Get();
    const int scene = walker && walker->isDead ? 2 : 1;
    if (bossShots_ >= scene) return;
    bossShots_ = scene;
    Shot(map_, scene == 1 ? "boss" : "boss-farewell");
  }
  Outcome PlayBattle(int map, const BattlePlan& plan) {
    bossShots_ = 0;
    where_ = where_.substr(0, where_.find(',')) + ", the battle";
    bool ended = false;
    int won = -1;
    BattleBot bot(e_, map, plan);
    Delegate<bool> onEnd(&bot, MethodId::Named("campaign end"), [&](bool victory) {
      ended = true;
      won = victory ? 1 : 0;
    });
    EventManager::FinishGame.Add(onEnd);
    SeedFor(map);
    // The guided start (a lesson) comes before the player's own plan.
    for (int i = 0; i < 600 && !ended && (Guided() || Stack().IsSceneActive("BlockPanelScene")); ++i)
      if (!AnswerGuide()) Run(0.2);
    bot.Begin();
    std::string last = Progress();
    int still = 0;
    // The result popup may open before the end is announced: no more taps then.
    auto over = [&] { return ended || Stack().IsSceneActive("RewardPopupScene"); };
    bot.SetHalt(over);
    for (int second = 0; !over(); ++second) {
      if (AnswerGuide() || AnswerPopup()) continue;
      if (bot.seconds() == 150) Shot(map_, "battle");
      ShotBossScenes();
      bot.Second();
      Run(1.0);
      const std::string now = Progress();
      still = now == last ? still + 1 : 0;
      last = now;
      if (still >= kStallSeconds || bot.seconds() >= kBattleSeconds) {
        EventManager::FinishGame.Remove(onEnd);
        Expect(false, "the battle neither ended nor changed for " + std::to_string(still) + " s of battle time at wave " +
                          std::to_string(Gameplay::GameData::Instance().CurrentWave()));
      }
    }
    RunUntil([&] { return ended; }, 10);
    EventManager::FinishGame.Remove(onEnd);
    Expect(ended, "the result showed but the battle's end was never announced");
    return bot.Finish(won);
  }
  // The result popup's continue (or quit, after a defeat), back to the world map.
  void LeaveResult(bool won) {
    where_ = where_.substr(0, where_.find(',')) + ", the result";
    for (int i = 0; i < 40 && !Stack().IsSceneActive("RewardPopupScene"); ++i)
      if (!AnswerGuide() && !AnswerPopup()) Run(0.5);
    if (!Stack().IsSceneActive("RewardPopupScene")) {
      const Gameplay::GameData& d = Gameplay::GameData::Instance();
      Expect(false, std::string("no result popup after ") + (won ? "a victory" : "a defeat") + " at wave " +
                        std::to_string(d.CurrentWave()) + " with " + std::to_string(d.CurrentHealth()) + " lives and " +
                        std::to_string(Battle() ? Battle()->activeEnemy : -1) + " enemies alive");
    }
    Run(3);  // the result's animation
    while (AnswerGuide()) {
    }
    Shot(map_, "result");
    Tap("RewardPopupScene", won ? "ButtonContinue" : "ButtonQuit", 0.5);
    SettleWorldMap();
  }

  // One map from the world map: research and hero room (unless `bare`), node, selection, battle, result.
  MapResult PlayMap(int map, Difficulty d, bool bare) {
    where_ = "map " + std::to_string(map) + " (" + Name(d) + ")";
    map_ = map;
    const int popupsBefore = popups_;
    if (!BattleUp()) {
      if (!bare) {
        Quests();
        Research();
        HeroRoom();
      }
      OpenNode(map);
      ChooseDifficulty(d);
      ChooseHeroes(bare ? std::vector<int>{} : OwnedHeroes());
      StartBattle();
    }
    BattlePlan plan = strategy_.For(map);
    plan.defend = !bare;
    plan.trace = o_.trace;
    MapResult r;
    r.outcome = PlayBattle(map, plan);
    LeaveResult(r.outcome.won == 1);
    const Data::MapItem* item = Info().GetMap(map);
    r.stars = item ? item->Star : 0;
    r.popups = popups_ - popupsBefore;
    return r;
  }

  void PrintLine(const char* pass, Difficulty d, const MapResult& r) {
    const Outcome& o = r.outcome;
    std::string heroes;
    for (int h = 0; h < kHeroCount; ++h)
      if (Owned(h))
        heroes += (heroes.empty() ? "" : " ") + std::to_string(h) + ":" + std::to_string(Info().GetHeroItem(h)->Level);
    std::string research;
    for (int line = 0; line < 5; ++line) research += std::to_string(ResearchLevel(line));
    const Data::Money& money = Data::BaseUser::Instance().MoneyData();
    std::printf(
        "%s map %d %s: %s, lives %d of %d, last wave %d of %d with %.0f %% of its health alive, stars %d, gold left "
        "%d, %d towers, %d hero deaths, %d casts, %d power-ups, %d s of battle | profile: %d stars, research %s, heroes %s, gems %.0f\n",
        pass, o.map, Name(d), o.won == 1 ? "won" : o.won == 0 ? "lost" : "unfinished", o.lives, o.totalLives, o.wave,
        o.waves, 100.0 * o.waveAlive, r.stars, o.gold, o.towers, o.heroDeaths, o.casts, o.powerUps, o.seconds, TotalStars(),
        research.c_str(), heroes.c_str(), money.Gem());
    std::fflush(stdout);
  }
  int TotalStars() {
    int stars = 0;
    for (const Data::MapItem& m : Info().Maps) stars += m.Star;
    return stars;
  }

  engine::Engine& e_;
  std::function<void()> frame_;
  const CampaignOptions& o_;
  Strategy strategy_;
  std::vector<int> allowed_;  // with hero sets: only these
  std::string where_ = "the start";
  int popups_ = 0, guides_ = 0, unlocked_ = 0, questsClaimed_ = 0, researchBought_ = 0, levelsBought_ = 0, skillsTrained_ = 0;
  std::vector<Tutorial::TutorialOverlay*> overlays_;
  std::vector<engine::Button*> buttons_;
  std::vector<RollupItemUI*> gifts_;
  std::unique_ptr<engine::Window> window_;
  int shotIndex_ = 0;
  int bossShots_ = 0;  // the boss map's cut scenes shot this battle
  int map_ = -1;          // the map under way, -1 before the first
  bool shooting_ = true;  // pictures in the first pass only
};

int Driver::Run() {
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  if (std::getenv("TD_CAMPAIGN_LOG")) e_.log().SetEcho(true);  // the game's log beside the lines
  try {
    where_ = "the start, the main menu";
    OpenShotWindow();
    Expect(RunUntil([this] { return PlayShown(); }, 60), "the play button never showed");
    if (!o_.heroes.empty()) {
      for (int hero : o_.heroes)
        if (Data::HeroItem* h = Info().GetHeroItem(hero)) h->Unlock = 1;
      Info().SaveData();
      allowed_ = o_.heroes;
    }
    for (int i = 0; i < 10 && (AnswerPopup() || Stack().IsBusy()); ++i) Run(0.5);
    Expect(Stack().StackPopUp().empty(), "the menu's popups do not close");
    Run(0.5);
    Shot(-1, "menu");
    SeedFor(0);  // Play may lead a new player straight into the first battle
    Tap("MainMenu", "ReadyGo", 0.5);
    Expect(RunUntil([this] { return WorldMapShown() || BattleUp(); }, 30), "Play led nowhere");
    map_ = 0;
    if (BattleUp()) WaitForBattle();  // a new player goes straight into the first battle
    else SettleWorldMap();
    for (int map = o_.firstMap; map <= o_.lastMap; ++map) {
      const MapResult r = PlayMap(map, Difficulty::Normal, false);
      PrintLine("campaign", Difficulty::Normal, r);
      if (r.outcome.won != 1) {
        ok = false;
        break;
      }
    }
    shooting_ = false;
    if (ok && o_.noDefence)
      for (int map = o_.firstMap; map <= o_.lastMap; ++map) {
        const MapResult r = PlayMap(map, Difficulty::Normal, true);
        PrintLine("no defence", Difficulty::Normal, r);
        if (r.outcome.won != 0) ok = false;
      }
    if (ok && o_.hard)
      for (Difficulty d : {Difficulty::Nightmare, Difficulty::Hell})
        for (int map = 0; map <= std::min(4, o_.lastMap); ++map) PrintLine("hard", d, PlayMap(map, d, false));
  } catch (const StepFailed& failure) {
    std::printf("playthrough: FAILED at %s\n", failure.what());
    ok = false;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "playthrough: %s in %.1f s (%d research steps, %d hero levels bought, %d skill points trained, %d guide steps, "
      "%d popups answered, %d heroes bought, %d quest rewards)\n",
      ok ? "every outcome as it should be" : "NOT every outcome as it should be", wall, researchBought_, levelsBought_,
      skillsTrained_, guides_, popups_, unlocked_, questsClaimed_);
  return ok ? 0 : 1;
}

std::vector<int> ReadList(const char* text) {
  std::vector<int> out;
  for (const char* s = text; *s;) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s) break;
    out.push_back(static_cast<int>(v));
    s = *end == ',' ? end + 1 : end;
  }
  return out;
}

}  // namespace

CampaignOptions ReadCampaignOptions(int argc, char** argv, int first, const std::filesystem::path& dataRoot,
                                    std::string& error) {
  CampaignOptions o;
  o.strategy = dataRoot / "playthrough" / "campaign.json";
  for (int i = first; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--first-map") == 0 && more) {
      o.firstMap = std::clamp(std::atoi(argv[++i]), 0, 24);
    } else if (std::strcmp(argv[i], "--last-map") == 0 && more) {
      o.lastMap = std::clamp(std::atoi(argv[++i]), 0, 24);
    } else if (std::strcmp(argv[i], "--no-defence-pass") == 0 && more) {
      o.noDefence = std::atoi(argv[++i]) != 0;
    } else if (std::strcmp(argv[i], "--hard") == 0) {
      o.hard = true;
    } else if (std::strcmp(argv[i], "--heroes") == 0 && more) {
      o.heroes = ReadList(argv[++i]);
    } else if (std::strcmp(argv[i], "--strategy") == 0 && more) {
      o.strategy = argv[++i];
    } else if (std::strcmp(argv[i], "--shots") == 0 && more) {
      o.shots = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && more) {
      o.seed = static_cast<unsigned>(std::max(0, std::atoi(argv[++i])));
    } else if (std::strcmp(argv[i], "--trace") == 0) {
      o.trace = true;
    } else {
      error += std::string(error.empty() ? "" : ", ") + "unknown campaign option " + argv[i];
    }
  }
  if (o.firstMap > o.lastMap) error += std::string(error.empty() ? "" : ", ") + "--first-map is past --last-map";
  return o;
}

int RunCampaign(engine::Engine& engine, const std::function<void()>& frame, const CampaignOptions& options) {
  std::string error;
  std::optional<Strategy> strategy = Strategy::Load(options.strategy, error);
  if (!strategy) {
    std::printf("playthrough: the strategy is unreadable: %s\n", error.c_str());
    return 1;
  }
  Driver driver(engine, frame, options, std::move(*strategy));
  return driver.Run();
}

}  // namespace Playthrough
