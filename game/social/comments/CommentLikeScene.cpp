/*
 * Shows one map's comments as a paged, sortable list and lets the player like and write them.
 * OnSet supplies the map and OnShow starts the first request; each answer passes through OnPage
 * into LoadUI, which fills comments, the rows the recycling list reads back through GetCellView.
 * savecomments holds the page rows without the show-more entry, so another order can be built from
 * them. Each show and hide raises opening_, and answers carrying an older number are ignored.
 * Cells are reused, so callbacks hold the record itself and a handle to the cell.
 */
#include "game/social/comments/CommentLikeScene.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/comments/CommentLikeService.h"

namespace Comment {

namespace {

namespace PW = Gameplay::PopupWidgets;

const std::string kName = "CommentLikeScene";
constexpr engine::Color kCellColor{0.16f, 0.18f, 0.26f, 1};
constexpr engine::Color kMuted{0.7f, 0.74f, 0.82f, 1};
constexpr engine::Color kLikeColor{0.85f, 0.3f, 0.4f, 1};
constexpr engine::Color kToggleOff{0.14f, 0.16f, 0.22f, 1};

// Writes to the local log first, then also sends the text through the backup client when a
// GameClient exists.
void LogToServer(const std::string& text) {
  Log::Error("[Comment] " + text);
  if (GameClient::Instance) GameClient::Instance->backUpClient().LogExceptionToServer(text);
}

engine::Text& PlainLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                         engine::Vec2 size, int fontSize, engine::TextAnchor anchor) {
  engine::Text& label = PW::Label(e, std::string(name), parent, at, size, fontSize);
  label.SetAlignment(anchor);
  label.SetRichText(false);  // the players' own words
  return label;
}

}  // namespace

// ---- sort toggle ----

void SelectSortItemUI::OnValueChanged(bool isSelect) {
  BaseToggleUI::OnValueChanged(isSelect);
  // Only the toggle that turns on reports. Changing the choice in a group also turns another
  // toggle off, which would otherwise report an order nobody chose.
  if (isSelect && OnToggleChange) OnToggleChange(SortType);
}

void SelectSortItemUI::Select() {
  // Set without notifying, so marking the first toggle in OnShow does not run OnToggleChange.
  if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
}

// ---- cell ----

void CommentItemUI::BindButtons() {
  // Both SetData overloads call this at every fill of a reused cell; the flag keeps the listeners
  // from being rebuilt each time.
  if (bound_.buttons) return;
  bound_.buttons = true;
  engine::Handle<CommentItemUI> self(this);
  if (engine::Button* like = LikeBtn.Get()) {
    // Drops the empty handler the button was built with, leaving one listener per button.
    like->onClick().RemoveAllListeners();
    like->onClick().AddListener([self] {
      if (self) self->OnClickLikeBtn();
    });
  }
  if (engine::Button* more = ShowMoreGo ? ShowMoreGo->GetComponent<engine::Button>() : nullptr) {
    more->onClick().RemoveAllListeners();
    more->onClick().AddListener([self] {
      if (self) self->OnClickShowMoreBtn();
    });
  }
}

void CommentItemUI::SetData(const CommentItemRef& record) {
  BindButtons();
  data = record;
  // A reused cell may have been the show-more row before, so its callback is cleared and both
  // parts are switched explicitly.
  callback = nullptr;
  if (engine::GameObject* more = ShowMoreGo.Get()) more->SetActive(false);
  if (engine::GameObject* body = CommentGo.Get()) body->SetActive(true);
  auto set = [](engine::Handle<engine::Text>& label, std::string_view text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
  };
  if (!record) {
    set(TimeLb, "");
    set(NameLb, "");
    set(CommentLb, "");
    set(LikeLb, "");
    return;
  }
  // An unreadable time blanks its label but the rest of the comment is still shown.
  if (std::optional<std::int64_t> seconds = record->Seconds()) {
    set(TimeLb, TimeManager::FormatSecondsToYYYYMMDD(*seconds));
  } else {
    Log::Error("[Comment] Time unreadable: \"" + record->time + "\"");
    set(TimeLb, "");
  }
  set(NameLb, record->player_name);
  set(CommentLb, record->message);
  UpdateLikeUI();
}

void CommentItemUI::SetData(std::function<void()> showMore) {
  BindButtons();
  // With data null, a like answer still under way for the former record no longer matches this
  // cell, and UpdateLikeUI does nothing.
  data = nullptr;
  callback = std::move(showMore);
  if (engine::GameObject* body = CommentGo.Get()) body->SetActive(false);
  if (engine::GameObject* more = ShowMoreGo.Get()) more->SetActive(true);
}

// False for a comment already liked, and also for a cell without a record or id; those two cases
// are reported to the server as well.
bool CommentItemUI::CheckCanLike() const {
  if (!data) {
    LogToServer("comment like null data");
    return false;
  }
  if (data->id.empty()) {
    LogToServer("comment like null id");
    return false;
  }
  return !CommentLikeService::Instance().Data().CheckLikedFromId(data->id);
}

void CommentItemUI::UpdateLikeUI() {
  if (!data) return;
  // Takes the larger of the count last confirmed in this run and the record's own. If a like was
  // confirmed at 11 and a fresh page still says 10, 11 is shown; once the page says 15, 15 is
  // shown.
  const std::int64_t shown =
      std::max(CommentLikeService::Instance().Data().GetLikeComment(data->id), data->number_likes);
  if (engine::Text* t = LikeLb.Get()) t->SetText(std::to_string(shown));
  if (engine::Button* b = LikeBtn.Get()) {
    const bool can = !data->id.empty() && !CommentLikeService::Instance().Data().CheckLikedFromId(data->id);
    SceneUtils::SetStateButton(*b, can, engine::Color::White());
  }
}

// Shows the like at once and settles it when the answer comes. A record at 7 goes to 8
// immediately; code 200 stores 8 as the confirmed count and saves, any other code takes the id out
// again and returns the record to 7.
void CommentItemUI::OnClickLikeBtn() {
  if (!CheckCanLike()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/liked_comment"));
    return;
  }
  // A shared reference keeps the record alive and lets the answer correct this very record, even
  // when the cell has moved on to another or the list was cleared.
  CommentItemRef record = data;
  CommentLikeService& service = CommentLikeService::Instance();
  // Entered before the request goes out, so the button is disabled by UpdateLikeUI and a second
  // click fails CheckCanLike while the answer is pending.
  service.Data().AddCommentLikeId(record->id);
  ++record->number_likes;
  UpdateLikeUI();
  engine::Handle<CommentItemUI> self(this);
  service.LikeComment(record->id, false, [record, self](int code) {
    CommentLikeService& likes = CommentLikeService::Instance();
    if (code == 200) {
      likes.Data().SetCacheLike(record->id, record->number_likes);
      likes.SaveData();
    } else {
      // Refused: neither shown as given nor saved, so it can be given again.
      Log::Warning("[Comment] Like refused: " + std::to_string(code));
      likes.Data().RemoveCommentLikeId(record->id);
      if (record->number_likes > 0) --record->number_likes;
    }
    // The cell may be gone or show another comment by now; it is redrawn only if it still holds
    // this record.
    if (self && self->data == record) self->UpdateLikeUI();
  });
}

void CommentItemUI::OnClickShowMoreBtn() {
  if (callback) callback();
}

void CommentItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("TimeLb", TimeLb);
  visitor.Field("NameLb", NameLb);
  visitor.Field("CommentLb", CommentLb);
  visitor.Field("LikeLb", LikeLb);
  visitor.Field("LikeBtn", LikeBtn);
  visitor.Field("ShowMoreGo", ShowMoreGo);
  visitor.Field("CommentGo", CommentGo);
}

// ---- screen ----

void CommentLikeScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for an empty value or another type. The screen then
  // has no map, and both GetComments and OnClickSendBtn stop early.
  const auto* item = std::any_cast<CommentLikeMapItem>(&data);
  dataType = item ? std::optional<CommentLikeMapItem>(*item) : std::nullopt;
  CommentLikeService::Instance().LoadData();
}

void CommentLikeScene::OnShow() {
  // Makes answers to requests of an earlier showing fail their comparison with opening_.
  ++opening_;
  sortType = SortType::Like;
  playerLanguage = BaseUser::Instance().UserInfoData().language;
  offsetIndex = 0;
  comments.clear();
  savecomments.clear();
  engine::Handle<CommentLikeScene> self(this);
  // The handlers are set again on every showing, each replacing the one before, and hold a handle
  // so that a destroyed screen is not called.
  for (engine::Handle<SelectSortItemUI>* toggle : {&LikeToggle, &LanguageToggle, &TimeToggle}) {
    if (SelectSortItemUI* t = toggle->Get())
      t->OnToggleChange = [self](SortType kind) {
        if (self) self->OnToggleChange(kind);
      };
  }
  // Select sends no notice, so the first page has to be requested explicitly afterwards.
  if (SelectSortItemUI* like = LikeToggle.Get()) like->Select();
  GetComments();
}

void CommentLikeScene::OnHide() {
  ++opening_;
  comments.clear();
  savecomments.clear();
  // The rows were just cleared, so the list is detached and reloaded to let go of its old cells.
  // Clearing sourceSet_ makes the next LoadUI attach it again.
  if (engine::RecyclingList* list = Scroller.Get()) {
    list->SetDataSource(nullptr);
    list->ReloadData();
  }
  sourceSet_ = false;
  // Called last, when the screen has already dropped its rows and its pending answers.
  if (dataType && dataType->Callback) dataType->Callback();
}

void CommentLikeScene::GetComments() {
  if (!dataType) {
    comments.clear();
    if (engine::RecyclingList* list = Scroller.Get(); list && sourceSet_) list->ReloadData();
    return;
  }
  // The page number advances with the request, not the answer, so two requests in a row ask for
  // different pages: the first starts at 0, the second at offset, the third at 2 * offset.
  const int page = offsetIndex++;
  engine::Handle<CommentLikeScene> self(this);
  const int opening = opening_;
  CommentLikeService::Instance().GetComment(
      static_cast<int>(dataType->PlayType), dataType->MapId, "", page * offset,
      [self, opening](std::optional<std::vector<CommentItemRef>> list) {
        if (self && self->opening_ == opening) self->OnPage(std::move(list));
      });
}

void CommentLikeScene::OnPage(std::optional<std::vector<CommentItemRef>> list) {
  // No list means the request failed or was unreadable; the rows already shown stay as they are.
  if (!list) return;
  // Only the new page is put in order and then appended, so rows of earlier pages keep their
  // places while the player reads.
  SortList(*list, sortType, playerLanguage);
  savecomments.insert(savecomments.end(), list->begin(), list->end());
  LoadUI(*list);
}

void CommentLikeScene::LoadUI(const std::vector<CommentItemRef>& list) {
  if (list.empty()) return;
  // The show-more entry must stay single and last, so the old one is removed before the rows are
  // added. Three comments and the entry, joined by a page of two, become five comments and the
  // entry: six rows.
  if (!comments.empty() && dynamic_cast<const CommentShowItem*>(comments.back().get())) comments.pop_back();
  comments.insert(comments.end(), list.begin(), list.end());
  comments.push_back(std::make_shared<CommentShowItem>());
  engine::RecyclingList* scroller = Scroller.Get();
  if (!scroller) return;
  // The source is attached only once there are rows to show, and stays attached for later pages.
  if (!sourceSet_) {
    scroller->SetDataSource(this);
    sourceSet_ = true;
  }
  // Read before the reload and put back after it, so adding a page does not move the player away
  // from where he was.
  const float kept = scroller->scrollPosition();
  scroller->ReloadData();
  scroller->SetScrollPosition(kept);
}

void CommentLikeScene::OnClickShowMore() { GetComments(); }

void CommentLikeScene::OnToggleChange(SortType kind) {
  // Choosing the current order again must not rebuild the list and lose the scroll position.
  if (kind == sortType) return;
  sortType = kind;
  comments.clear();
  // The Language order erases rows, so it works on a copy; savecomments keeps its rows for the
  // next choice.
  std::vector<CommentItemRef> copy = savecomments;
  SortList(copy, kind, playerLanguage);
  if (engine::RecyclingList* list = Scroller.Get()) {
    // Detached and emptied first, because LoadUI returns early on an empty result and would
    // otherwise leave the former rows on screen.
    list->SetDataSource(nullptr);
    sourceSet_ = false;
    list->ReloadData();
  }
  LoadUI(copy);
  // LoadUI restores the position it found, so the move to 0 has to come after it.
  if (engine::RecyclingList* list = Scroller.Get()) list->SetScrollPosition(0);
}

bool CommentLikeScene::CheckLength(const std::string& text) {
  // Counted in characters rather than bytes, so a letter that takes several bytes in UTF-8 counts
  // once. Both limits are allowed lengths.
  const std::size_t n = engine::Utf8Length(text);
  return n >= static_cast<std::size_t>(kMinCharacters) && n <= static_cast<std::size_t>(kMaxCharacters);
}

void CommentLikeScene::OnClickSendBtn() {
  if (!dataType) return;
  engine::InputField* field = InputField.Get();
  const std::string text = field ? field->text() : std::string();
  if (!CheckLength(text)) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("social/require_setname", {kMinCharacters, kMaxCharacters}));
    return;
  }
  CommentLikeService& service = CommentLikeService::Instance();
  // Tested after the length, so a text of the wrong length gets the length notice even while the
  // waiting time still runs.
  if (!service.Data().CheckCanComment()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("default/commentlike_not_send", {5}));
    return;
  }
  // A text of nothing but blanks can have a valid length; it is dropped here without a notice.
  if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return;
  engine::Handle<CommentLikeScene> self(this);
  const int opening = opening_;
  service.CreateComment(static_cast<int>(dataType->PlayType), dataType->MapId,
                        BaseUser::Instance().UserInfoData().language, text,
                        [self, opening](CommentItemRef record, int code) {
                          CommentLikeService& comments = CommentLikeService::Instance();
                          // The waiting time starts when the answer arrives, whatever its code. It
                          // is set and saved before the check on the screen, so closing the screen
                          // in the meantime does not avoid it.
                          comments.Data().SetTimeCommentFuture(TimeManager::Instance().NowInSeconds() +
                                                               kCommentGapSeconds);
                          comments.SaveData();
                          if (code != 200) PopUpUtils::ShowNotifyError(code);
                          if (!self || self->opening_ != opening) return;
                          // The entry is emptied only when a record came back; after a failure the
                          // typed text stays for another try.
                          if (record && self->InputField) self->InputField->SetText("");
                          self->UpdateCreateCommentUI(record);
                        });
}

void CommentLikeScene::UpdateCreateCommentUI(const CommentItemRef& record) {
  if (!record) return;
  // Through LoadUI the new comment lands after the rows shown and just before the show-more entry,
  // whatever the current order.
  LoadUI({record});
  // The last index is the show-more entry, directly below the new comment. Short lists are not
  // scrolled.
  if (static_cast<int>(comments.size()) > kJumpAfterEntries) ScrollToIndex(static_cast<int>(comments.size()) - 1);
}

void CommentLikeScene::ScrollToIndex(int index) {
  // With no cells the upper bound would be -1, below the lower bound 0, which std::clamp does not
  // allow.
  if (engine::RecyclingList* list = Scroller.Get(); list && list->numberOfCells() > 0)
    list->JumpToDataIndex(std::clamp(index, 0, list->numberOfCells() - 1));
}

// Includes the show-more entry, which is a row of its own.
int CommentLikeScene::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(comments.size()); }

float CommentLikeScene::GetCellViewSize(engine::RecyclingList&, int) { return CellViewSize; }

engine::RecyclingListCell& CommentLikeScene::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  // The cast relies on CellView being the row made by BuildCell, which carries a CommentItemUI.
  auto& cell = static_cast<CommentItemUI&>(list.GetCellView(CellView->gameObject()));
  // An index outside the rows gives a null entry, and SetData then blanks the cell instead of
  // keeping the texts of its former row.
  const CommentItemRef entry =
      dataIndex >= 0 && dataIndex < static_cast<int>(comments.size()) ? comments[static_cast<size_t>(dataIndex)] : nullptr;
  // The show-more entry is told apart by its type alone; its fields are all empty.
  if (entry && dynamic_cast<const CommentShowItem*>(entry.get())) {
    engine::Handle<CommentLikeScene> self(this);
    cell.SetData([self] {
      if (self) self->OnClickShowMore();
    });
  } else {
    cell.SetData(entry);
  }
  return cell;
}

void CommentLikeScene::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("InputField", InputField);
  visitor.Field("SendBtn", SendBtn);
  visitor.Field("CellView", CellView);
  visitor.Field("Scroller", Scroller);
  visitor.Field("CellViewSize", CellViewSize);
  visitor.Field("LikeToggle", LikeToggle);
  visitor.Field("LanguageToggle", LanguageToggle);
  visitor.Field("TimeToggle", TimeToggle);
}

// ---- building ----

namespace {

// Makes the row that the list takes as its pattern. The comment body and the show-more button are
// siblings, so SetData can show one and hide the other. The buttons get empty handlers here, and
// BindButtons gives each cell its own.
CommentItemUI& BuildCell(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& row = PW::Panel(e, "CommentRow", parent, {0, 0}, {1000, 94}, kCellColor);
  row.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& cell = row.AddComponent<CommentItemUI>();
  engine::GameObject& body = PW::Part(e, "Comment", row, {0, 0}, {1000, 94});
  cell.CommentGo = &body;
  cell.NameLb = &PlainLabel(e, "Name", body, {-230, 28}, {500, 30}, 22, engine::TextAnchor::MiddleLeft);
  cell.NameLb->SetColor(ShopWidgets::kGold);
  cell.TimeLb = &PlainLabel(e, "Time", body, {250, 28}, {200, 30}, 18, engine::TextAnchor::MiddleRight);
  cell.TimeLb->SetColor(kMuted);
  cell.CommentLb = &PlainLabel(e, "Text", body, {-60, -14}, {840, 56}, 18, engine::TextAnchor::UpperLeft);
  cell.LikeBtn = &ShopWidgets::Button(e, "ButtonLike", body, {440, 10}, {90, 50}, "", kLikeColor, [] {});
  ShopWidgets::Picture(e, "Heart", cell.LikeBtn->gameObject(), {0, 0}, {42, 42}, "SocialIcons/like");
  cell.LikeLb = &PlainLabel(e, "Likes", body, {440, -30}, {90, 26}, 20, engine::TextAnchor::MiddleCenter);
  engine::Button& more = ShopWidgets::Button(e, "ButtonShowMore", row, {0, 0}, {420, 64},
                                             LocalizeUtils::GetText("comment/show_more"), ShopWidgets::kBlue, [] {});
  cell.ShowMoreGo = &more.gameObject();
  more.gameObject().SetActive(false);
  return cell;
}

SelectSortItemUI& BuildToggle(engine::Engine& e, engine::GameObject& parent, engine::ToggleGroup& group,
                              const char* name, engine::Vec2 at, const char* key, SortType kind) {
  engine::GameObject& face = PW::Panel(e, name, parent, at, {200, 56}, kToggleOff);
  engine::GameObject& on = PW::Panel(e, "On", face, {0, 0}, {200, 56}, ShopWidgets::kBlue);
  on.GetComponent<engine::Image>()->SetRaycastTarget(false);
  PW::Label(e, "Text", face, {0, 0}, {190, 50}, LocalizeUtils::GetText(key), 22);
  auto& toggle = face.AddComponent<engine::Toggle>();
  // The blue face is the toggle's graphic, so it marks the chosen order over the dark one.
  toggle.SetGraphic(on.GetComponent<engine::Image>());
  toggle.SetGroup(&group);
  auto& item = face.AddComponent<SelectSortItemUI>();
  item.toggle = &toggle;
  // The value OnValueChanged reports, and so the order this toggle stands for.
  item.SortType = kind;
  return item;
}

}  // namespace

void CommentLikeScene::RegisterScene(engine::Engine& engine) {
  // A repeated call leaves the first registration in place.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName.c_str(), 30, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<CommentLikeScene>();
    engine::Handle<CommentLikeScene> self(&scene);
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 0}, {1120, 660}, ShopWidgets::kPanel);
    PW::Label(e, "Title", panel, {-390, 288}, {320, 60}, LocalizeUtils::GetText("comment/title"), 34)
        .SetColor(ShopWidgets::kGold);

    // Clear of the close button at the top right.
    engine::GameObject& sorts = PW::Part(e, "Sorts", panel, {50, 288}, {640, 60});
    // All three toggles join this group, which ties them together as one choice.
    auto& group = sorts.AddComponent<engine::ToggleGroup>();
    scene.LikeToggle = &BuildToggle(e, sorts, group, "ToggleLike", {-210, 0}, "comment/sort_like", SortType::Like);
    scene.LanguageToggle =
        &BuildToggle(e, sorts, group, "ToggleLanguage", {0, 0}, "comment/sort_language", SortType::Language);
    scene.TimeToggle = &BuildToggle(e, sorts, group, "ToggleTime", {210, 0}, "comment/sort_time", SortType::Time);

    engine::GameObject& viewport = PW::Panel(e, "Viewport", panel, {0, 10}, {1040, 480}, {0.06f, 0.07f, 0.1f, 1});
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {1020, 480});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    auto& list = viewport.AddComponent<engine::RecyclingList>();
    list.SetPadding(6, 6);
    scene.Scroller = &list;

    // The text entry and the send button.
    engine::GameObject& entry = PW::Panel(e, "Input", panel, {-110, -276}, {820, 64}, {0.95f, 0.95f, 0.92f, 1});
    engine::Text& typed = PlainLabel(e, "Text", entry, {0, 0}, {796, 56}, 22, engine::TextAnchor::MiddleLeft);
    typed.SetColor({0.1f, 0.1f, 0.12f, 1});
    engine::Text& hint = PlainLabel(e, "Placeholder", entry, {0, 0}, {796, 56}, 22, engine::TextAnchor::MiddleLeft);
    hint.SetText(LocalizeUtils::GetText("comment/placeholder"));
    hint.SetColor({0.45f, 0.45f, 0.5f, 1});
    auto& field = entry.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(2 * kMaxCharacters);  // past 500 refused with its notice
    scene.InputField = &field;
    // The button holds a handle to the screen, so a click after its end does nothing.
    scene.SendBtn = &ShopWidgets::Button(e, "ButtonSend", panel, {420, -276}, {200, 64},
                                         LocalizeUtils::GetText("comment/send"), ShopWidgets::kGreen, [self] {
                                           if (self) self->OnClickSendBtn();
                                         });

    // Placed under the root and not in the scrolled content, since it is a pattern and not a row;
    // it stays inactive for the same reason.
    CommentItemUI& cell = BuildCell(e, root);
    cell.gameObject().SetActive(false);
    scene.CellView = &cell;
    AddCloseButton(e, panel, {460, 288}, {180, 56});  // in the header: the panel fills the corner
  });
}

}  // namespace Comment
