/*
 * Fills the tip page from numbered texts and pictures. Enabling the page makes it the data source
 * of the recycling list, which then asks it for the cell count, the row height and the cells. A
 * tap goes from the cell's button through the stored callback to the page, which shows that tip.
 * Disabling the page detaches it from the list again.
 */
#include "game/worldmap/encyclopedia/GameplayTipsContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Encyclopedia {

void GameplayTipItemUI::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Handle<GameplayTipItemUI> self(this);
  button->onClick().AddListener([self] {
    if (self) self->OnClickBtn();
  });
}

// The list reuses cells, so a call may replace an earlier tip. The button listener from Awake
// reads the current index and callback and need not be added again.
void GameplayTipItemUI::SetData(int tip, std::function<void(int)> onClick) {
  index = tip;
  callback = std::move(onClick);
  if (NameLb) NameLb->SetText(LocalizeUtils::GetText("tips/tip_name_" + std::to_string(tip)));
}

void GameplayTipItemUI::OnClickBtn() {
  if (callback) callback(index);
}

void GameplayTipItemUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("NameLb", NameLb); }

void GameplayTipsContent::OnEnable() {
  SetData();
  StartCoroutine(JumpToFirst());
}

void GameplayTipsContent::OnDisable() {
  if (engine::RecyclingList* list = Scroller.Get()) list->SetDataSource(nullptr);
}

// The list is fetched after the wait because it may be gone by then, and an empty list has no
// index 0 to jump to.
engine::Routine GameplayTipsContent::JumpToFirst() {
  co_await engine::WaitSeconds(DELAY_JUMP_TO_FIRST_ITEM);
  if (engine::RecyclingList* list = Scroller.Get(); list && list->numberOfCells() > 0) list->JumpToDataIndex(0);
}

void GameplayTipsContent::SetData() {
  engine::RecyclingList* list = Scroller.Get();
  if (!list) return;
  list->SetDataSource(this);
  list->ReloadData();
}

void GameplayTipsContent::HandleOnClickItem(int index) {
  const std::string id = std::to_string(index);
  if (TipLb) TipLb->SetText(LocalizeUtils::GetText("tips/tip_description_" + id));
  if (TipNameLb) TipNameLb->SetText(LocalizeUtils::GetText("tips/tip_name_" + id));
  if (TipImg) {
    TipImg->SetSprite(PathUtils::LoadPicture(PathUtils::EncyclopediaTips(index), true));
    TipImg->gameObject().SetActive(true);
  }
}

int GameplayTipsContent::GetNumberOfCells(engine::RecyclingList&) { return NumberTips; }

float GameplayTipsContent::GetCellViewSize(engine::RecyclingList&, int) { return kCellSize; }

engine::RecyclingListCell& GameplayTipsContent::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  // The cast holds because the cells are made from cellTemplate, whose object carries a
  // GameplayTipItemUI.
  auto& cell = static_cast<GameplayTipItemUI&>(list.GetCellView(cellTemplate->gameObject()));
  engine::Handle<GameplayTipsContent> self(this);
  cell.SetData(dataIndex, [self](int index) {
    if (self) self->HandleOnClickItem(index);
  });
  return cell;
}

}  // namespace Encyclopedia
