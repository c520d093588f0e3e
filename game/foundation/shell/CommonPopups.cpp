/*
 * Builds the shared popup scenes in code and drives them while they are shown. Each registered
 * builder makes the objects and stores pointers to labels, buttons and tile rows in its popup
 * component. OnSet then receives the payload as std::any and fills those parts, using defaults for
 * some missing texts. In the popups that ask something, a click just stores the answer and closes
 * the top scene; the callback runs later, from OnDisable or OnHide. A popup closed without a click
 * therefore still answers, with the value OnSet put there.
 */
#include "game/foundation/shell/CommonPopups.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/foundation/GameObjectUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"

namespace {

constexpr const char* kTitleRequire = "popup/title_require";
constexpr const char* kTitleReward = "popup/title_reward";
constexpr const char* kTileTemplate = "CommonPopups/RewardItem";

// Closes whatever is on top of the stack, so it fits a button of the popup that is itself on top.
// It does nothing when there is no stack.
void CloseTop() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

// The pointer form of any_cast gives null instead of throwing when the payload is empty or of
// another type. The type must match exactly: a const char* is not found as std::string. The result
// points into the payload, so a popup that needs the record later copies it.
template <class T>
const T* DataAs(const std::any& data) {
  return std::any_cast<T>(&data);
}

}  // namespace

// Shows one tile per entry and reuses the tiles of earlier openings. The row grows when needed and
// never shrinks: five tiles and then three entries leave two tiles hidden. Without a prefab,
// entries beyond the existing tiles are not shown.
void LayoutRewardTiles(engine::GameObject* layout, const RewardItemUI* giftPrefab,
                       std::vector<engine::Handle<RewardItemUI>>& tiles, const std::vector<RewardEntry>& entries) {
  if (!layout) return;
  if (tiles.size() < entries.size() && giftPrefab) {
    for (size_t i = tiles.size(); i < entries.size(); ++i) GameObjectUtils::AddChildren(*giftPrefab, *layout);
    std::vector<RewardItemUI*> found;
    // The list is read back from the layout, not appended to, so tiles already placed there are
    // taken in as well. The row may then hold more tiles than entries, and the loop below hides
    // the rest.
    layout->GetComponentsInChildren<RewardItemUI>(found, true);
    tiles.assign(found.begin(), found.end());
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    RewardItemUI* tile = tiles[i].Get();
    if (!tile) continue;
    const bool used = i < entries.size();
    tile->gameObject().SetActive(used);
    if (used) tile->SetData(entries[i]);
  }
}

// ---- short notice ----

void NotifyPopupScene::OnSet(const std::any& data) {
  SetCanProcessBackKey(true);
  if (lbText) {
    // The label is emptied first, so a payload that is not a string shows a blank notice and not
    // the text of the last one.
    lbText->gameObject().SetActive(true);
    lbText->SetText("");
  }
  if (const auto* text = DataAs<std::string>(data); text && lbText) {
    lbText->SetText(*text);
    // Measured after the text is set, because the width depends on it. A preferred width of 700
    // makes the panel 720 wide; one of 300 leaves it at the minimum of 500.
    if (auto* rect = imgBg ? imgBg->rectTransform() : nullptr)
      rect->SetSizeDelta({std::max(500.0f, lbText->preferredWidth() + 20), 100});
  }
  // The notice closes itself after this delay. Hide and OnHide both cancel the pending call.
  Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &NotifyPopupScene::Hide, kShowSeconds);
}

void NotifyPopupScene::OnHide() {
  // A notice closed before its time must not leave a call behind that would cut the next opening
  // short. Instance is used here, not EnsureInstance, so hiding creates no scheduler just to
  // cancel on it.
  if (Invoke::InvokeCallbackUtils* scheduler = Invoke::InvokeCallbackUtils::Instance)
    scheduler->CancelInvoke(this, &NotifyPopupScene::Hide);
}

void NotifyPopupScene::Hide() {
  // Hide may come from a tap on the panel while the timed call is still waiting.
  if (Invoke::InvokeCallbackUtils* scheduler = Invoke::InvokeCallbackUtils::Instance)
    scheduler->CancelInvoke(this, &NotifyPopupScene::Hide);
  // Itself, not the top: a question opened over the notice must stay open.
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->ClosePopUpScene(gameObject().name());
}

// ---- titled notice ----

void UI::NotifyRequirePopupScene::OnSet(const std::any& data) {
  const auto* record = DataAs<NotifyRequirePopupData>(data);
  // A missing record and an empty title both fall back to the localised default.
  const std::string title = record && !record->title.empty() ? record->title : LocalizeUtils::GetText(kTitleRequire);
  if (titleLb) titleLb->SetText(title);
  if (lbText) lbText->SetText(record ? record->content : std::string());
}

// ---- yes / no ----

void RequirePopupScene::OnSet(const std::any& value) {
  // Reset at each opening, so closing without a button counts as a no and the previous answer is
  // not repeated.
  isOk = false;
  const auto* record = DataAs<RequirePopupData>(value);
  if (!record) {
    // Drops the record of an earlier opening, so OnDisable finds no callback to answer.
    data.reset();
    return;
  }
  // A copy, because the callback is needed in OnDisable, long after the payload was handed over.
  data = *record;
  if (lbContent) lbContent->SetText(record->details);
  if (lbTitle) lbTitle->SetText(record->title.empty() ? LocalizeUtils::GetText(kTitleRequire) : record->title);
  if (lbBtnExit)
    lbBtnExit->SetText(record->btnExitName.empty() ? LocalizeUtils::GetText("button/btnno") : record->btnExitName);
  if (lbBtnOk)
    lbBtnOk->SetText(record->btnOkName.empty() ? LocalizeUtils::GetText("button/btnyes") : record->btnOkName);
}

void RequirePopupScene::OnClickBtn(bool ok) {
  // The answer must be stored before closing, since closing leads to OnDisable, which reports it.
  isOk = ok;
  CloseTop();
}

void RequirePopupScene::OnDisable() {
  if (!data || !data->callback) return;
  // One answer per opening.
  auto callback = std::exchange(data->callback, nullptr);
  // The member is already empty here, so a callback that opens this popup again can store a new
  // one without it being wiped, and a second disable answers nothing.
  callback(isOk);
}

// ---- missing items ----

void UI::RequireBuyItemScene::OnSet(const std::any& value) {
  isOk = false;
  const auto* record = DataAs<RequireBuyItemData>(value);
  if (!record) return;
  data = *record;
  if (RequireLb) RequireLb->SetText(record->require);
  if (!record->items.empty()) LayoutRewardTiles(layout.Get(), giftPrefab.Get(), Items, record->items);
}

void UI::RequireBuyItemScene::OnClickBtn(bool ok) {
  isOk = ok;
  CloseTop();
}

// Answers as the popup hides. isOk is still false unless the yes button set it, and the callback
// is taken out before the call so that it runs once.
void UI::RequireBuyItemScene::OnHide() {
  if (!data || !data->callback) return;
  auto callback = std::exchange(data->callback, nullptr);
  callback(isOk);
}

// ---- two choices ----

void UI::RequireChoicePopupScene::OnSet(const std::any& value) {
  // None is what the caller receives when the popup closes without any of its buttons, as distinct
  // from Exit, which the close button gives.
  callbackType = RequireChoiceCallbackType::None;
  const auto* record = DataAs<RequireChoicePopupData>(value);
  if (!record) {
    if (ContentLb) ContentLb->SetText("");
    return;
  }
  callback = record->callback;
  if (ContentLb) ContentLb->SetText(record->message);
  if (leftItem) leftItem->SetData(record->leftItem);
  if (rightItem) rightItem->SetData(record->rightItem);
  // The state follows the quantity on offer: 0 or less passes false for that side, and each side
  // is decided on its own.
  if (leftBtn) SceneUtils::SetStateButton(*leftBtn, record->leftItem.Quantity > 0);
  if (rightBtn) SceneUtils::SetStateButton(*rightBtn, record->rightItem.Quantity > 0);
}

void UI::RequireChoicePopupScene::OnClickBtn(int index) {
  // The indexes are fixed by BuildRequireChoice: 0 is the right button, 1 the left one, and the
  // close button sends 2, which like any other value means Exit.
  callbackType = index == 0   ? RequireChoiceCallbackType::RewardVideo
                 : index == 1 ? RequireChoiceCallbackType::Gem
                              : RequireChoiceCallbackType::Exit;
  CloseTop();
}

void UI::RequireChoicePopupScene::OnDisable() {
  if (!callback) return;
  // Emptied before the call, so one opening gives one answer even if the callback opens the popup
  // again.
  auto answer = std::exchange(callback, nullptr);
  answer(callbackType);
}

// ---- reward gifts ----

engine::Vec2 RewardGiftPopupScene::PictureSize(int itemType) const {
  // The type arrives as a plain number; kinds not listed here, and numbers that match no kind, get
  // the general gift size.
  switch (static_cast<ItemKind>(itemType)) {
    case ItemKind::Gem:
      return gemItemSize;
    case ItemKind::Power:
      return powerItemSize;
    case ItemKind::Crystal:
      return crystalItemSize;
    case ItemKind::RuneKeyOpen:
      return keyRuneItemSize;
    default:
      return sizeGift;
  }
}

void RewardGiftPopupScene::OnSet(const std::any& data) {
  // The merged list is kept because the tiles are matched to it by index below.
  shown_ = RewardEntries::Merge(RewardEntries::Read(data));
  LayoutRewardTiles(layout.Get(), giftPrefab.Get(), Items, shown_);
  // Both bounds are needed: reused tiles can outnumber the entries, and without a prefab there can
  // be fewer tiles than entries. The size is set at each opening because a reused tile may have
  // held another kind before.
  for (size_t i = 0; i < shown_.size() && i < Items.size(); ++i) {
    RewardItemUI* tile = Items[i].Get();
    if (!tile || !tile->image) continue;
    if (auto* rect = tile->image->rectTransform()) rect->SetSizeDelta(PictureSize(shown_[i].Type));
  }
}

// ---- scenes ----

namespace {

// The popup component goes on root, and what the player sees goes under panel.
struct PopupParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
};

using UiBuild::AddText;

// Every popup button carries a label, so callers may set its text later; it
// starts with the word its name stands for, so no button shows up blank.
engine::Button& AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          bool exits, engine::Text** label = nullptr) {
  const std::string_view button = name;
  // Compared as string_view, so the characters count and not the pointers. Names other than these
  // two, such as "Left" or "ButtonExit", start with the OK word.
  const char* key = button == "ButtonYes" ? "button/btnyes" : button == "ButtonNo" ? "button/btnno" : "button/btnok";
  engine::Text* unused = nullptr;
  // Builders that pass exits as true add no listener of their own; those that pass false add one
  // that stores an answer before closing. The local slot gives the helper a place to write the
  // label when the caller does not want it.
  return UiBuild::AddButton(e, parent, name, position, {200, 80},
                            exits ? UiBuild::ButtonRole::Exit : UiBuild::ButtonRole::Click, LocalizeUtils::GetText(key),
                            label ? label : &unused);
}

// The name must be the one the scene is registered under, because NotifyPopupScene closes itself
// by the name of its object.
PopupParts AddPopupRoot(engine::Engine& e, const std::string& name, engine::Vec2 panelSize) {
  engine::Canvas& canvas = engine::CreateCanvas(e, name);
  PopupParts parts;
  parts.root = &canvas.gameObject();
  parts.root->AddComponent<SSRoot>();
  parts.panel = &engine::CreateUiObject(e, "Panel", parts.root, panelSize);
  // Opaque: the veil dims the screen below, and what the panel covers must not show through its words.
  parts.panel->AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
  parts.panel->AddComponent<SSuGUIScaleAnimation>();
  return parts;
}

engine::GameObject& AddTileRow(engine::Engine& e, engine::GameObject& parent, engine::Vec2 position) {
  engine::GameObject& row = engine::CreateUiObject(e, "Layout", &parent, {560, 150});
  row.GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.SetSpacing(10);
  layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
  return row;
}

// Makes the tile that the popups copy. The root gets its RectTransform here, while the picture,
// made by CreateUiObject, already has one.
void BuildTile(engine::Engine& e, engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta({120, 140});
  auto& tile = root.AddComponent<RewardItemUI>();
  engine::GameObject& picture = engine::CreateUiObject(e, "Image", &root, {100, 100});
  picture.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 15});
  tile.image = &picture.AddComponent<engine::Image>();
  tile.lbQuantity = &AddText(e, root, "Quantity", {0, -55}, {120, 30}, 24);
  engine::Text& description = AddText(e, root, "Description", {0, 0}, {120, 140}, 18);
  // The description is as large as the whole tile, so it starts hidden to keep the picture and
  // quantity visible.
  description.gameObject().SetActive(false);
  tile.description = &description;
}

// Registers the template on first use, so the builders may run in any order and share it. Null,
// when the template cannot be loaded or has no RewardItemUI, means popups without new tiles; the
// callers allow for that.
RewardItemUI* TileTemplate(engine::Engine& e) {
  if (!e.templates().Exists(kTileTemplate)) e.templates().Register(kTileTemplate, BuildTile);
  engine::GameObject* prefab = e.templates().Load(kTileTemplate);
  return prefab ? prefab->GetComponent<RewardItemUI>() : nullptr;
}

// A name already taken keeps its first builder, so registering again changes nothing.
void Register(engine::Engine& engine, const char* name, engine::SceneBuilder builder) {
  if (!engine.scenes().IsRegistered(name)) engine.scenes().Register(name, std::move(builder));
}

void BuildNotify(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "NotifyPopupScene", {500, 100});
  auto& popup = p.root->AddComponent<NotifyPopupScene>();
  popup.imgBg = p.panel->GetComponent<engine::Image>();
  // Wider than the 500 of the panel on purpose of layout: OnSet widens the panel to suit the text.
  popup.lbText = &AddText(e, *p.panel, "Text", {0, 0}, {1000, 90});
  // The listener holds a handle and tests it, so a click that comes after the popup is gone does
  // nothing.
  engine::Handle<NotifyPopupScene> self(&popup);
  p.panel->AddComponent<engine::Button>().onClick().AddListener([self] {
    if (self) self->Hide();
  });
}

void BuildNotifyRequire(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "NotifyRequirePopupScene", {640, 400});
  auto& popup = p.root->AddComponent<UI::NotifyRequirePopupScene>();
  popup.titleLb = &AddText(e, *p.panel, "Title", {0, 150}, {600, 60}, 34);
  popup.lbText = &AddText(e, *p.panel, "Text", {0, 20}, {600, 180});
  AddButton(e, *p.panel, "ButtonExit", {0, -140}, true);
}

void BuildRequire(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "RequirePopupScene", {640, 400});
  auto& popup = p.root->AddComponent<RequirePopupScene>();
  popup.lbTitle = &AddText(e, *p.panel, "Title", {0, 150}, {600, 60}, 34);
  popup.lbContent = &AddText(e, *p.panel, "Content", {0, 20}, {600, 180});
  engine::Text* exitLabel = nullptr;
  engine::Text* okLabel = nullptr;
  engine::Handle<RequirePopupScene> self(&popup);
  AddButton(e, *p.panel, "ButtonNo", {-150, -140}, false, &exitLabel).onClick().AddListener([self] {
    if (self) self->OnClickBtn(false);
  });
  AddButton(e, *p.panel, "ButtonYes", {150, -140}, false, &okLabel).onClick().AddListener([self] {
    if (self) self->OnClickBtn(true);
  });
  // Handed over so that OnSet can replace the default words with the names in the record.
  popup.lbBtnExit = exitLabel;
  popup.lbBtnOk = okLabel;
}

void BuildRequireBuyItem(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "RequireBuyItemScene", {640, 440});
  auto& popup = p.root->AddComponent<UI::RequireBuyItemScene>();
  popup.RequireLb = &AddText(e, *p.panel, "Require", {0, 150}, {600, 100});
  popup.layout = &AddTileRow(e, *p.panel, {0, 10});
  popup.giftPrefab = TileTemplate(e);
  engine::Handle<UI::RequireBuyItemScene> self(&popup);
  AddButton(e, *p.panel, "ButtonNo", {-150, -160}, false).onClick().AddListener([self] {
    if (self) self->OnClickBtn(false);
  });
  AddButton(e, *p.panel, "ButtonYes", {150, -160}, false).onClick().AddListener([self] {
    if (self) self->OnClickBtn(true);
  });
}

void BuildRequireChoice(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "RequireChoicePopupScene", {640, 440});
  auto& popup = p.root->AddComponent<UI::RequireChoicePopupScene>();
  popup.ContentLb = &AddText(e, *p.panel, "Content", {0, 150}, {600, 100});
  RewardItemUI* prefab = TileTemplate(e);
  engine::Handle<UI::RequireChoicePopupScene> self(&popup);
  // Each button answers for the item above it: the left one (gems) index 1, the right one (the video) index 0.
  const struct {
    const char* name;
    float x;
    bool left;
    int index;
  } sides[] = {{"Left", -150, true, 1}, {"Right", 150, false, 0}};
  // Places each button at y -60 and its tile at y 60 with the same x, so an item stands above the
  // button that answers for it.
  for (const auto& side : sides) {
    engine::Button& button = AddButton(e, *p.panel, side.name, {side.x, -60}, false);
    button.onClick().AddListener([self, index = side.index] {
      if (self) self->OnClickBtn(index);
    });
    // Without the template the tile stays null; the buttons still answer, and OnSet skips the
    // missing item.
    RewardItemUI* tile = prefab ? GameObjectUtils::AddChildren(*prefab, *p.panel) : nullptr;
    if (tile) tile->GetComponent<engine::RectTransform>()->SetAnchoredPosition({side.x, 60});
    (side.left ? popup.leftBtn : popup.rightBtn) = &button;
    (side.left ? popup.leftItem : popup.rightItem) = tile;
  }
  AddButton(e, *p.panel, "ButtonClose", {0, -170}, false).onClick().AddListener([self] {
    if (self) self->OnClickBtn(2);
  });
}

void BuildRewardGift(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "RewardGiftPopupScene", {680, 400});
  auto& popup = p.root->AddComponent<RewardGiftPopupScene>();
  // Set once while building, since OnSet changes just the tiles.
  AddText(e, *p.panel, "Title", {0, 150}, {600, 60}, 34).SetText(LocalizeUtils::GetText(kTitleReward));
  popup.layout = &AddTileRow(e, *p.panel, {0, 20});
  popup.giftPrefab = TileTemplate(e);
  AddButton(e, *p.panel, "ButtonExit", {0, -140}, true);
}

void BuildRating(engine::Engine& e, engine::Scene&) {
  PopupParts p = AddPopupRoot(e, "RatingPopupScene", {640, 400});
  p.root->AddComponent<RatingPopupScene>();
}

}  // namespace

// Must run before any of these popups is opened by name. It may be called again for the same
// engine, as names already registered are skipped.
void RegisterCommonPopupScenes(engine::Engine& engine) {
  Register(engine, "NotifyPopupScene", BuildNotify);
  Register(engine, "NotifyRequirePopupScene", BuildNotifyRequire);
  Register(engine, "RequirePopupScene", BuildRequire);
  Register(engine, "RequireBuyItemScene", BuildRequireBuyItem);
  Register(engine, "RequireChoicePopupScene", BuildRequireChoice);
  Register(engine, "RewardGiftPopupScene", BuildRewardGift);
  Register(engine, "RatingPopupScene", BuildRating);
}
