/*
 * Plays a battle by taps and collects the sprite paths and white boxes found on the way. Gather
 * prepares the profile, the art sources and the map, then runs the stages one after another. Each
 * stage taps, and Step notes a state that did not come about and takes a Snap, which walks the
 * live objects into out_. A missed step fails nothing here: it is returned in the result for the
 * caller to judge. The stages share the running battle, so their order matters.
 */
#include "BattleScreenSprites.h"

#include <string>
#include <vector>

#include "app/wiring/HeroTaps.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/ArtManifest.h"
#include "engine/window/Window.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/ui/PausePopupScene.h"
#include "game/battle/ui/RewardPopupScene.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/config/units/SkillTables.h"
#include "game/foundation/PathUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "support/battle/FakePopupStack.h"

namespace {

// The game's wiring as a player meets it, driven from outside a test of its own.
class Probe final : public HeroTaps {
 public:
  // The gtest base leaves TestBody pure virtual, so this empty body is what lets Probe be created
  // as an ordinary object and driven through Gather.
  void TestBody() override {}

  BattleScreenSprites Gather() {
    // Pictures load as in the window: through the shipped manifest, a placeholder for a path it lacks.
    engine::ArtManifest art(TD_DATA_DIR, engine().log());
    engine::InstallArtSources(engine(), art);
    // Runs on both ways out of Gather, the early return included. It is declared after art and so
    // destroyed before it, which means the sources are cleared while the manifest still exists.
    // The session hook is static and would outlive this call, so it is reset as well.
    struct Uninstall {
      engine::Engine& e;
      ~Uninstall() {
        engine::ClearArtSources(e);
        Gameplay::ScreenHooks::session = nullptr;
      }
    } uninstall{engine()};
    for (int id : {0, 2}) OwnHero(id, 10, 3, 3);
    // The player's session, with power-ups in stock for the bag.
    Gameplay::PlayerBattleSession session;
    Gameplay::ScreenHooks::session = &session;
    for (int id = 0; id < 5; ++id) {
      Data::PowerItem item;
      item.Id = id;
      item.Quantity = 3;
      BaseUser::Instance().InfoData().Items.push_back(item);
    }
    LoadCampaignWithHeroes(0, {0, 2});
    battle_fakes::FakePopupStack popups(engine());
    popups_ = &popups;
    // The stages below use the battle's singletons, several without a null check, so a battle that
    // failed to start ends the walk here with one missed entry.
    if (!Gameplay::GameController::Instance || !Gameplay::GameController::Instance->IsSetUp()) {
      out_.missed.push_back("the battle of map 0");
      return out_;
    }
    // Pays for what TowerMenus buys: a tower, two upgrades, a branch and a second tower.
    Gameplay::GameData::Instance().SetGold(50000);
    // The untouched HUD is recorded first. TowerMenus and Aiming need map 0 and so come before
    // Waves, which loads map 5; Popups then ends that battle and loads map 0 again for the defeat.
    Snap();
    TowerMenus();
    Aiming();
    Waves();
    Popups();
    Named();
    popups_ = nullptr;
    return out_;
  }

 private:
  // A path counts even on an inactive object, since it may show later. An image with neither path
  // nor sprite counts as a white box only if it is active, isn't a Filled image at 0 and is nearly
  // white and visible: (1, 1, 1, 1) is reported, while a tinted (0.9, 1, 1, 1) or an alpha of 0.05
  // is not.
  void Walk(engine::GameObject& object) {
    if (auto* image = object.GetComponent<engine::Image>()) {
      const std::string& path = image->spritePath();
      const engine::SpriteRef sprite = path.empty() ? image->sprite() : nullptr;  // set as a loaded picture
      if (!path.empty()) {
        out_.paths.insert(path);
      } else if (sprite && !sprite->path.empty()) {
        out_.paths.insert(sprite->path);
      } else if (object.activeInHierarchy() && !sprite &&
                 !(image->type() == engine::ImageType::Filled && image->fillAmount() <= 0)) {
        const engine::Color c = image->color();
        if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f && c.a > 0.05f) out_.whiteBoxes.push_back(Name(object));
      }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Walk(object.child(i));
  }
  static std::string Name(engine::GameObject& object) {
    std::string name = object.name();
    for (engine::GameObject* p = object.parent(); p; p = p->parent()) name = p->name() + "/" + name;
    return name;
  }
  // What the HUD, the battle screen, the open popups and the reach circles show now.
  void Snap() {
    if (auto* hud = Gameplay::UIManager::Instance) Walk(hud->gameObject());
    if (auto* screen = Gameplay::GamePlayScene::Instance) Walk(screen->gameObject());
    for (const std::string& popup : popups_->popups)
      if (engine::GameObject* root = engine().scenes().Find(popup)) Walk(*root);
    // The reach circles are sprite renderers outside the UI, so Walk, which reads only Image
    // components, can't find them.
    for (const char* circle : {"RangeSelection", "RangePreview"})
      if (engine::GameObject* o = engine().scenes().Find(circle))
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) out_.paths.insert(r->spritePath());
  }
  // The snapshot is taken even after a miss, and the walk goes on unless the caller returns. The
  // condition is worked out before the call, so it describes the state right after the tap.
  void Step(bool happened, const char* what) {
    if (!happened) out_.missed.push_back(what);
    Snap();
  }
  // A missing menu, a slot past the end and a hidden button all count as not shown, so callers may
  // ask for a slot at any time.
  bool MenuShows(size_t slot) {
    auto* menu = Gameplay::TowerOption::Instance;
    return menu && slot < menu->myButton.size() && menu->myButton[slot]->gameObject().activeInHierarchy();
  }
  void CloseMenu() { Tap({640, 420}); }

  // From an empty point to a tower with skills: build and upgrade previews, confirm steps, a sale's
  // and a rally's buttons.
  void TowerMenus() {
    const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
    if (points.size() < 2) return out_.missed.push_back("two build points");
    Gameplay::TowerPointController& archer = *points[0];
    TapPoint(archer);
    Step(MenuShows(0), "the build menu");
    // Buying takes two taps on the same slot: the first only arms the button and sets isConfirm,
    // the second confirms.
    TapSlot(0);
    Step(Gameplay::TowerOption::Instance->myButton[0]->isConfirm, "the archer's confirm step");
    TapSlot(0);
    // The menu has to be opened again for each level. The Snap between the two taps catches the
    // upgrade's preview, which the second tap ends.
    for (int level = 0; level < 2; ++level) {
      TapPoint(archer);
      Step(MenuShows(4), "an upgrade button");
      TapSlot(4);
      Snap();
      TapSlot(4);
    }
    TapPoint(archer);
    Step(MenuShows(0) && MenuShows(1), "the two branches");
    TapSlot(1);
    Snap();
    TapSlot(1);
    // After the branch is bought, slots 0 and 1 hold skills instead of branches. The skill is
    // tapped once for its preview and then left unconfirmed.
    TapPoint(archer);
    Step(MenuShows(0) && MenuShows(1) && MenuShows(5), "the skills and the sale");
    TapSlot(0);
    Snap();
    CloseMenu();
    Gameplay::TowerPointController& barracks = *points[1];
    TapPoint(barracks);
    TapSlot(1);
    TapSlot(1);
    TapPoint(barracks);
    Step(MenuShows(3), "the rally button");
    TapSlot(3);
    Snap();
    CloseMenu();
  }

  void Aiming() {
    UntilUnlocked();
    engine::GameObject* speed = Gameplay::GamePlayScene::Instance->gameObject().Find("ButtonSpeed");
    if (speed) {
      Tap(speed->GetComponent<engine::RectTransform>()->worldCenter());
      Step(engine().time().timeScale() == 2, "the speed at x2");
      // Back to x1, through x3 in a test build.
      for (int tap = 0; tap < 2 && engine().time().timeScale() != 1; ++tap) {
        Tap(speed->GetComponent<engine::RectTransform>()->worldCenter());
        Snap();
      }
    }
    SelectHero(0);
    Step(Portrait(0) && Portrait(0)->isSelected, "a selected hero");
    // The wait lets hero 0 come to rest before its skill button is tapped.
    Tap({900, 420});
    UntilStill(0, 6);
    UntilUnlocked();
    Gameplay::SkillButton* skill = Portrait(0) ? Portrait(0)->mySkill.Get() : nullptr;
    if (skill) TapButton(skill->btn.Get());
    Step(skill && skill->isSelected, "a skill being aimed");
    if (skill && skill->isSelected) TapButton(skill->btn.Get());  // dropped
    UntilUnlocked();
    Gameplay::InventoryButton* bag = Gameplay::GamePlayScene::Instance->inventory.Get();
    if (!bag) return out_.missed.push_back("the power-up bag");
    TapButton(bag->button.Get());
    Step(bag->itemBar && bag->itemBar->activeSelf(), "the open bag");
    // One stocked slot is enough: the loop stops at the first that holds an item.
    for (const auto& slot : bag->myItemButton) {
      if (!slot || !slot->myItem()) continue;
      TapButton(slot->GetComponent<engine::Button>());
      break;
    }
    Step(bag->isSelected && bag->selectedImage && bag->selectedImage->activeSelf(), "a power-up being aimed");
    TapButton(bag->button.Get());  // cancels
    UntilUnlocked();
  }

  // The preview, then the first wave of a map whose first kinds the player has not met: their notices.
  void Waves() {
    LoadCampaignWithHeroes(5, {0, 2});
    Map::StartWaveButton* button = nullptr;
    // There is no break, so with several active buttons the last one is used.
    for (Map::StartWaveButton* b : Gameplay::StartButtonManager::Instance->btnInUsed)
      if (b->gameObject().activeSelf()) button = b;
    if (!button) return out_.missed.push_back("a start button");
    // The first tap opens the preview and the second, on the same point, starts the wave.
    Tap(button->ScreenPosition());
    Step(Gameplay::UIManager::Instance->waveInfo->gameObject().activeSelf(), "the wave preview");
    Tap(button->ScreenPosition());
    bool noticed = false;
    // Waits up to 20 seconds of game time and stops as soon as the notice exists.
    for (int s = 0; s < 20 && !noticed; ++s) {
      Seconds(1);
      noticed = engine().scenes().Find("NewEnemyItem_0") != nullptr;
    }
    Step(noticed, "a new-enemy notice");
    if (engine::GameObject* notice = engine().scenes().Find("NewEnemyItem_0"))
      TapButton(notice->GetComponent<engine::Button>());
    Step(popups_->IsOpen(NewEnemy::NewEnemyScene::kName), "the new-enemy popup");
    while (!popups_->popups.empty()) popups_->Close();
  }

  void Popups() {
    engine::GameObject* pause = Gameplay::GamePlayScene::Instance->gameObject().Find("ButtonPause");
    if (pause) TapButton(pause->GetComponent<engine::Button>());
    Step(popups_->IsOpen(Gameplay::PausePopupScene::kName), "the pause popup");
    while (!popups_->popups.empty()) popups_->Close();
    // The victory ends the battle left by Waves. The defeat needs a battle that has not ended, so
    // a new one is loaded first.
    for (const bool victory : {true, false}) {
      if (!victory) {
        LoadCampaignWithHeroes(0, {0, 2});
        if (!Gameplay::GameController::Instance) return out_.missed.push_back("a second battle");
      }
      Gameplay::GameController::Instance->UpdateUI(victory);
      // The popup gets up to 12 seconds to open, and the 4 after that always run so that its
      // contents are in place for the Snap.
      for (int s = 0; s < 12 && !popups_->IsOpen(Gameplay::RewardPopupScene::kName); ++s) Seconds(1);
      Seconds(4);  // its stars, counters and buttons
      Step(popups_->IsOpen(Gameplay::RewardPopupScene::kName), victory ? "the victory popup" : "the defeat popup");
      while (!popups_->popups.empty()) popups_->Close();
    }
  }

  // What the same widgets show for the kinds this battle did not meet.
  void Named() {
    if (Gameplay::ITowerPool* pool = Gameplay::BattleHooks::towerPool) {
      for (int kind = 0; kind < 5; ++kind)
        for (int level = 0; level < 4; ++level)
          for (int branch = 0; branch < 2; ++branch) {
            // The loops ask for 5 * 4 * 2 = 40 combinations; those without a tower give null and
            // are skipped, and repeated icons merge in the set.
            const Gameplay::IBattleTower* t = Gameplay::BattleHooks::Tower(pool->Template(kind, level, branch));
            if (!t) continue;
            out_.paths.insert(t->Icon());
            for (int s = 0; s < t->SkillCount(); ++s) out_.paths.insert(t->SkillIcon(s));
          }
    }
    for (int hero = 0; hero < static_cast<int>(HeroType::None); ++hero) {
      out_.paths.insert(PathUtils::HeroIcon(hero));
      out_.paths.insert(PathUtils::HeroSkillIcon(hero, 0));
    }
    // Ids may have gaps, so a missing template skips one id and doesn't end the loop.
    for (int enemy = 0; enemy < 64; ++enemy) {
      if (!engine().templates().Exists(PrefabPathUtils::Enemy(enemy))) continue;
      out_.paths.insert(PathUtils::EnemyMiniIcon(enemy));
      out_.paths.insert(PathUtils::GuideEnemyIcon(enemy));
    }
  }

  // Borrowed from a local of Gather, so it is valid only while the stages run.
  battle_fakes::FakePopupStack* popups_ = nullptr;
  BattleScreenSprites out_;
};

}  // namespace

// A new Probe for each call starts with an empty result, so nothing carries over from an earlier
// gathering.
BattleScreenSprites GatherBattleScreenSprites() {
  Probe probe;
  return probe.Gather();
}
