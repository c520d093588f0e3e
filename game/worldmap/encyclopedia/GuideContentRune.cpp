/*
 * Runs the rune page. Selecting an entry reports its row through a callback to the page, which
 * keeps it as the current rune; the star and level buttons change two numbers kept beside it. Each
 * of these paths ends in ShowRune, which redraws the preview from the three values together.
 * SetData must hook up the callbacks before it selects the first entry, since that selection
 * arrives through them.
 */
#include "game/worldmap/encyclopedia/GuideContentRune.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/units/RuneRows.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/runes/RuneUtils.h"

namespace Encyclopedia {

namespace {

// The cast needs exactly this shared pointer type; an empty or different value gives null.
std::shared_ptr<LocalData::RuneItemData> RowOf(const std::any& data) {
  if (const auto* row = std::any_cast<std::shared_ptr<LocalData::RuneItemData>>(&data)) return *row;
  return nullptr;
}

// The first value in the first text; the second text only for a second value.
void ShowValues(const std::vector<RuneValueItem>& values, engine::Text* first, engine::Text* second,
                std::string (*text)(const RuneValueItem&)) {
  if (first) first->SetText(values.empty() ? std::string() : text(values[0]));
  if (!second) return;
  // The second line is hidden, not just emptied, so text from an earlier rune cannot remain.
  second->gameObject().SetActive(values.size() >= 2);
  if (values.size() >= 2) second->SetText(text(values[1]));
}

std::string BonusText(const RuneValueItem& value) { return RuneUtils::GetDetails(value, ""); }
std::string SetText(const RuneValueItem& value) { return RuneUtils::GetDetailsSet(value); }

}  // namespace

// ---- the preview ----

void RuneItem::Init(const LocalData::RuneItemData* row, int level, int star) {
  // Level and star both count from 0, which is why the fill below adds 1 to the star: star 0 still
  // shows part of the bar.
  if (_levelText) _levelText->SetText(engine::Format(LEVEL_FORMAT, {level}).value_or(std::string()));
  if (_starImage) {
    _starImage->SetEnabled(true);
    _starImage->SetFillAmount(static_cast<float>(star + 1) / static_cast<float>(GuideContentRune::MaxStar() + 1));
  }
  if (_iconImage && row) _iconImage->SetSprite(PathUtils::LoadPicture(PathUtils::RuneIcon(row->Id(), star), true));
}

// ---- an entry ----

void GuideRuneItem::Awake() {
  if (!_toggle) _toggle = GetComponent<engine::Toggle>();
  if (!_toggle) return;
  engine::Handle<GuideRuneItem> self(this);
  _toggle->onValueChanged().AddListener([self](bool on) {
    if (self) self->OnChangedToggle(on);
  });
}

void GuideRuneItem::SetData(const std::any& data, int index) {
  Content::BaseDataUI::SetData(data, index);
  _model = RowOf(data);
  if (_icon && _model) _icon->SetSprite(PathUtils::LoadPicture(PathUtils::GuideRuneIcon(_model->Id()), true));
  if (_toggle) _toggle->SetInteractable(true);
}

// The entry that loses the selection reports false, and that is ignored; the newly chosen one
// reports the row.
void GuideRuneItem::OnChangedToggle(bool on) {
  if (on && callback) callback(std::any(_model), dataIndex);
}

// The feedback flags are saved, cleared during the change and then put back. A toggle that is
// already on would not report again, so the handler is called directly in that case.
void GuideRuneItem::Select() {
  if (!_baseToggle) _baseToggle = GetComponent<BaseToggleUI>();
  const bool sound = _baseToggle && _baseToggle->IsSound;
  const bool animation = _baseToggle && _baseToggle->IsAnimation;
  if (_baseToggle) _baseToggle->IsSound = _baseToggle->IsAnimation = false;
  if (_toggle && !_toggle->isOn())
    _toggle->SetIsOn(true);  // reports to OnChangedToggle
  else
    OnChangedToggle(true);
  if (_baseToggle) {
    _baseToggle->IsSound = sound;
    _baseToggle->IsAnimation = animation;
  }
}

void GuideRuneItem::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_icon", _icon);
  visitor.Field("_toggle", _toggle);
}

// ---- the page ----

int GuideContentRune::MaxStar() { return LockScene::Instance ? std::max(LockScene::Instance->LimitMaxStarRune, 0) : 0; }
// A negative limit or no LockScene gives 0, as for the stars, so Wrap has at least one value to
// choose from.
int GuideContentRune::MaxLevel() {
  return LockScene::Instance ? std::max(LockScene::Instance->LimitMaxEnhanceRune, 0) : 0;
}

// The second remainder is needed because % keeps the sign in C++. For value 0, offset -1 and top
// 5: -1 % 6 = -1, then -1 + 6 = 5, and 5 % 6 = 5. The top must not be negative.
int GuideContentRune::Wrap(int value, int offset, int top) {
  const int count = top + 1;
  return ((offset + value) % count + count) % count;
}

void GuideContentRune::Start() { Init(); }

void GuideContentRune::Init() {
  ShowStars();
  ShowLevel();
}

// Star and level are set to the top once; later calls keep what the player chose.
void GuideContentRune::SetData(const std::vector<std::any>& list) {
  Content::BaseContentUI::SetData(list);
  if (!isInit) {
    isInit = true;
    _star = MaxStar();
    _level = MaxLevel();
    Init();
  }
  engine::Handle<GuideContentRune> self(this);
  for (size_t i = 0; i < listItemUI.size() && i < list.size(); ++i) {
    auto* entry = dynamic_cast<GuideRuneItem*>(listItemUI[i].Get());
    if (!entry) continue;
    entry->callback = [self](const std::any& row, int index) {
      if (self) self->OnSlect(row, index);
    };
    if (entry->_toggle && entry->_toggle->group() != _toggleGroup.Get()) entry->_toggle->SetGroup(_toggleGroup.Get());
  }
  // Forgets the old rune before redrawing, so ShowRune hides the preview.
  if (list.empty()) {
    _currRuneType = nullptr;
    ShowRune();
    return;
  }
  Select(0);
}

// A row of another type leaves the current rune unchanged.
void GuideContentRune::OnSlect(const std::any& row, int) {
  if (auto rune = RowOf(row)) _currRuneType = std::move(rune);
  ShowRune();
}

void GuideContentRune::OnAddRuneStarButtonClick(int offset) {
  _star = Wrap(_star, offset, MaxStar());
  ShowStars();
  ShowRune();
}

// The star is taken without wrapping; the slots pass indices from 0 to MaxStar(), which are in
// range.
void GuideContentRune::ChangeRuneStar(int star) {
  _star = star;
  ShowStars();
  ShowRune();
}

void GuideContentRune::OnAddRuneLevelButtonClick(int offset) {
  _level = Wrap(_level, offset, MaxLevel());
  ShowLevel();
  ShowRune();
}

// Star 2 switches on children 0, 1 and 2, so at least one star is lit.
void GuideContentRune::ShowStars() {
  if (!_starsRoot) return;
  for (size_t i = 0; i < _starsRoot->childCount(); ++i) _starsRoot->child(i).SetActive(_star >= static_cast<int>(i));
}

void GuideContentRune::ShowLevel() {
  if (_runeLevelText)
    _runeLevelText->SetText(
        engine::Format(RUNE_LEVEL_FORMAT, {LocalizeUtils::GetText("gameplay/level"), _level}).value_or(std::string()));
}

// The early return protects ShowBonus and ShowBonusSet, which use the current rune without a null
// check.
void GuideContentRune::ShowRune() {
  const bool shown = _currRuneType != nullptr;
  for (engine::Text* text : {_runeNameText.Get(), _bonusValueText.Get(), _bonusValueText2.Get(),
                             _bonusSetTitleText.Get(), _bonusSetValueText.Get(), _bonusSetValueText2.Get()})
    if (text) text->gameObject().SetActive(shown);
  if (_targetRune) _targetRune->gameObject().SetActive(shown);
  if (!shown) return;
  ShowBonus();
  ShowBonusSet();
  if (_targetRune) _targetRune->Init(_currRuneType.get(), _level, _star);
  if (_runeNameText)
    _runeNameText->SetText(_currRuneType->MyName.empty() ? LocalizeUtils::GetRuneName(_currRuneType->Id())
                                                         : _currRuneType->MyName);
}

void GuideContentRune::ShowBonus() {
  ShowValues(_currRuneType->GetBonus(_star, _level), _bonusValueText.Get(), _bonusValueText2.Get(), &BonusText);
}

void GuideContentRune::ShowBonusSet() {
  if (_bonusSetTitleText)
    _bonusSetTitleText->SetText(LocalizeUtils::GetFormattedText("rune/rune_setof", {_currRuneType->NumberBonus()}));
  ShowValues(_currRuneType->GetBonusSet(), _bonusSetValueText.Get(), _bonusSetValueText2.Get(), &SetText);
}

}  // namespace Encyclopedia
