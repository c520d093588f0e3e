/*
 * Runs the two upgrade tabs, towers and heroes in one and power-ups in the other, on one shared
 * base. UpgradePanel draws the grid, follows the chosen cell and buys the next level, while the
 * derived panels supply the records, the star balance, the descriptions and the unlock state.
 * SetData redraws the cells and then selects the chosen one, whose callback leads to
 * OnClickUpgradeItem and so refreshes the scene's details and buy button. Purchases change the
 * records and stars in the profile sections directly, and the cells follow at the next SetData.
 */
#include "game/heroroom/upgrades/UpgradePanels.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/PowerUpData.h"
#include "game/config/units/ResearchData.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/upgrades/UpgradeItemUI.h"
#include "game/heroroom/upgrades/UpgradeScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

namespace {

// Returns null for a negative line, an absent table or a line past its end, so callers treat a
// line without costs as one that cannot be bought.
std::shared_ptr<LocalData::UpgradeItemData> CostRow(LocalDataType table, int line) {
  Data::BaseData& store = Data::BaseData::Instance();
  if (line < 0 || !store.HasLocalData(table) || line >= store.GetNumberFromMap(table)) return nullptr;
  return store.GetLocalData<LocalData::UpgradeItemData>(table, line);
}

Data::Info& Info() { return BaseUser::Instance().InfoData(); }
Data::Money& Money() { return BaseUser::Instance().MoneyData(); }

std::string Suffix(int line, int level) { return std::to_string(line) + "_" + std::to_string(level); }

}  // namespace

// ---- both tabs ----

int UpgradePanel::BoughtForDrawing(int line) const {
  // A level of -1 is neither above nor equal to any cell index, which makes SetData of the cells
  // draw a locked line all grey. A line without a record counts as 0 bought.
  if (IsLineLocked(line)) return -1;
  const std::vector<Data::Upgrade>& records = Records();
  if (line < 0 || line >= static_cast<int>(records.size())) return 0;
  return std::clamp(records[static_cast<size_t>(line)].Level, 0, kLevels);
}

bool UpgradePanel::IsUpgradeAtLeastOne() const {
  const std::vector<Data::Upgrade>& records = Records();
  return std::any_of(records.begin(), records.end(), [](const Data::Upgrade& r) { return r.Level > 0; });
}

void UpgradePanel::SetData() {
  CheckUnlock();
  UpgradeScene* scene = upgradeScene.Get();
  engine::Handle<UpgradePanel> self(this);
  // Read once for the whole grid, so all cells are judged against the same balance.
  const int spendable = Spendable();
  for (int c = 0; c < kLines; ++c) {
    const auto row = CostRow(CostTable(), c);
    const int bought = BoughtForDrawing(c);
    for (int i = 0; i < kLevels; ++i) {
      const size_t at = static_cast<size_t>(kLevels * c + i);
      UpgradeItemUI* cell = at < cells.size() ? cells[at].Get() : nullptr;
      if (!cell) continue;
      const auto cost = row ? row->GetDataFromIndex(i) : nullptr;
      cell->SetData(c, i, bought, cost.get(), spendable,
                    [self](int line, int level, engine::SpriteRef picture) {
                      if (self) self->OnClickUpgradeItem(line, level, std::move(picture));
                    },
                    scene ? scene->toggleGroup.Get() : nullptr);
    }
  }
  // Comes after the loop because Select reports through the callback stored there. That report
  // also brings the details and the buy button up to date, for instance after a purchase or an
  // unlock.
  const size_t chosen = static_cast<size_t>(kLevels * selectedCategory + selectedItem);
  if (chosen < cells.size())
    if (UpgradeItemUI* cell = cells[chosen].Get()) cell->Select();
}

void UpgradePanel::OnClickUpgradeItem(int line, int level, engine::SpriteRef picture) {
  // The choice is stored before CheckUnlock, since the power-up version looks at selectedCategory
  // to decide whether to show the unlock part.
  selectedCategory = std::clamp(line, 0, kLines - 1);
  selectedItem = std::clamp(level, 0, kLevels - 1);
  CheckUnlock();
  UpgradeScene* scene = upgradeScene.Get();
  if (!scene) return;
  const std::vector<Data::Upgrade>& records = Records();
  const int bought = line < static_cast<int>(records.size()) ? records[static_cast<size_t>(line)].Level : 0;
  const auto row = CostRow(CostTable(), line);
  const auto cost = row ? row->GetDataFromIndex(level) : nullptr;
  engine::Image* icon = scene->upgradeIcon.Get();
  // Without a cost the icon and star count keep what they showed before, while the buy button
  // below is disabled.
  if (cost) {
    if (icon) icon->SetSprite(std::move(picture));
    if (engine::Text* stars = scene->upgradeStarLb.Get()) stars->SetText(std::to_string(cost->Star()));
  }
  if (engine::Text* name = scene->upgradeNameLb.Get())
    name->SetText(LocalizeUtils::GetText(std::string(TextPrefix()) + "upgrade_name_" + Suffix(line, level)));
  if (engine::Text* details = scene->upgradeDetailLb.Get())
    details->SetText(
        Describe(line, level, LocalizeUtils::GetText(std::string(TextPrefix()) + "upgrade_description_" + Suffix(line, level))));
  const bool open = !IsLineLocked(line);
  // The same conditions that OnClickUpgrade tests before it buys; the two have to be changed
  // together.
  const bool buyable = open && level == bought && cost && Spendable() >= cost->Star();
  // With 2 levels bought and enough stars for the next, level 1 is white with the button off,
  // level 2 white with the button on, and level 3 grey.
  if (icon) icon->SetColor(level < bought || buyable ? engine::Color::White() : engine::Color{0.35f, 0.35f, 0.38f, 1});
  if (engine::Button* button = scene->btnUpgrade.Get()) Widgets::SetState(*button, buyable);
}

// Returns true if a level was bought; redrawing is left to the caller. Everything is tested again
// here and not taken from the button's state.
bool UpgradePanel::OnClickUpgrade() {
  std::vector<Data::Upgrade>& records = Records();
  if (selectedCategory < 0 || selectedCategory >= static_cast<int>(records.size()) || IsLineLocked(selectedCategory))
    return false;
  Data::Upgrade& record = records[static_cast<size_t>(selectedCategory)];
  // Only the next level of the chosen line, and only with the stars for it.
  if (record.Level < 0 || record.Level >= kLevels || selectedItem != record.Level) return false;
  const auto row = CostRow(CostTable(), selectedCategory);
  // Level is both the number of levels bought and the index of the next one, so the cost is read
  // before the increment. With Level 2, 5 stars and a cost of 3, the result is Level 3 and 2
  // stars.
  const auto cost = row ? row->GetDataFromIndex(record.Level) : nullptr;
  if (!cost || Spendable() < cost->Star()) return false;
  SetSpendable(Spendable() - cost->Star());
  record.Level += 1;
  return true;
}

// Sets the levels to 0 and nothing else: the star balance and the line locks are not touched here.
void UpgradePanel::OnClickReset() {
  for (Data::Upgrade& record : Records()) record.Level = 0;
}

// ---- towers and heroes ----

std::vector<Data::Upgrade>& UpgradeTowerPanel::Records() const { return Info().TowerUpgrades; }
int UpgradeTowerPanel::Spendable() const { return Money().StarUpgrade(); }
void UpgradeTowerPanel::SetSpendable(int stars) const { Money().SetStarUpgrade(stars); }

// Without a research row the localized text is returned as it stands, with no values filled in.
std::string UpgradeTowerPanel::Describe(int line, int level, const std::string& format) const {
  const auto research = Data::BaseData::Instance().GetTowerUpgradeData<LocalData::TowerUpgradeData>(line);
  return research ? research->GetDescription(level, format) : format;
}

void UpgradeTowerPanel::CheckUnlock() {
  UpgradeScene* scene = upgradeScene.Get();
  if (!scene) return;
  // Both tabs draw on the scene's widgets, so an unlock part shown for a power-up line has to be
  // hidden here.
  scene->HideUnlock();
  scene->UpdateShowStar();
  if (engine::Button* reset = scene->btnReset.Get()) Widgets::SetState(*reset, IsUpgradeAtLeastOne());
}

// ---- power-ups ----

std::vector<Data::Upgrade>& UpgradePowerUpPanel::Records() const { return Info().PowerUpUpgrades; }
// This tab spends a balance of its own, so buying here leaves the stars of the tower tab alone.
int UpgradePowerUpPanel::Spendable() const { return Money().NightmareStarUpgrade(); }
void UpgradePowerUpPanel::SetSpendable(int stars) const { Money().SetNightmareStarUpgrade(stars); }

std::string UpgradePowerUpPanel::Describe(int line, int level, const std::string& format) const {
  const auto step = Data::BaseData::Instance().GetPowerUpUpgradeData(line, level);
  return step ? step->GetDescription(level, format) : format;
}

// A line outside the stored flags counts as locked, so a profile with fewer flags than lines keeps
// the rest closed.
bool UpgradePowerUpPanel::IsLineLocked(int line) const {
  const std::vector<bool>& flags = Info().unlockPowerUpUpgrade;
  return line < 0 || line >= static_cast<int>(flags.size()) || !flags[static_cast<size_t>(line)];
}

// Gives the price for the selected line, or -1 if there is none. A price of 0 is a valid one and
// must stay distinct from -1.
int UpgradePowerUpPanel::UnlockPrice() const {
  Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(LocalDataType::PowerUpUnlockPrice) ||
      selectedCategory >= store.GetNumberFromMap(LocalDataType::PowerUpUnlockPrice))
    return -1;
  return store.GetLocalData<int>(LocalDataType::PowerUpUnlockPrice, selectedCategory);
}

void UpgradePowerUpPanel::CheckUnlock() {
  UpgradeScene* scene = upgradeScene.Get();
  if (!scene) return;
  scene->UpdateShowStar();
  if (!IsLineLocked(selectedCategory)) {
    scene->HideUnlock();
    if (engine::Button* reset = scene->btnReset.Get()) Widgets::SetState(*reset, IsUpgradeAtLeastOne());
  } else {
    // A missing price is shown as 0, but OnClickUnlock tests the raw value and refuses to open the
    // line.
    scene->ShowUnlock(std::max(UnlockPrice(), 0));
  }
  // The locks of all lines are refreshed, not just that of the selected one, so they stay right
  // after an unlock.
  for (size_t k = 0; k < lockPowerUp.size(); ++k)
    if (engine::GameObject* lock = lockPowerUp[k].Get()) lock->SetActive(IsLineLocked(static_cast<int>(k)));
}

void UpgradePowerUpPanel::OnClickUnlock() {
  // A second tap before the redraw finds the line open and pays nothing.
  if (!IsLineLocked(selectedCategory)) return;
  std::vector<bool>& flags = Info().unlockPowerUpUpgrade;
  // IsLineLocked also reports a line without a flag as locked, so this test is needed before the
  // flag is written.
  if (selectedCategory >= static_cast<int>(flags.size())) return;
  const int price = UnlockPrice();
  if (price < 0) return;
  // A positive amount for the money check; the payment below uses the same price with a minus
  // sign.
  const LocalData::RewardItemData cost(0, price, ItemType::Crystal);
  if (!Money().CheckCanBuyItem(&cost, true)) return;
  if (SoundManager* sound = SoundManager::Instance) sound->PlayUISound(SoundManager::UI_SOUND::PURCHASE);
  // The open line and its price in one write.
  const bool stored = ProfileClaim::Run("power-up line unlock", [&](ProfileClaim& claim) {
    // flags refers to the vector inside Info(), so it has to be set before claim.Write for the
    // written section to contain the open line.
    flags[static_cast<size_t>(selectedCategory)] = true;
    claim.Write(Info());
    RewardUtils::AddData(std::make_shared<LocalData::RewardItemData>(0, -price, ItemType::Crystal), true);
  });
  if (HudTextManager* hud = HudTextManager::Instance; hud && stored)
    hud->ShowGiftText(LocalizeUtils::GetText("worldmap/unlock") + " " + LocalizeUtils::GetText("default/success"));
  // Redraws the line's cells from its real level in place of -1 and, through CheckUnlock, hides
  // the unlock part.
  SetData();
}

}  // namespace HeroRoom
