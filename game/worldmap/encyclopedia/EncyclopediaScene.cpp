/*
 * Shows one guide page at a time and fills it from the configuration tables. A menu choice goes
 * through SetData to the tab bar, whose "OnTabbarChanged" message leads to ShowPage; that hides
 * all pages, reads the rows needed and hands them to the page's content. Enemies and towers share
 * unitsContent, each with a list of its own. index holds the page on show, or -1 for none, and
 * decides whether a tab message counts as a change.
 */
#include "game/worldmap/encyclopedia/EncyclopediaScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/RuneRows.h"
#include "game/config/units/TowerData.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/worldmap/encyclopedia/GameplayTipsContent.h"
#include "game/worldmap/encyclopedia/GuideContentRune.h"
#include "game/worldmap/encyclopedia/GuideContentUnit.h"

namespace Encyclopedia {

namespace {

// Indexed by page number, so the order must match GuidePage.
constexpr const char* kTitles[] = {"default/guide_name_gameplaytips", "default/guide_name_enemys",
                                   "default/guide_name_towers", "default/guide_name_runes"};

LocalDataType EnemyTable(DifficultyType difficulty) {
  switch (difficulty) {
    case DifficultyType::NIGHTMARE: return LocalDataType::EnemyHard;
    case DifficultyType::HELL: return LocalDataType::EnemyChallenge;
    default: return LocalDataType::EnemyNormal;
  }
}

// The rows of a unit table as the unit page's entries.
template <class Row>
std::vector<std::shared_ptr<BaseUnitData>> UnitRows(LocalDataType type) {
  std::vector<std::shared_ptr<BaseUnitData>> rows;
  // A missing table gives an empty result, and null rows are dropped, so callers can read each row
  // without a check.
  if (!Data::BaseData::Instance().HasLocalData(type)) return rows;
  if (auto all = Data::BaseData::Instance().GetAllLocalData<Row>(type))
    for (auto& row : *all)
      if (row) rows.push_back(row);
  return rows;
}

}  // namespace

void EncyclopediaScene::Awake() { Subscribe(); }

void EncyclopediaScene::Subscribe() {
  EventManager::OnRestoreData.AddOnce(this, &EncyclopediaScene::OnRestoreData);
  if (EventDispatcher::Instance)
    EventDispatcher::Instance->RegisterListener(EventID::OnChangeDifficulty, this,
                                                &EncyclopediaScene::OnChangeDifficulty);
}

void EncyclopediaScene::Unsubscribe() {
  EventManager::OnRestoreData.Remove(this, &EncyclopediaScene::OnRestoreData);
  if (EventDispatcher::Instance)
    EventDispatcher::Instance->RemoveListener(EventID::OnChangeDifficulty, this,
                                              &EncyclopediaScene::OnChangeDifficulty);
}

void EncyclopediaScene::OnEnable() {
  // After a restore the old registrations are removed before new ones are made, so no handler is
  // held twice.
  if (isRefreshData) {
    isRefreshData = false;
    Unsubscribe();
    Subscribe();
  }
  // With -1 the next tab message always counts as a change, even for the page shown last time.
  index = -1;
  if (titleLb) titleLb->SetText(LocalizeUtils::GetText("worldmap/btn_guide"));
  if (contentMenuGo) contentMenuGo->SetActive(true);
  if (contentInfoGo) contentInfoGo->SetActive(false);
}

void EncyclopediaScene::OnDisable() { index = -1; }

void EncyclopediaScene::OnDestroy() { Unsubscribe(); }

bool EncyclopediaScene::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return SSController::HandleMessage(id, arg);
  OnTabbarChanged(arg.Int());
  return true;
}

void EncyclopediaScene::OnChangeDifficulty(engine::Component*, const std::any&) { Refresh(); }

void EncyclopediaScene::SetData(int page) {
  if (contentMenuGo) contentMenuGo->SetActive(false);
  if (contentInfoGo) contentInfoGo->SetActive(true);
  // Nothing is drawn here; the page appears once the tab change reaches OnTabbarChanged.
  if (tabbarWidget) tabbarWidget->SetSelected(page);
}

void EncyclopediaScene::OnTabbarChanged(int page) {
  if (page == index) return;
  index = page;
  ShowPage(page);
}

// Goes past OnTabbarChanged's test for the same page, which would otherwise ignore a redraw.
void EncyclopediaScene::Refresh() { ShowPage(index); }

void EncyclopediaScene::ShowPage(int page) {
  if (unitsContent) unitsContent->gameObject().SetActive(false);
  if (runesContent) runesContent->gameObject().SetActive(false);
  if (tipsContent) tipsContent->gameObject().SetActive(false);
  // Guards the kTitles lookup and the cast to GuidePage, both of which hold for 0 to 3 only. An
  // index of -1 also ends here, with every page hidden.
  if (page < 0 || page > 3) {
    Log::Warning("[Encyclopedia] nothing to show for page " + std::to_string(page));
    return;
  }
  if (titleLb) titleLb->SetText(LocalizeUtils::GetText(kTitles[page]));
  switch (static_cast<GuidePage>(page)) {
    case GuidePage::Tips:
      if (tipsContent) tipsContent->gameObject().SetActive(true);
      break;
    case GuidePage::Enemies:
      ReadEnemies();
      if (unitsContent) {
        unitsContent->gameObject().SetActive(true);
        unitsContent->SetData(listEnemy);
      }
      break;
    case GuidePage::Towers:
      ReadTowers();
      if (unitsContent) {
        unitsContent->gameObject().SetActive(true);
        unitsContent->SetData(listTower);
      }
      break;
    case GuidePage::Runes:
      ReadRunes();
      if (runesContent) {
        runesContent->gameObject().SetActive(true);
        runesContent->SetData(listRune);
      }
      break;
  }
}

void EncyclopediaScene::ReadEnemies() {
  // The difficulty is the one selected on the unit page, or NORMAL when there is no such page.
  const DifficultyType difficulty = unitsContent ? unitsContent->selectedDifficulty : DifficultyType::NORMAL;
  const LocalDataType table = EnemyTable(difficulty);
  // Checked before the list is cleared, so a missing table leaves the earlier rows in place.
  if (!Data::BaseData::Instance().HasLocalData(table)) {
    Log::Warning("[Encyclopedia] no enemy table " + ToString(table) + "; the list stays as it was");
    return;
  }
  listEnemy.clear();
  // Each std::any holds a shared_ptr<BaseUnitData>, not a pointer to the row's own type. A reader
  // must cast to exactly that type, here and for the towers.
  for (auto& row : UnitRows<BaseEnemyData>(table)) listEnemy.emplace_back(std::move(row));
}

void EncyclopediaScene::ReadTowers() {
  // A filled list is kept, while an empty one is read again at the next showing.
  if (!listTower.empty()) return;
  const int count = Data::BaseData::Instance().configGuide.MaxNumberTower;
  for (LocalDataType table : {LocalDataType::Archer, LocalDataType::Barrack, LocalDataType::Mage, LocalDataType::Golem})
    for (auto& row : UnitRows<BaseTowerData>(table)) {
      // The limit covers all four tables together, in the order given: with a count of 10 and 6
      // rows from the first table, only 4 more are taken.
      if (static_cast<int>(listTower.size()) >= count) return;
      // Skipped before it is added, so it takes no place in the list and the rows after it move up
      // by one.
      if (row->Id == 4) continue;  // the elf sentinel is no tower of the guide
      listTower.emplace_back(std::move(row));
    }
}

void EncyclopediaScene::ReadRunes() {
  if (runesRead_) return;
  // Set before the table is looked for, so a missing table is reported once and not tried again.
  // Unlike the towers, an empty result is final for this screen.
  runesRead_ = true;
  if (!Data::BaseData::Instance().HasLocalData(LocalDataType::RuneItem)) {
    Log::Warning("[Encyclopedia] no rune rows; the rune page is empty");
    return;
  }
  if (auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::RuneItemData>(LocalDataType::RuneItem))
    for (auto& row : *rows)
      if (row) listRune.emplace_back(std::move(row));
}

}  // namespace Encyclopedia
