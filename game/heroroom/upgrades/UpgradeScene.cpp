/*
 * Runs the research screen and builds all of its parts in code. The selected tab decides which
 * panel gets the taps, which stars are counted and which star picture is drawn. An upgrade or
 * reset goes from the button to the scene, from there to the panel inside one profile claim, and
 * after the save back to the panel for a redraw. The scene counts these changes during a visit,
 * and leaving the screen uses the count to decide whether the research must be applied again.
 * Handles to the parts are tested before use, so a part that is not there is skipped.
 */
#include "game/heroroom/upgrades/UpgradeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/upgrades/UpgradeItemUI.h"
#include "game/heroroom/upgrades/UpgradePanels.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"
#include "game/towers/upgrades/UpgradeManager.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;

// Handles to game objects come here through Get(); the template below is for components and
// reaches their object through gameObject(). Both ignore a null part.
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

template <class T>
void Show(const engine::Handle<T>& part, bool on) {
  if (T* p = part.Get()) p->gameObject().SetActive(on);
}

}  // namespace

// Removing first keeps one entry however often this runs. Awake subscribes, and OnEnable does so
// again after a restore; with two entries the handler would run twice for one event.
void UpgradeScene::Subscribe() {
  EventManager::OnRestoreData.Remove(this, &UpgradeScene::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &UpgradeScene::HandleOnRestoreData);
}

void UpgradeScene::Awake() { Subscribe(); }

// The event is static and outlives the screen, so an entry left behind would call into a destroyed
// scene.
void UpgradeScene::OnDestroy() { EventManager::OnRestoreData.Remove(this, &UpgradeScene::HandleOnRestoreData); }

// Any tab other than 0 means the power-ups. The result is null until RegisterScene has set the
// panels, so callers test it.
UpgradePanel* UpgradeScene::SelectedPanel() const {
  if (selectedTab != 0) return upgradePowerUpPanel.Get();
  return upgradeTowerPanel.Get();
}

// Starts a new visit: the count of changes begins at 0 and the panel is drawn from the present
// profile. While the screen is still being built there is no panel to draw; SelectTab at the end
// of RegisterScene does that first draw.
void UpgradeScene::OnEnable() {
  enabled_ = true;
  if (isRefreshData) {
    isRefreshData = false;
    Subscribe();
  }
  countClick = 0;
  if (UpgradePanel* panel = SelectedPanel()) panel->SetData();
}

// Selecting the present tab again sets the icons, tab colours and panel anew, and keeps the tab
// last used.
void UpgradeScene::OnShow() { SelectTab(selectedTab); }

void UpgradeScene::OnDisable() {
  // Work is done once per enable: a second disable without an enable between them stops here.
  if (!enabled_) return;
  enabled_ = false;
  // Runs on each leave, even without a purchase, and so stands before the test of the count.
  Data::BaseData::Instance().UpdateCacheHero(-1);
  if (countClick <= 0) return;
  // Several changes lead to one apply: two upgrades and a reset make the count 3, and ApplyUpgrade
  // still runs once.
  countClick = 0;
  if (UpgradeManager* manager = UpgradeManager::Instance) {
    manager->CanReadTowerData = true;
    manager->ApplyUpgrade();
  } else {
    Log::Warning("[Upgrade] no upgrade manager; the research reaches the next battle when one is made");
  }
}

void UpgradeScene::SelectTab(int tab) {
  // Set before anything else, because SelectedPanel and UpdateShowStar read it.
  selectedTab = tab;
  const char* star = tab == 0 ? silverStar : goldenStar;
  // Both the total and the price of the chosen level are in the tab's own stars, so the two icons
  // change together.
  for (const auto& icon : {totalStarIcon, upgradeStarIcon})
    if (engine::Image* image = icon.Get()) image->SetSpritePath(star);
  Show(upgradeTowerPanel, tab == 0);
  Show(upgradePowerUpPanel, tab != 0);
  if (engine::GameObject* t = towerTab.Get())
    t->GetComponent<engine::Image>()->SetColor(tab == 0 ? Widgets::kBlue : engine::Color{0.2f, 0.22f, 0.3f, 1});
  if (engine::GameObject* t = powerTab.Get())
    t->GetComponent<engine::Image>()->SetColor(tab != 0 ? Widgets::kBlue : engine::Color{0.2f, 0.22f, 0.3f, 1});
  // Drawn last, when the right panel is active and selectedTab already names it.
  if (UpgradePanel* panel = SelectedPanel()) panel->SetData();
}

void UpgradeScene::UpdateShowStar() {
  const Data::Money& money = BaseUser::Instance().MoneyData();
  const int left = selectedTab == 0 ? money.StarUpgrade() : money.NightmareStarUpgrade();
  const int earned = selectedTab == 0 ? money.Star() : money.NightmareStar();
  // With 12 stars earned and 7 still to spend the label reads "7 / 12".
  if (engine::Text* label = totalStarLb.Get()) label->SetText(std::to_string(left) + " / " + std::to_string(earned));
  if (engine::Text* label = starSourceLb.Get())
    label->SetText(LocalizeUtils::GetText(selectedTab == 0 ? "upgrade/stars_normal" : "upgrade/stars_nightmare"));
}

// The counterpart of ShowUnlock. Each sets all five parts, so either can follow the other in any
// order. The star and crystal panels lie at the same place and must not be shown together.
void UpgradeScene::HideUnlock() {
  Show(btnUnlock, false);
  Show(btnUpgrade, true);
  Show(btnReset, true);
  Show(crystalPanel.Get(), false);
  Show(starPanel.Get(), true);
}

// Draws the price as given, without a test; a caller has to make sure there is one, since
// UnlockPrice gives -1 for none. The crystals owned are read at this call, so the label changes
// only when it is called again.
void UpgradeScene::ShowUnlock(int price) {
  Show(btnUpgrade, false);
  Show(btnReset, false);
  Show(btnUnlock, true);
  if (engine::Text* label = unlockPriceLb.Get()) label->SetText(std::to_string(price));
  Show(starPanel.Get(), false);
  Show(crystalPanel.Get(), true);
  if (engine::Text* label = crystalLb.Get()) label->SetText(Widgets::Number(BaseUser::Instance().MoneyData().Crystal()));
}

void UpgradeScene::OnCLickBtnUpgrade() {
  UpgradePanel* panel = SelectedPanel();
  if (!panel) return;
  // The stars spent and the level bought in one write.
  bool bought = false;
  // The body sets bought by reference and the lines below read it. If the panel refuses the
  // purchase, bought stays false and nothing is saved, redrawn or counted.
  ProfileClaim::Run("research upgrade", [&](ProfileClaim&) {
    bought = panel->OnClickUpgrade();
    if (!bought) return;
    BaseUser::Instance().InfoData().SaveData();
    BaseUser::Instance().MoneyData().SaveData();
  });
  if (!bought) return;
  panel->SetData();
  ++countClick;
}

void UpgradeScene::OnClickBtnReset() {
  UpgradePanel* panel = SelectedPanel();
  // With no level bought there is nothing to give back, so the profile is not written and the
  // count does not rise.
  if (!panel || !panel->IsUpgradeAtLeastOne()) return;
  ProfileClaim::Run("research reset", [&](ProfileClaim&) {
    panel->OnClickReset();
    // Refreshed after the lines are cleared and before the save: the refresh then sees the reset
    // levels, and what is saved is the refreshed money.
    BaseUser::Instance().MoneyData().RefreshData();
    BaseUser::Instance().InfoData().SaveData();
    BaseUser::Instance().MoneyData().SaveData();
  });
  panel->SetData();
  ++countClick;
}

namespace {

// One tab's 25 cells, five lines of five levels; line pictures from the art manifest.
template <class Panel>
Panel& BuildPanel(engine::Engine& e, engine::GameObject& parent, const char* name, UpgradeScene& scene, bool power) {
  engine::GameObject& area = PW::Part(e, name, parent, {0, 0}, {620, 560});
  auto& panel = area.AddComponent<Panel>();
  panel.upgradeScene = &scene;
  for (int c = 0; c < UpgradePanel::kLines; ++c) {
    // Lines run from top to bottom at y 220, 110, 0, -110 and -220.
    const float y = 220 - 110.0f * static_cast<float>(c);
    PW::Label(e, "LineName", area, {-252, y}, {100, 90},
              LocalizeUtils::GetText((power ? "upgrade/power_line_" : "upgrade/tower_line_") + std::to_string(c)), 20);
    for (int i = 0; i < UpgradePanel::kLevels; ++i) {
      const std::string picture = power ? "Shop/power_up_" + std::to_string(c)
                                        : "TowerIcons/tower_" + std::to_string(c) + "_" + std::to_string(i);
      UpgradeItemUI& cell = UpgradeItemUI::Build(e, area, {-160 + 100.0f * static_cast<float>(i), y}, picture,
                                                 power ? UpgradeScene::goldenStar : UpgradeScene::silverStar);
      cell.gameObject().SetName("Level" + std::to_string(c) + "_" + std::to_string(i));
      panel.cells.emplace_back(&cell);
    }
  }
  return panel;
}

}  // namespace

void UpgradeScene::RegisterScene(engine::Engine& engine) {
  // Stops the build if the name in the constants and the one registered here drift apart.
  static_assert(SceneNameConstants::UPGRADE == std::string_view(kName));
  // A second call changes nothing. The function given below is only stored here and builds the
  // screen when the scene is made.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = Widgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<UpgradeScene>();
    // The button handlers hold this handle and test it on each tap, in place of a bare reference
    // to the scene.
    engine::Handle<UpgradeScene> self(&scene);
    scene.toggleGroup = &root.AddComponent<engine::ToggleGroup>();

    UiBuild::AddButton(e, root, "ButtonBack", {-590, 322}, {80, 50}, UiBuild::ButtonRole::Exit, "<", nullptr, 34);
    engine::Text& title = PW::Label(e, "Title", root, {0, 322}, {500, 56}, LocalizeUtils::GetText("upgrade/title"), 40);
    title.SetColor(Widgets::kGold);

    // The tabs and the star count.
    const struct {
      const char* name;
      const char* key;
      int tab;
    } tabs[] = {{"TabTower", "upgrade/tab_tower", 0}, {"TabPowerUp", "upgrade/tab_power", 1}};
    for (const auto& t : tabs) {
      // The centres are x -420 and -190. At 220 wide the second tab ends at -80, 10 short of the
      // star panel's left edge at -70.
      engine::Button& button = PW::TextButton(e, t.name, root, {-420 + 230.0f * static_cast<float>(t.tab), 264}, {220, 54},
                                              LocalizeUtils::GetText(t.key), Widgets::kBlue, [self, tab = t.tab] {
                                                // The tab number is copied, since the tabs array is
                                                // gone once the building function returns.
                                                if (self) self->SelectTab(tab);
                                              });
      (t.tab == 0 ? scene.towerTab : scene.powerTab) = &button.gameObject();
    }
    // Right of the tabs, clear of the power-ups tab.
    engine::GameObject& stars = PW::Panel(e, "Stars", root, {30, 264}, {200, 54}, {0, 0, 0, 0.5f});
    scene.totalStarIcon = &Widgets::Picture(e, "Star", stars, {-70, 0}, {40, 40}, silverStar);
    scene.totalStarLb = &PW::Label(e, std::string("Count"), stars, {20, 0}, {140, 50}, 28);
    // Which victories the count is of: the power-ups' "0 / 0" beside three normal stars won reads as lost stars.
    scene.starSourceLb = &PW::Label(e, std::string("StarSource"), root, {320, 264}, {360, 54}, 20);

    engine::GameObject& board = PW::Panel(e, "Board", root, {-290, -55}, {620, 570}, Widgets::kPanel);
    scene.upgradeTowerPanel = &BuildPanel<UpgradeTowerPanel>(e, board, "Towers", scene, false);
    auto& power = BuildPanel<UpgradePowerUpPanel>(e, board, "PowerUps", scene, true);
    for (int c = 0; c < UpgradePanel::kLines; ++c) {
      engine::GameObject& lock = PW::Panel(e, ("Lock" + std::to_string(c)).c_str(), power.gameObject(),
                                           {40, 220 - 110.0f * static_cast<float>(c)}, {500, 100}, {0, 0, 0, 0.35f});
      // Taps pass through the shade to the cells beneath, so a locked line can still be chosen and
      // its unlock offered.
      lock.GetComponent<engine::Image>()->SetRaycastTarget(false);
      Widgets::Picture(e, "Lock", lock, {225, 30}, {34, 34}, "UI/Battle/tower_lock");
      // Added in line order, so the index in lockPowerUp is the line.
      power.lockPowerUp.emplace_back(&lock);
    }
    scene.upgradePowerUpPanel = &power;

    // The chosen level's details and the buttons.
    engine::GameObject& details = PW::Panel(e, "Details", root, {330, -50}, {560, 580}, Widgets::kPanel);
    scene.upgradeIcon = &Widgets::Picture(e, "Picture", details, {0, 180}, {170, 170}, PathUtils::GuideUnknown());
    engine::Text& name = PW::Label(e, std::string("Name"), details, {0, 60}, {520, 50}, 32);
    name.SetColor(Widgets::kGold);
    scene.upgradeNameLb = &name;
    engine::Text& detail = PW::Label(e, std::string("Description"), details, {0, -40}, {500, 140}, 22);
    scene.upgradeDetailLb = &detail;

    engine::GameObject& starPanel = PW::Panel(e, "StarPanel", details, {0, -140}, {200, 50}, {0, 0, 0, 0.5f});
    scene.upgradeStarIcon = &Widgets::Picture(e, "Star", starPanel, {-50, 0}, {40, 40}, silverStar);
    scene.upgradeStarLb = &PW::Label(e, std::string("Cost"), starPanel, {30, 0}, {100, 50}, 28);
    scene.starPanel = &starPanel;
    engine::GameObject& crystalPanel = PW::Panel(e, "CrystalPanel", details, {0, -140}, {320, 50}, {0, 0, 0, 0.5f});
    PW::Label(e, "Caption", crystalPanel, {-50, 0}, {200, 50}, LocalizeUtils::GetText("upgrade/crystal_have"), 22);
    Widgets::Picture(e, "Crystal", crystalPanel, {66, 0}, {52, 52}, PathUtils::CrystalIcon());
    scene.crystalLb = &PW::Label(e, std::string("Count"), crystalPanel, {120, 0}, {80, 50}, 26);
    scene.crystalPanel = &crystalPanel;
    crystalPanel.SetActive(false);

    scene.btnUpgrade = &Widgets::Button(e, "ButtonUpgrade", details, {-130, -230}, {230, 70},
                                        LocalizeUtils::GetText("upgrade/button_upgrade"), Widgets::kGreen, [self] {
                                          if (self) self->OnCLickBtnUpgrade();
                                        });
    scene.btnReset = &Widgets::Button(e, "ButtonReset", details, {130, -230}, {230, 70},
                                      LocalizeUtils::GetText("upgrade/button_reset"), Widgets::kBlue, [self] {
                                        if (self) self->OnClickBtnReset();
                                      });
    // Goes straight to the power-up panel, the one with locks. This handler itself neither saves
    // nor raises countClick.
    engine::Button& unlock = Widgets::Button(e, "ButtonUnlock", details, {0, -230}, {300, 70},
                                             LocalizeUtils::GetText("worldmap/unlock"), Widgets::kGold, [self] {
                                               if (self)
                                                 if (UpgradePowerUpPanel* p = self->upgradePowerUpPanel.Get()) p->OnClickUnlock();
                                             });
    // Moved left to make room for the crystal and the price. The search comes before the price
    // label is added, so it cannot pick that text instead of the caption.
    if (engine::Text* caption = unlock.gameObject().GetComponentInChildren<engine::Text>(true))
      caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-60, 0});
    Widgets::Picture(e, "Crystal", unlock.gameObject(), {50, 0}, {52, 52}, PathUtils::CrystalIcon());
    scene.unlockPriceLb = &PW::Label(e, std::string("Price"), unlock.gameObject(), {105, 0}, {80, 60}, 28);
    scene.btnUnlock = &unlock;
    unlock.gameObject().SetActive(false);
    // Must stay last: it draws through the handles set above.
    scene.SelectTab(0);
  });
}

}  // namespace HeroRoom
