/*
 * Shows a popup with a scrolling grid of languages or countries and carries out the choice. OnSet
 * keeps the opener's data, OnShow lays out the rows through LoadUI, and a click travels from the
 * entry through its row to SelectLanguage, which closes the popup. A language is applied there at
 * once, while a country is only noted and handed to the opener's callback in OnHide. Rows stay in
 * a list between openings and are filled again each time.
 */
#include "game/worldmap/language/SelectLanguageScene.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ModeData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LanguageType.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/UserInfo.h"
#include "game/worldmap/language/LanguageRedraw.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

namespace {

// Row and slot widths derive from this width; the height below is also the least height of the
// scrolled content.
constexpr float kListWidth = 1040;
constexpr float kListHeight = 540;

// The display name of the language whose flag country is `country`, or "".
std::string LanguageTitle(const std::string& country) {
  std::string code;
  // Searches the language-to-flag table backwards; if two languages share a flag, the first one
  // met gives the title.
  for (const auto& [language, flag] : CountryConstants::LanguageCountryCodes) {
    if (flag == country) {
      code = language;
      break;
    }
  }
  if (code.empty()) return {};
  auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::LanguageData>(LocalDataType::Language);
  if (!rows) return {};
  for (const auto& row : *rows)
    if (row && row->code == code) return row->language;
  return {};
}

std::string Upper(std::string text) {
  // The parameter is unsigned char because toupper is undefined for negative values, which bytes
  // beyond ASCII can have as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

}  // namespace

// ---- an entry ----

void LanguageItemItemUI::Init(const std::string& code, int index, ImageType type, std::function<void(int)> onClick) {
  _index = index;
  _imgType = type;
  OnClick = std::move(onClick);
  if (type == ImageType::None && _flagCode) _flagCode->SetText(Upper(code));
  // Only a Language entry has a title from the language table and a glow. A None entry shows its
  // code in both texts, and any other type gets an empty title.
  if (type != ImageType::Language) {
    if (_titleText) _titleText->SetText(type == ImageType::None ? Upper(code) : std::string());
    if (_selectGlow) _selectGlow->SetActive(false);
    return;
  }
  if (_flagCode) _flagCode->SetText(Upper(code));
  if (_titleText) _titleText->SetText(LanguageTitle(code));
  RefreshGlow();
}

void LanguageItemItemUI::RefreshGlow() {
  if (!_selectGlow) return;
  const int current = static_cast<int>(Data::BaseUser::Instance().SettingData().GetLanguageType());
  // The entry's place is compared with the number of the saved language, so a language list must
  // follow the order of LanguageType.
  _selectGlow->SetActive(_imgType == ImageType::Language && current == _index);
}

void LanguageItemItemUI::OnChooseLanguageButtonClick() {
  if (OnClick) OnClick(_index);
  if (_imgType == ImageType::Language) RefreshGlow();
}

// ---- a row ----

void LanguageItemUI::SetData(const std::vector<std::string>& codes, int row, int perRow,
                             LanguageItemItemUI::ImageType type, std::function<void(int)> onSelect) {
  rowIndex = row;
  numberRowIndex = perRow;
  OnSelect = std::move(onSelect);
  // A row given more codes than it has slots hides them all instead of showing a part.
  if (codes.size() > listUI.size()) {
    for (auto& slot : listUI)
      if (slot) slot->gameObject().SetActive(false);
    return;
  }
  // The click handlers outlive this call, so they hold a handle and test it on each click.
  engine::Handle<LanguageItemUI> self(this);
  for (size_t i = 0; i < listUI.size(); ++i) {
    LanguageItemItemUI* slot = listUI[i].Get();
    if (!slot) continue;
    // The last row may be short: 7 codes at 3 per row leave one code there, and its other two
    // slots are hidden.
    slot->gameObject().SetActive(i < codes.size());
    if (i >= codes.size()) continue;
    // The index counts through the whole list, not the row: slot 1 of row 2 at 3 per row is 7.
    slot->Init(codes[i], row * perRow + static_cast<int>(i), type, [self](int index) {
      if (self && self->OnSelect) self->OnSelect(index);
    });
  }
}

void LanguageItemUI::RefreshGlows() {
  for (auto& slot : listUI)
    if (slot) slot->RefreshGlow();
}

// ---- the popup ----

void SelectLanguageScene::OnSet(const std::any& value) {
  // Starts as the saved country, so closing the popup without a choice reports that one to the
  // callback.
  countryCode = Data::BaseUser::Instance().UserInfoData().country;
  // A value of another type gives a null pointer here and leaves hasData as it was; LoadUI then
  // turns away a popup without data.
  if (const auto* given = std::any_cast<SelectLanguageData>(&value)) {
    data = *given;
    hasData = true;
  }
}

void SelectLanguageScene::OnShow() { LoadUI(); }

void SelectLanguageScene::OnHide() {
  if (hasData && data.type == SelectLanguageType::SetCountry && data.callback) {
    // Moved out and cleared before the call, so a second hide cannot report again.
    auto callback = std::move(data.callback);
    data.callback = nullptr;
    callback(countryCode);
  }
  hasData = false;
}

void SelectLanguageScene::LoadUI() {
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!hasData || data.list.empty()) {
    Log::Warning("[SelectLanguage] opened without a list");
    // Cleared before closing so that OnHide does not report a country for a popup that showed no
    // list.
    hasData = false;
    if (stack) stack->Close(false, [] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error")); });
    return;
  }
  // At least 1, since the slot width is divided by this number; GetCellView applies the same limit
  // so both agree on the slots in a row.
  const int perRow = std::max(1, data.SplitCount);
  listSplits = GlobalFunction::SplitList(std::span<const std::string>(data.list), perRow);
  // Rows kept from a longer list would otherwise stay visible below the new ones.
  for (auto& row : rows)
    if (row) row->gameObject().SetActive(false);
  const float height = GetCellViewSize();
  for (int i = 0; i < GetNumberOfCells(); ++i) {
    LanguageItemUI& row = GetCellView(i);
    row.gameObject().SetActive(true);
    // Rows hang from the content's top left corner, so y runs downwards as negative numbers. With
    // a height of 100, rows 0 and 1 would sit at -50 and -150.
    row.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {kListWidth / 2, -height * (static_cast<float>(i) + 0.5f)});
  }
  if (content)
    content->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {kListWidth, std::max(kListHeight, height * static_cast<float>(GetNumberOfCells()))});
}

LanguageItemUI& SelectLanguageScene::GetCellView(int row) {
  namespace W = WorldMapWidgets;
  namespace PW = Gameplay::PopupWidgets;
  const bool language = data.type == SelectLanguageType::SetLanguage;
  const int perRow = std::max(1, data.SplitCount);
  // Rows are kept per popup and rebuilt only when the entries per row change.
  LanguageItemUI* cell = static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)].Get() : nullptr;
  // The slot count of a kept row tells how many entries per row it was built for.
  if (cell && static_cast<int>(cell->listUI.size()) != perRow) {
    engine().Destroy(cell->gameObject());
    cell = nullptr;
  }
  if (!cell) {
    engine::Engine& e = engine();
    const float height = GetCellViewSize();
    engine::GameObject& object = PW::Place(e, "Row_" + std::to_string(row), *content, {0, 0}, {kListWidth, height});
    auto* rect = object.GetComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    cell = &object.AddComponent<LanguageItemUI>();
    const float slotWidth = kListWidth / static_cast<float>(perRow);
    for (int i = 0; i < perRow; ++i) {
      // Places are measured from the middle of the row: with 4 per row a slot is 260 wide, and the
      // first and last sit at -390 and 390.
      const engine::Vec2 at{slotWidth * (static_cast<float>(i) + 0.5f) - kListWidth / 2, 0};
      engine::GameObject& slot =
          W::Frame(e, "Entry_" + std::to_string(i), object, at, {slotWidth - 16, height - 16}, W::kPlate);
      slot.AddComponent<engine::Button>();
      auto& entry = slot.AddComponent<LanguageItemItemUI>();
      engine::Handle<LanguageItemItemUI> handle(&entry);
      slot.GetComponent<engine::Button>()->onClick().AddListener([handle] {
        if (handle) handle->OnChooseLanguageButtonClick();
      });
      const float badge = language ? 72 : 48;
      engine::GameObject& flag = W::Frame(e, "Flag", slot, {-(slotWidth - 16) / 2 + badge / 2 + 14, 0},
                                          {badge, badge * 0.7f}, {0.2f, 0.3f, 0.45f, 1});
      entry._flagCode = &W::Caption(e, "Code", flag, {0, 0}, {badge, badge * 0.7f}, "", language ? 26 : 18);
      entry._titleText = &PW::Label(e, "Title", slot, {badge / 2 + 8, 0}, {slotWidth - 16 - badge - 40, height - 30},
                                    language ? 26 : 18);
      engine::GameObject& glow = W::Frame(e, "Glow", slot, {0, 0}, {slotWidth - 8, height - 8}, {0.95f, 0.8f, 0.35f, 0.25f});
      // The glow lies over the entry and reaches 4 units past it on each side, so it must not
      // catch clicks meant for the button.
      glow.GetComponent<engine::Image>()->SetRaycastTarget(false);
      entry._selectGlow = &glow;
      cell->listUI.emplace_back(&entry);
    }
    if (static_cast<size_t>(row) >= rows.size()) rows.resize(static_cast<size_t>(row) + 1);
    rows[static_cast<size_t>(row)] = cell;
  }
  engine::Handle<SelectLanguageScene> self(this);
  // Done for kept rows too, which replaces the codes and handlers of the previous opening.
  cell->SetData(listSplits[static_cast<size_t>(row)], row, perRow,
                language ? LanguageItemItemUI::ImageType::Language : LanguageItemItemUI::ImageType::None,
                [self](int index) {
                  if (self) self->SelectLanguage(index);
                });
  return *cell;
}

void SelectLanguageScene::SelectLanguage(int index) {
  // The index means two things: for languages it is the number of a LanguageType, for countries a
  // place in the opener's list. A bad index changes nothing, but the popup still closes.
  if (data.type == SelectLanguageType::SetLanguage) {
    if (index < 0 || index >= Language::kLanguageCount) {
      Log::Warning("[SelectLanguage] no language " + std::to_string(index));
    } else {
      const auto type = static_cast<Language::LanguageType>(index);
      engine::Localization* store = LocalizeUtils::Store();
      // Read before SetLanguage, because Retranslate recognises labels by their texts in the old
      // language.
      const std::string before = store ? store->CurrentLanguage() : std::string();
      Data::BaseUser::Instance().SettingData().SetLanguage(type);
      SSSceneManager* stack = SSSceneManager::Instance();
      if (store && stack) LanguageRedraw::Retranslate(stack->gameObject(), *store, before);
      countryCode = std::string(Language::LanguageCode(type));
    }
    // All rows are refreshed, since the entry that loses the glow may be in another row than the
    // one clicked.
    for (auto& row : rows)
      if (row) row->RefreshGlows();
  } else if (data.callback && index >= 0 && static_cast<size_t>(index) < data.list.size()) {
    // Only noted here; OnHide passes it on once the popup closes.
    countryCode = data.list[static_cast<size_t>(index)];
  }
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

void SelectLanguageScene::RegisterScenes(engine::Engine& engine) {
  for (const char* name : {kLanguageName, kCountryName}) {
    // Names already registered are skipped, so calling this again adds nothing.
    if (engine.scenes().IsRegistered(name)) continue;
    engine.scenes().Register(name, [name](engine::Engine& e, engine::Scene&) {
      namespace W = WorldMapWidgets;
      namespace PW = Gameplay::PopupWidgets;
      engine::Canvas& canvas = engine::CreateCanvas(e, name, 40);
      engine::GameObject& root = canvas.gameObject();
      root.AddComponent<SSRoot>();
      auto& popup = root.AddComponent<SelectLanguageScene>();
      engine::GameObject& panel = W::Frame(e, "Panel", root, {0, 0}, {1120, 700});
      // The scene name decides only the title; the look and action of the entries follow the type
      // in the opener's data.
      const bool language = std::string_view(name) == kLanguageName;
      W::Caption(e, "Title", panel, {0, 310}, {900, 50},
                 LocalizeUtils::GetText(language ? "settings/select_language" : "settings/select_country"), 32)
          .SetColor(W::kGold);
      engine::GameObject& view = W::Frame(e, "List", panel, {0, -10}, {kListWidth, kListHeight}, W::kPlate);
      view.AddComponent<engine::RectMask>();
      engine::GameObject& list = PW::Place(e, "Content", view, {0, 0}, {kListWidth, kListHeight});
      auto* listRect = list.GetComponent<engine::RectTransform>();
      // Anchors and pivot at the top left make the content grow downwards when LoadUI sets its
      // height, keeping the first row at the top.
      listRect->SetAnchors({0, 1}, {0, 1});
      listRect->SetPivot({0, 1});
      listRect->SetAnchoredPosition({0, 0});
      auto& scroll = view.AddComponent<engine::ScrollRect>();
      scroll.SetContent(listRect);
      scroll.SetHorizontal(false);
      scroll.SetMovementType(engine::ScrollMovement::Clamped);
      popup.content = &list;
      W::TextButton<UI::ButtonExit>(e, "ButtonClose", panel, {510, 310}, {64, 56}, "X", W::kRed, {}, 28);
    });
  }
}
