/*
 * Builds the tournament's main screen and runs it: a header, buttons and four ranking tabs that
 * share one recycled list, one row template and one own-row holder. Opening is a chain of
 * callbacks (version check, login, name, configuration), and the content loads when the last one
 * succeeds. LoadUI then selects tab 0; the tab bar's message makes the matching tab request its
 * ranking, store the player's own row in the service's data and become the list's source. Replies
 * can come after the screen has gone, so callbacks hold a handle and test it.
 */
#include "game/social/tournament/screens/TournamentScene.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Redact.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/state/StartGameData.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/OverlayUse.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/CheckWaitConnect.h"
#include "game/profile/startup/CloseButton.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/config/units/HeroData.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialUtils.h"
#include "game/social/DravLogin.h"
#include "game/social/rating/RatingController.h"
#include "game/social/tournament/screens/TournamentPopups.h"
#include "game/social/tournament/service/TournamentReplies.h"
#include "game/social/tournament/service/TournamentService.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace Tournament {

namespace {

namespace PW = Gameplay::PopupWidgets;
using Gameplay::PopupCallbackType;
using ShopWidgets::kGold;
using ShopWidgets::Picture;

constexpr engine::Color kTabActive{0.2f, 0.45f, 0.8f, 1};
constexpr engine::Color kTabInactive{0.14f, 0.16f, 0.22f, 1};
constexpr engine::Color kOwnRow{0.28f, 0.22f, 0.1f, 1};
// The position in this array is the tab index. It must stay in step with the cases in
// TournamentContentUI::HandleRanking: 0 group, 1 season, 2 and 3 grand.
constexpr std::array<const char*, 4> kTabKeys = {"tournament/tab_group", "tournament/tab_season",
                                                 "tournament/tab_grand", "tournament/tab_grand_all"};
// Each row gets this many hero pictures; SetHeroes hides those a player has no hero for.
constexpr int kHeroSlots = 3;

TournamentService& Service() { return TournamentService::Instance(); }
std::int64_t Now() { return TimeManager::Instance().NowInSeconds(); }
std::string Text(const char* key) { return LocalizeUtils::GetText(key); }

// Left alignment makes names of different lengths start at the same x in each row.
engine::Text& LeftLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, int fontSize) {
  engine::Text& label = PW::Label(e, std::string(name), parent, at, size, fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

// Makes the coloured tile with the code's text over it. The text size follows the tile's height: a
// 48 by 32 tile gets 32 * 0.55 = 17.6, cut to 17.
FlagTileUI& FlagTile(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject& tile = PW::Panel(e, "Flag", parent, at, size, {0.3f, 0.3f, 0.35f, 1});
  tile.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& flag = tile.AddComponent<FlagTileUI>();
  flag.face = tile.GetComponent<engine::Image>();
  engine::Text& code = PW::Label(e, std::string("Code"), tile, {0, 0}, size, static_cast<int>(size.y * 0.55f));
  code.SetRichText(false);
  flag.code = &code;
  // Puts the tile in its unknown state, a grey "?", until a row's data arrives.
  flag.SetCountry("");
  return flag;
}

// Builds both the list's row template and the player's own row, so the two keep the same columns.
// It creates the season and the grand parts together, one over the other;
// TournamentItemUI::SetActive later picks which one shows.
TournamentItemUI& BuildRow(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Color color) {
  engine::GameObject& row = PW::Panel(e, name, parent, {0, 0}, {740, 74}, color);
  row.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& cell = row.AddComponent<TournamentItemUI>();
  cell.rankLb = &PW::Label(e, std::string("Place"), row, {-330, 0}, {80, 50}, 26);
  cell.rankLb->SetColor(kGold);
  cell.RankImg = &Picture(e, "Tier", row, {-262, 0}, {52, 52}, "");
  cell.countryImg = &FlagTile(e, row, {-206, 0}, {48, 32});
  engine::Text& nameLabel = LeftLabel(e, "Name", row, {-70, 0}, {200, 50}, 24);
  // Player names are shown as typed: with rich text on, a name holding markup would be formatted
  // instead of printed.
  nameLabel.SetRichText(false);
  cell.nameLb = &nameLabel;
  // The pictures stand 50 apart, at x = 70, 120 and 170, between the name and the score columns.
  for (int i = 0; i < kHeroSlots; ++i)
    cell.heroImgs.push_back(&Picture(e, "Hero", row, {70.0f + 50 * i, 0}, {46, 46}, ""));
  engine::GameObject& season = PW::Part(e, "Season", row, {0, 0}, {740, 74});
  cell.seasonGo = &season;
  cell.waveLb = &PW::Label(e, std::string("Wave"), season, {250, 0}, {90, 50}, 24);
  cell.scoreLb = &PW::Label(e, std::string("Score"), season, {330, 0}, {90, 50}, 26);
  cell.scoreLb->SetColor(kGold);
  engine::GameObject& grand = PW::Part(e, "Grand", row, {0, 0}, {740, 74});
  cell.grandSeasonGo = &grand;
  Picture(e, "EloIcon", grand, {250, 0}, {40, 40}, "Tournament/elo");
  cell.eloLb = &PW::Label(e, std::string("Elo"), grand, {320, 0}, {110, 50}, 26);
  cell.eloLb->SetColor(kGold);
  return cell;
}

engine::Text& HeaderLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, int size) {
  engine::Text& label = PW::Label(e, std::string(name), parent, at, {340, 40}, size);
  return label;
}

}  // namespace

// ---- flag ----

void FlagTileUI::SetCountry(const std::string& value) {
  // An unrecognised code is not kept: country becomes empty and the tile shows a grey "?".
  const bool known = PathUtils::IsCountryCode(value);
  country = known ? value : std::string();
  std::string shown = known ? value : "?";
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ShopWidgets::SetText(code.Get(), shown);
  if (engine::Image* image = face.Get()) {
    if (!known) {
      image->SetColor({0.35f, 0.35f, 0.38f, 1});
      // The colour below reads the first two characters, so an unknown value, which may be
      // shorter, must leave here.
      return;
    }
    // Derives a steady colour from the code, so a country looks the same in each row. For "us"
    // (117 and 115), h = 3627 + 1955 = 5582; the remainders are 3, 6 and 3, giving red 0.49, green
    // 0.67 and blue 0.6. The remainders keep each channel between 0.25 and 0.73.
    const unsigned h = static_cast<unsigned char>(value[0]) * 31u + static_cast<unsigned char>(value[1]) * 17u;
    image->SetColor({0.25f + (h % 7) * 0.08f, 0.25f + (h / 7 % 7) * 0.07f, 0.3f + (h / 49 % 5) * 0.1f, 1});
  }
}

// The two widget handles are visited, but country is not: SetCountry sets it together with what
// the tile shows.
void FlagTileUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("code", code);
  visitor.Field("face", face);
}

// ---- a row ----

void TournamentItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("rankLb", rankLb);
  visitor.Field("nameLb", nameLb);
  visitor.Field("waveLb", waveLb);
  visitor.Field("scoreLb", scoreLb);
  visitor.Field("eloLb", eloLb);
  visitor.Field("countryImg", countryImg);
  visitor.Field("RankImg", RankImg);
  visitor.Field("heroImgs", heroImgs);
  visitor.Field("seasonGo", seasonGo);
  visitor.Field("grandSeasonGo", grandSeasonGo);
}

// Places 0 to 9999 are printed as they are; a negative place or one from 10000 up becomes "N/A",
// which also keeps the text within its narrow column.
std::string TournamentItemUI::OrderText(std::int64_t order) {
  return order >= 0 && order <= 9999 ? std::to_string(order) : "N/A";
}

// Goes through the pictures, not the heroes, so extra heroes are ignored and spare pictures are
// hidden. With heroes {3, 12}, the first picture shows hero 3, the second is hidden because 12 is
// outside 0 to 9, and the third is hidden for want of an entry.
void TournamentItemUI::SetHeroes(const std::vector<int>& heroes) {
  for (std::size_t i = 0; i < heroImgs.size(); ++i) {
    engine::Image* image = heroImgs[i].Get();
    if (!image) continue;
    const bool shown = i < heroes.size() && heroes[i] >= 0 && heroes[i] < 10;
    // Set in both directions, because a recycled cell may still have the picture hidden or shown
    // from its previous row.
    image->gameObject().SetActive(shown);
    if (shown) image->SetSpritePath(PathUtils::HeroIcon(heroes[i]));
  }
}

void TournamentItemUI::SetRankIcon(int rank) {
  if (engine::Image* image = RankImg.Get()) {
    // RankType::None doubles as the upper bound: values from 0 up to just below it have an icon,
    // and others hide the picture.
    const bool shown = rank >= 0 && rank < static_cast<int>(RankType::None);
    image->gameObject().SetActive(shown);
    if (shown) image->SetSpritePath(RankIconPath(rank));
  }
}

// Fills what the season-type rows have in common and leaves the tier icon alone; the two overloads
// below add it.
void TournamentItemUI::SetData(const TournamentItem& data, std::int64_t order) {
  SetActive(true);
  ShopWidgets::SetText(rankLb.Get(), OrderText(order));
  ShopWidgets::SetText(nameLb.Get(), data.player_name);
  ShopWidgets::SetText(waveLb.Get(), std::to_string(data.wave));
  ShopWidgets::SetText(scoreLb.Get(), std::to_string(data.score));
  if (FlagTileUI* flag = countryImg.Get()) flag->SetCountry(data.country);
  SetHeroes(data.used_heroes);
}

void TournamentItemUI::SetData(const TournamentItem& data, std::int64_t order, RankType type) {
  SetData(data, order);
  // A type other than None overrides the tier stored in the row, giving the whole list one icon;
  // None lets each row show its own.
  SetRankIcon(type == RankType::None ? data.rank : static_cast<int>(type));
}

// For the own row above the list, which has no list index to count from: the place is the one
// stored in the row by SetPlayerSeasonData.
void TournamentItemUI::SetData(const TournamentItem& data) {
  SetData(data, data.order);
  SetRankIcon(data.rank);
}

// The grand version shows elo in place of wave and score, and sets the tier icon itself.
void TournamentItemUI::SetData(const TournamentGrandItem& data, std::int64_t order) {
  SetActive(false);
  ShopWidgets::SetText(rankLb.Get(), OrderText(order));
  ShopWidgets::SetText(nameLb.Get(), data.player_name);
  ShopWidgets::SetText(eloLb.Get(), std::to_string(data.elo));
  if (FlagTileUI* flag = countryImg.Get()) flag->SetCountry(data.country);
  SetHeroes(data.used_heroes);
  SetRankIcon(data.rank);
}

// Exactly one of the two overlapping parts is left active. It runs on each fill, since the same
// cell or own-row holder can go from a season row to a grand row and back.
void TournamentItemUI::SetActive(bool isActiveSeason) {
  if (engine::GameObject* go = seasonGo.Get()) go->SetActive(isActiveSeason);
  if (engine::GameObject* go = grandSeasonGo.Get()) go->SetActive(!isActiveSeason);
}

// ---- a tab ----

bool TournamentContentUI::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  // The scene registers the holders of all four tabs as listeners, so each tab can receive this
  // message; the index test in OnTabbarChanged decides which one acts.
  if (id != engine::MessageId("OnTabbarChanged")) return false;
  OnTabbarChanged(arg.Int());
  return true;
}

void TournamentContentUI::OnTabbarChanged(int tab) {
  // Ignores messages meant for another tab, and a second tap on the tab that is already current,
  // so neither causes a reload.
  if (tab != index || IndexCurrent == index) return;
  if (IndexCurrent < 0) ClearData();
  IndexCurrent = index;
  // Rows that were fetched before are shown again without a new request. A present but empty list
  // counts as fetched too.
  if (data) {
    rankType = RankType::None;
    LoadUI();
    return;
  }
  // Shows the tab at once (empty) while its rows are on their way.
  LoadUI();
  // One request at a time for each tab: coming back before the reply has arrived sends no second
  // one, and the first reply will fill the list.
  if (waiting_) return;
  waiting_ = true;
  engine::Handle<TournamentContentUI> self(this);
  Service().GetRanking(index, [self](const std::optional<std::string>& text) {
    if (TournamentContentUI* tab = self.Get()) {
      // Cleared before the reply is read, so that no early return in HandleRanking can leave the
      // tab waiting for good.
      tab->waiting_ = false;
      tab->HandleRanking(text);
    }
  });
}

// Reads the reply according to the tab. In each case the player's own row is worked out before
// LoadUI, and data is set before LoadUI because the list takes its row count from it.
void TournamentContentUI::HandleRanking(const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    // Makes the list present but empty: no rows are shown, and OnTabbarChanged does not ask again
    // until the data is cleared.
    data.emplace();
    LoadUI();
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/error"));
    return;
  }
  std::string error;
  TournamentData& state = Service().Data();
  switch (index) {
    case 0: {
      std::optional<ParseGroupContent> group = ReadGroupRanking(*text, error);
      if (!group) {
        Log::Error("[Tournament] Group ranking unreadable: " + error);
        // data stays unset, which OnTabbarChanged treats as not fetched yet.
        return;
      }
      // Must come before the rows are copied into data, as it writes the player's place into the
      // matching row.
      SetPlayerGroupData(group->player_list);
      data.emplace(group->player_list.begin(), group->player_list.end());
      rankType = RankType::None;
      LoadUI();
      // Passes the player's tier to TournamentScene::SetHeader, which LoadUI installed as this
      // callback. The group tab is the one that does so, and it is the tab selected first.
      if (RankingCallback) RankingCallback(RankUserData{static_cast<RankType>(state.PlayerData().playerData().rank)});
      return;
    }
    case 1: {
      std::optional<std::vector<TournamentItem>> rows = ReadSeasonRanking(*text, error);
      if (!rows) Log::Error("[Tournament] Season ranking unreadable: " + error);
      // A null list, meaning an unreadable reply, leaves the stored season row as it was.
      SetPlayerSeasonData(rows ? &*rows : nullptr);
      // Must run before LoadUI, which looks at whether the own row is active to decide the list's
      // height.
      ShowOwnerSeasonItem();
      if (!rows) return;
      data.emplace(rows->begin(), rows->end());
      rankType = RankType::None;
      LoadUI();
      return;
    }
    case 2:
    // Both grand tabs read the same row format; what tells them apart is the index sent with the
    // request.
    case 3: {
      std::optional<std::vector<TournamentGrandItem>> rows = ReadGrandRanking(*text, error);
      if (!rows) Log::Error("[Tournament] Grand ranking unreadable: " + error);
      UpdatePlayerGrandSeasonData(rows ? &*rows : nullptr);
      ShowOwnerGrandSeasonItem();
      if (!rows) return;
      data.emplace(rows->begin(), rows->end());
      LoadUI();
      return;
    }
    default: return;
  }
}

namespace {

// The player's row by name: the remembered position first, else the first match (its position kept).
template <class Row>
Row* FindOwn(std::vector<Row>& rows, std::int64_t& remembered) {
  const std::string& name = BaseUser::Instance().UserInfoData().name;
  // Without a name there is nothing to match, and an empty name could otherwise match a row whose
  // name is empty too.
  if (name.empty()) return nullptr;
  // The remembered position may come from an earlier ranking, so both its range and the name there
  // are checked. With 12 remembered and 10 rows now, the test fails and the search below runs.
  // When several rows bear the same name, a remembered position that still matches wins over the
  // first match.
  if (remembered >= 0 && remembered < static_cast<std::int64_t>(rows.size()) &&
      rows[static_cast<std::size_t>(remembered)].player_name == name)
    return &rows[static_cast<std::size_t>(remembered)];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].player_name != name) continue;
    remembered = static_cast<std::int64_t>(i);
    return &rows[i];
  }
  // The remembered position is left unchanged when no row matches.
  return nullptr;
}

}  // namespace

void TournamentContentUI::SetPlayerGroupData(std::vector<TournamentItem>& rows) {
  TournamentPlayerData& own = Service().Data().PlayerData();
  if (TournamentItem* row = FindOwn(rows, groupIndex)) {
    // Positions count from 0 and places from 1, so position 0 is stored as place 1. FindOwn has
    // just made sure groupIndex points at this row.
    row->order = groupIndex + 1;
    // Stores a copy, because the rows belong to a reply that is dropped once HandleRanking
    // returns.
    own.SetPlayerGroupData(std::make_shared<TournamentItem>(*row));
  } else {
    own.SetPlayerGroupData(nullptr);
  }
}

// When the player is in the list, the stored row is a copy of that entry. Otherwise a row is made
// from the group row, so the screen can still show the player below the listed places.
void TournamentContentUI::SetPlayerSeasonData(std::vector<TournamentItem>* rows) {
  if (!rows) return;
  TournamentPlayerData& own = Service().Data().PlayerData();
  if (TournamentItem* row = FindOwn(*rows, seasonIndex)) {
    row->order = seasonIndex + 1;
    own.SetPlayerSeasonData(std::make_shared<TournamentItem>(*row));
    return;
  }
  // Read before SetPlayerSeasonData replaces the stored row; 0 stands for no known place.
  const std::int64_t previous = own.seasonData() ? own.seasonData()->order : 0;
  auto made = std::make_shared<TournamentItem>(*own.groupData());
  // The estimate needs the last listed row, and back() on an empty vector is undefined. With an
  // empty list, the place copied from the group row remains. Otherwise a known positive place is
  // kept, and an estimate from the player's score, the last score and the row count is made just
  // when there is none.
  if (!rows->empty())
    made->order = previous > 0 ? previous
                               : TournamentPlayerData::GetFakeOrder(made->score, rows->back().score,
                                                                    static_cast<std::int64_t>(rows->size()));
  own.SetPlayerSeasonData(made);
}

// Works like SetPlayerSeasonData, but the grand list compares elo, so the made row is put together
// from two sources: the group row and the player's data.
void TournamentContentUI::UpdatePlayerGrandSeasonData(std::vector<TournamentGrandItem>* rows) {
  if (!rows) return;
  TournamentPlayerData& own = Service().Data().PlayerData();
  if (TournamentGrandItem* row = FindOwn(*rows, grandseasonIndex)) {
    row->order = grandseasonIndex + 1;
    own.SetPlayerGrandSeasonData(std::make_shared<TournamentGrandItem>(*row));
    return;
  }
  const std::int64_t previous = own.grandSeasonData() ? own.grandSeasonData()->order : 0;
  auto made = std::make_shared<TournamentGrandItem>();
  made->InsertData(*own.groupData());
  made->InsertData(own.playerData());
  // Same rule as for the season: a known place stays, else it is estimated, here from the player's
  // elo against that of the last listed row.
  if (!rows->empty())
    made->order = previous > 0 ? previous
                               : TournamentPlayerData::GetFakeOrder(own.playerData().elo, rows->back().elo,
                                                                    static_cast<std::int64_t>(rows->size()));
  own.SetPlayerGrandSeasonData(made);
}

void TournamentContentUI::ShowOwnerSeasonItem() {
  TournamentItemUI* holder = OwnerItem.Get();
  if (!holder) return;
  const TournamentItem& row = *Service().Data().PlayerData().seasonData();
  // A player with no score, no wave or no name has nothing to show yet, so the holder is hidden
  // instead of showing zeros.
  const bool shown = row.score != 0 && row.wave != 0 && !row.player_name.empty();
  holder->gameObject().SetActive(shown);
  if (shown) holder->SetData(row);
}

void TournamentContentUI::ShowOwnerGrandSeasonItem() {
  TournamentItemUI* holder = OwnerItem.Get();
  if (!holder) return;
  const TournamentGrandItem& row = *Service().Data().PlayerData().grandSeasonData();
  // Wave and score are not tested here, as the grand part of the row does not show them; elo and
  // the name decide.
  const bool shown = row.elo != 0 && !row.player_name.empty();
  holder->gameObject().SetActive(shown);
  if (shown) holder->SetData(row, row.order);
}

// Shows this tab's rows in the shared list. Calls from a tab that is not current do nothing, so a
// late reply is kept in data without disturbing the tab on screen.
void TournamentContentUI::LoadUI() {
  if (IndexCurrent != index) return;
  TournamentItemUI* holder = OwnerItem.Get();
  // The own row shows on the season and grand tabs only.
  if (holder && index == 0) holder->gameObject().SetActive(false);
  // Relies on the holder's present state, so the ShowOwner methods must have run first for the
  // height to match.
  const bool ownShown = holder && holder->gameObject().activeSelf() && (index == 1 || index == 2 || index == 3);
  if (engine::GameObject* area = listArea.Get())
    if (auto* rect = area->GetComponent<engine::RectTransform>()) {
      // Makes room for the own row by lowering the list's top edge. Taking positions as centres,
      // 480 high at -60 spans 180 to -300, and 400 high at -100 spans 100 to -300: the bottom
      // stays put and the top gives up 80.
      rect->SetSizeDelta({748, ownShown ? 400.0f : 480.0f});
      rect->SetAnchoredPosition({190, ownShown ? -100.0f : -60.0f});
    }
  engine::RecyclingList* list = scroller.Get();
  if (!list) return;
  // The four tabs use the same list, so the current one must name itself as the source before each
  // reload; otherwise the list would draw the previous tab's rows.
  list->SetDataSource(this);
  list->ReloadData();
}

void TournamentContentUI::ReloadUI() {
  if (IndexCurrent == index) LoadUI();
}

void TournamentContentUI::OnDisable() {
  // Detaches the list just when this tab is current; otherwise it would cut off the tab that is
  // using the list.
  if (engine::RecyclingList* list = scroller.Get(); list && IndexCurrent == index) list->SetDataSource(nullptr);
}

int TournamentContentUI::GetNumberOfCells(engine::RecyclingList&) {
  // While the request is on its way there is no data, and the list is drawn empty.
  return data ? static_cast<int>(data->size()) : 0;
}

float TournamentContentUI::GetCellViewSize(engine::RecyclingList&, int) { return heightItem; }

// The cast holds because the scene sets cellTemplate to a row from BuildRow, which carries a
// TournamentItemUI. The kind of row held in the variant picks the season or the grand filling.
engine::RecyclingListCell& TournamentContentUI::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  auto& cell = static_cast<TournamentItemUI&>(list.GetCellView(cellTemplate->gameObject()));
  // An index outside the data leaves the cell as it is instead of reading past the end.
  if (data && dataIndex >= 0 && dataIndex < static_cast<int>(data->size())) {
    const Row& row = (*data)[static_cast<std::size_t>(dataIndex)];
    if (const auto* item = std::get_if<TournamentItem>(&row)) cell.SetData(*item, dataIndex + 1, rankType);
    else cell.SetData(std::get<TournamentGrandItem>(row), dataIndex + 1);
  }
  return cell;
}

// ---- the screen ----

void TournamentScene::Listen() {
  const Delegate<> restore(this, &TournamentScene::HandleRestoreData);
  // Start can run again from OnShow, so the handler is removed before it is added; otherwise one
  // event would call it twice.
  EventManager::OnRestoreData.Remove(restore);
  EventManager::OnRestoreData.Add(restore);
}

void TournamentScene::Start() {
  Listen();
  WorldMap::WorldMapHooks::LogEvent("tournament_view");
}

void TournamentScene::OnDestroy() {
  EventManager::OnRestoreData.Remove(Delegate<>(this, &TournamentScene::HandleRestoreData));
}

// Opens the screen by one of two ways: a short one that just reloads the content, or the full
// chain through verification, login, name and configuration.
void TournamentScene::OnShow() {
  if (isRefreshData) {
    // Cleared first, so one refresh request runs Start once and not at each showing.
    isRefreshData = false;
    Start();
  }
  formatDay = Text("default/format_day");
  formatHour = Text("default/format_hour");
  formatMinutes = Text("default/format_minutes");
  formatSeconds = Text("default/format_seconds");
  // The checks were passed earlier and the season has not changed since, so they need not run
  // again. A new season forces the full chain, which fetches the configuration anew.
  if (isOpen && Service().GetCurrentSeason() == seasonCurrent) {
    LoadUI();
    return;
  }
  // Stays false until RequestConfig succeeds; until then OnClickPlay refuses to start a battle.
  isOpen = false;
  Service().LoadData();
  engine::Handle<TournamentScene> self(this);
  auto verify = [self](bool) {
    DataService::Instance().CheckVerifyVersion([self](bool ok) {
      // A failed version check stops the chain here, and a screen destroyed in the meantime is not
      // touched.
      if (ok && self) self->LoginStep();
    });
  };
  if (CheckWaitConnect* wait = checkWaitConnect.Get()) wait->CheckConnect(verify);
  else verify(true);
}

void TournamentScene::OnHide() {
  // Stops the timer that LoadUI starts, so the countdown does not go on running behind a hidden
  // screen.
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
    invoke->CancelInvoke(this, &TournamentScene::IncrementTime);
  for (auto& content : Contents)
    if (TournamentContentUI* tab = content.Get(); tab && tab->scroller) tab->scroller->SetDataSource(nullptr);
}

// Runs the given step once the screen has closed, or at once when this screen is not the active
// one, so a notice is not lost in either case. An empty function means just close.
void TournamentScene::CloseThen(std::function<void()> then) {
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack || !stack->IsSceneActive(kName)) {
    if (then) then();
    return;
  }
  stack->Close(false, [then = std::move(then)] {
    if (then) then();
  });
}

void TournamentScene::LoginStep() {
  Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  // The login id is the player's token with the servers: never written out whole.
  Log::Info("[Tournament] TournamentUserId: " + engine::RedactSecret(info.token_id));
  Log::Info("[Tournament] TournamentUserName: " + info.name);
  // A stored login id skips the login question and goes straight to the name.
  if (!info.token_id.empty()) {
    NameStep();
    return;
  }
  engine::Handle<TournamentScene> self(this);
  PopUpUtils::ShowRequirePopup(Text("social/require_login") + " Google Play Service", [self](bool yes) {
    if (!self) return;
    if (!yes) {
      self->CloseThen({});
      return;
    }
    // The login callback holds its own reference, so the overlay object lasts until the reply;
    // each way out hides it.
    std::shared_ptr<OverlayUse> overlay = OverlayUse::Show(10);
    if (!SocialManager::Instance) {
      overlay->Hide();
      self->isOpen = false;
      self->CloseThen([] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/not_autheticate")); });
      return;
    }
    SocialManager::Instance->Logins().Login([self, overlay](bool ok) {
      // Comes before the handle test, so the overlay goes away even when the screen was destroyed
      // during the login.
      overlay->Hide();
      if (!self) return;
      Data::UserInfo& user = BaseUser::Instance().UserInfoData();
      // Fills in the id and provider when none is stored yet; an id that is already there is not
      // overwritten. They are saved at once.
      if (ok && user.token_id.empty() && SocialManager::Instance) {
        user.token_id = SocialManager::Instance->Logins().GetUserID();
        user.auth_provider = static_cast<int>(SocialManager::Instance->Logins().GetLoginProvider());
        user.SaveData();
      }
      // Success alone is not enough: without an id the login counts as failed, and the screen
      // closes with a notice.
      if (ok && !user.token_id.empty()) {
        self->NameStep();
        return;
      }
      self->isOpen = false;
      self->CloseThen([] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/not_autheticate")); });
    });
  });
}

// Has three outcomes: a name with no account change goes on to the configuration; a changed
// account with an old address to show asks first; anything else opens the name screen.
void TournamentScene::NameStep() {
  Data::UserInfo& info = BaseUser::Instance().UserInfoData();
  engine::Handle<TournamentScene> self(this);
  auto openSetName = [self] {
    TournamentSetNameData request;
    request.callback = [self](bool ok) {
      if (!self) return;
      // Confirming the name continues the chain, and cancelling closes the tournament screen, as
      // it can't go on without that step.
      if (ok) self->RequestConfig();
      else self->CloseThen({});
    };
    if (SSSceneManager* stack = SSSceneManager::Instance())
      stack->PopUp(TournamentSetNameScene::kName, std::any(request));
  };
  if (!info.name.empty() && !info.UserLoginOtherAccount) {
    RequestConfig();
    return;
  }
  if (info.UserLoginOtherAccount && info.CheckShowOldEmail()) {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/account_change", {info.Gmail, info.GmailOld}),
                                 [self, openSetName](bool yes) {
                                   if (!self) return;
                                   if (yes) openSetName();
                                   else self->CloseThen({});
                                 });
    return;
  }
  openSetName();
}

void TournamentScene::RequestConfig() {
  engine::Handle<TournamentScene> self(this);
  Service().GetConfig([self](int status, bool canOpen) {
    if (!self) return;
    if (canOpen) {
      // Written after a successful opening, so a refused or failed attempt does not count as the
      // first one.
      PlayerPrefs::SetInt(PlayerPrefsConstants::TOURNAMENT_FIRST_OPEN_DATA, 1);
      self->isOpen = true;
      // Remembered for OnShow, which compares it with the service's season to decide whether the
      // short way is allowed.
      self->seasonCurrent = Service().GetCurrentSeason();
      self->GetAndUpdateNotifyReceive();
      self->LoadUI();
      return;
    }
    self->isOpen = false;
    // Maps the status to a message: 400 asks for a client update, 403 shows the general error, and
    // any other, such as 500, reports maintenance. The pointer refers to string literals, so the
    // callback can use it after this function has returned.
    const char* key = status == 400 ? "social/require_update_client" : status == 403 ? "social/error" : "social/server_maintain";
    self->CloseThen([key] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); });
  });
}

void TournamentScene::LoadUI() {
  TournamentService& service = Service();
  if (service.CheckDuringMaintenance())
    CloseThen([] { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/server_maintain")); });
  engine::Handle<TournamentScene> self(this);
  // The callback is set before a tab is selected, since the group tab's reply uses it to fill the
  // header.
  for (auto& content : Contents)
    if (TournamentContentUI* tab = content.Get())
      tab->RankingCallback = [self](const RankUserData& rank) {
        if (self) self->SetHeader(rank);
      };
  service.GetPlayerRankingData(
      [self](int status) {
        if (!self) return;
        // A 403 closes the screen without a notice, a 200 refreshes the energy count, and other
        // statuses leave the shown values alone.
        if (status == 403) self->CloseThen({});
        else if (status == 200) self->ShowEnergyUI();
      },
      true);
  ShowTimeRemain();
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
    invoke->InvokeRepeating(this, &TournamentScene::IncrementTime, 0, 1);
  // Without a season in the configuration, the duration handed to the bar is 0.
  const TournamentConfig& config = service.Config();
  const float duration = config.season ? static_cast<float>(config.season->duration) : 0.0f;
  ShopWidgets::SetFill(fillAmountTimeRemainImg.Get(), static_cast<float>(service.Data().SeasonEndTime() - Now()),
                       duration);
  ShowEnergyUI();
  // Index, rows and selection go in this order: a tab that still counted as current, or still held
  // rows, would not send a new request when tab 0 is selected.
  TournamentContentUI::ResetCacheIndex();
  for (auto& content : Contents)
    if (TournamentContentUI* tab = content.Get()) tab->ClearData();
  if (ShopTabbarWidget* bar = tabbarWidget.Get()) bar->SetSelected(0);
}

void TournamentScene::ShowTimeRemain() {
  // Once the season's end has passed, the difference is negative and is shown as zero: an end 10
  // seconds ago gives 0, not -10.
  const std::int64_t left = std::max<std::int64_t>(0, Service().Data().SeasonEndTime() - Now());
  ShopWidgets::SetText(TimeReamainLb.Get(),
                       TimeManager::FormatSecondsToDDHHMMSS(left, formatDay, formatHour, formatMinutes, formatSeconds));
}

void TournamentScene::SetHeader(const RankUserData& rank) {
  const int tier = static_cast<int>(rank.Rank);
  ShopWidgets::SetText(RankLb.Get(), LocalizeUtils::GetText(RankNameKey(tier)));
  ShopWidgets::SetText(SeasonLb.Get(), Text("social/season_current") + " : " +
                                           std::to_string(TournamentService::SeasonLabel(Service().GetCurrentSeason())));
  // Keeps the tier in the shared data as well, so it is not tied to this screen's labels.
  Service().Data().SetRankCurrent(tier);
  if (engine::Image* image = RankImg.Get()) image->SetSpritePath(RankIconPath(tier));
}

void TournamentScene::GetAndUpdateNotifyReceive() {
  engine::Handle<TournamentScene> self(this);
  // A claim that was sent earlier but is still pending is sent again on opening, so its rewards
  // are shown without the player tapping Collect.
  if (Service().HasPendingClaim())
    Service().ResendPendingClaim([self](const std::optional<std::vector<TournamentConfig::Reward>>& rewards) {
      if (self && rewards) self->ShowClaimed(*rewards);
    });
  Service().GetUnclaimedRankingReward([self](const std::optional<std::vector<int>>& ids) {
    TournamentData& data = Service().Data();
    // A failed request, which gives null, is treated like an empty list: nothing to collect. The
    // flag is saved even if the screen has gone; just the badge update needs the screen.
    data.SetCanReceived(ids && !ids->empty());
    data.SaveData();
    if (self) self->UpdateNotifyReceive();
  });
}

void TournamentScene::UpdateNotifyReceive() {
  NotificationCenter::PostNotificationBadge(BadgeType::TournamentSeason, Service().Data().CanReceive() ? 1 : 0);
}

void TournamentScene::ShowEnergyUI() { ShopWidgets::SetText(EnergyLb.Get(), "x" + std::to_string(Service().Data().Energy)); }

void TournamentScene::OnClickPlay() {
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::TOURNAMENT);
  TournamentService& service = Service();
  if (!DataService::Instance().CheckVerifySuccess()) {
    // Makes the next OnShow go through the full chain again rather than take the short way.
    isOpen = false;
    PopUpUtils::ShowNotifyPopup(Text("social/server_maintain"));
    return;
  }
  if (!isOpen) {
    PopUpUtils::ShowNotifyPopup(Text("social/server_maintain"));
    return;
  }
  if (service.CheckDuringMaintenance()) {
    // With no answer code from the verification, the message blames the connection; any code at
    // all leads to the general error.
    if (DataService::Instance().GameVerifyResponseCode() == VerifyResponseCode::None)
      PopUpUtils::ShowNotifyPopup(Text("social/connect_internet"));
    else
      PopUpUtils::ShowNotifyError();
    return;
  }
  engine::Handle<TournamentScene> self(this);
  service.CheckPlayTournament(
      [self](PopupCallbackType type) {
        if (!self) return;
        // The check may change the energy, so the count is refreshed before the result is acted
        // on.
        self->ShowEnergyUI();
        self->PlayGame(type);
      },
      true);
}

// Starts the battle just for Play. Error reloads the current tab and shows a notice; any other
// type leaves the screen as it is.
void TournamentScene::PlayGame(PopupCallbackType type) {
  if (type == PopupCallbackType::Error) {
    ReloadUI();
    PopUpUtils::ShowNotifyPopup(Text("social/error"));
    return;
  }
  if (type != PopupCallbackType::Play) return;
  TournamentService& service = Service();
  const TournamentConfig& config = service.Config();
  // Without player settings in the configuration, the limit is 0, so no items may be used.
  Gameplay::StartGameData::ChooseNumberItem(config.player ? config.player->max_item_usage : 0);
  service.SpendEnergy(1);
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  stack->Close(true);
  if (LoadingBar::Instance) LoadingBar::Instance->ShowLoadingGamePlay(3, 10, {});
  stack->Screen(std::string(SceneNameConstants::GAME_PLAY));
  WorldMap::WorldMapHooks::StartMap(Gameplay::StartGameData::selectedMode(),
                                    Gameplay::StartGameData::selectedDifficulty(),
                                    Gameplay::StartGameData::selectedMapId());
  for (int hero : Gameplay::StartGameData::selectedHeroes())
    if (auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, hero))
      WorldMap::WorldMapHooks::SelectHero(hero, row->MyName);
}

void TournamentScene::OnClickCollect() {
  TournamentService& service = Service();
  if (service.CheckDuringMaintenance()) {
    PopUpUtils::ShowNotifyPopup(Text("social/server_maintain"));
    return;
  }
  engine::Handle<TournamentScene> self(this);
  // Another tap while a claim is on its way does nothing, so the same rewards are not claimed
  // twice.
  if (service.IsClaimInFlight()) return;
  // A pending claim takes precedence: when one is resent, the method ends here and asks for new
  // rewards on a later tap.
  if (service.ResendPendingClaim([self](const std::optional<std::vector<TournamentConfig::Reward>>& rewards) {
        if (self && rewards) self->ShowClaimed(*rewards);
      }))
    return;
  service.GetUnclaimedRankingReward([self](const std::optional<std::vector<int>>& ids) {
    TournamentData& data = Service().Data();
    if (ids && !ids->empty()) {
      // The flag is saved before the claim is sent, so it survives if the claim gets no reply.
      data.SetCanReceived(true);
      data.SaveData();
      if (self) self->SetReward(*ids);
      return;
    }
    data.SetCanReceived(false);
    data.SaveData();
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/not_reward"));
    if (self) self->UpdateNotifyReceive();
  });
}

// Sends all the ids in one claim. A null reply shows nothing, and the badge is left as it was.
void TournamentScene::SetReward(const std::vector<int>& rewardsId) {
  if (rewardsId.empty()) return;
  engine::Handle<TournamentScene> self(this);
  Service().ClaimRankingReward(rewardsId, [self](const std::optional<std::vector<TournamentConfig::Reward>>& rewards) {
    if (self && rewards) self->ShowClaimed(*rewards);
  });
}

void TournamentScene::ShowClaimed(const std::vector<TournamentConfig::Reward>& rewards) {
  // An empty list opens no popup, but the badge below is still updated.
  if (!rewards.empty()) {
    std::vector<RewardEntry> shown;
    for (const TournamentConfig::Reward& r : rewards) shown.push_back(RewardEntry{r.id, r.quantity, r.type});
    PopUpUtils::ShowGiftPopup(std::any(shown));
  }
  UpdateNotifyReceive();
}

void TournamentScene::OnClickRewards() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->PopUp(TournamentRewardsScene::kName);
}

void TournamentScene::OnClickRules() {
  engine::Handle<TournamentScene> self(this);
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->AddScreen(TournamentRules::kName, {}, {}, [self](SSController*) {
      if (self) self->ReloadUI();
    });
}

void TournamentScene::OnClickComments() {
  // With the Facebook app present, comments open in its group; without it, the game's own room
  // opens for the tournament's map and reloads the ranking through the callback.
  if (NativeHelper::Instance && NativeHelper::Instance->CheckFacebookIsPresent()) {
    SocialUtils::OpenFacebookGroup();
    return;
  }
  engine::Handle<TournamentScene> self(this);
  Comment::CommentLikeMapItem item;
  item.PlayType = Gameplay::GameMode::TOURNAMENT;
  item.MapId = Service().Config().GetMapId();
  item.Callback = [self] {
    if (self) self->ReloadUI();
  };
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->AddScreen(std::string(SceneNameConstants::TACTICS_ROOM), std::any(item));
}

void TournamentScene::ReloadUI() {
  for (auto& content : Contents)
    if (TournamentContentUI* tab = content.Get()) tab->ReloadUI();
}

// ---- the layout ----

void TournamentScene::RegisterScene(engine::Engine& engine) {
  // Lets the function be called more than once without registering the scene again.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<TournamentScene>();
    engine::Handle<TournamentScene> self(&scene);
    // Turns a method into a button handler that goes through the handle, so a click does nothing
    // once the scene is gone.
    auto on = [self](void (TournamentScene::*method)()) {
      return [self, method] {
        if (TournamentScene* s = self.Get()) (s->*method)();
      };
    };
    PW::Label(e, "Title", root, {0, 318}, {700, 60}, Text("tournament/title"), 40).SetColor(kGold);

    // The header: tier, season, time left, energy.
    engine::GameObject& header = PW::Panel(e, "Header", root, {-420, 120}, {380, 330}, ShopWidgets::kPanel);
    scene.RankImg = &Picture(e, "Tier", header, {0, 95}, {110, 110}, RankIconPath(0));
    scene.RankLb = &HeaderLabel(e, "Rank", header, {0, 22}, 32);
    scene.RankLb->SetColor(kGold);
    scene.SeasonLb = &HeaderLabel(e, "Season", header, {0, -18}, 24);
    PW::Label(e, "TimeCaption", header, {0, -56}, {340, 30}, Text("tournament/time_left"), 20);
    scene.TimeReamainLb = &HeaderLabel(e, "TimeLeft", header, {0, -88}, 22);
    engine::GameObject& bar = ShopWidgets::Bar(e, "SeasonBar", header, {0, -122}, {320, 16}, kGold);
    scene.fillAmountTimeRemainImg = &bar;
    engine::GameObject& energy = PW::Panel(e, "Energy", root, {-420, -80}, {380, 60}, ShopWidgets::kCell);
    Picture(e, "EnergyIcon", energy, {-140, 0}, {48, 48}, "SpentsIcons/tournament_energy");
    PW::Label(e, "EnergyCaption", energy, {-20, 0}, {180, 40}, Text("tournament/energy"), 24);
    scene.EnergyLb = &PW::Label(e, std::string("EnergyCount"), energy, {120, 0}, {100, 44}, 30);
    scene.EnergyLb->SetColor(kGold);

    // The buttons.
    ShopWidgets::Button(e, "ButtonPlay", root, {-420, -160}, {380, 76}, Text("tournament/play"), ShopWidgets::kGreen,
                        on(&TournamentScene::OnClickPlay));
    engine::Button& collect = ShopWidgets::Button(e, "ButtonCollect", root, {-515, -250}, {185, 64},
                                                  Text("tournament/collect"), ShopWidgets::kOrange,
                                                  on(&TournamentScene::OnClickCollect));
    {
      engine::GameObject& holder = PW::Part(e, "Badge", collect.gameObject(), {80, 24}, {28, 28});
      engine::GameObject& dot = PW::Part(e, "Dot", holder, {0, 0}, {28, 28});
      Picture(e, "Picture", dot, {0, 0}, {28, 28}, "QuestIcons/dot").SetColor({0.9f, 0.12f, 0.1f, 1});
      auto& badge = holder.AddComponent<BadgeUI>();
      // The badge switches the dot and not the holder it sits on, so the component's own object
      // stays active. Its type matches the one UpdateNotifyReceive posts.
      badge.Go = &dot;
      badge.Type = BadgeType::TournamentSeason;
      dot.SetActive(false);
    }
    ShopWidgets::Button(e, "ButtonRewards", root, {-325, -250}, {185, 64}, Text("tournament/rewards"),
                        ShopWidgets::kBlue, on(&TournamentScene::OnClickRewards));
    ShopWidgets::Button(e, "ButtonRules", root, {-515, -324}, {185, 56}, Text("tournament/rules"), ShopWidgets::kBlue,
                        on(&TournamentScene::OnClickRules));
    ShopWidgets::Button(e, "ButtonComments", root, {-325, -324}, {185, 56}, Text("tournament/comments"),
                        ShopWidgets::kBlue, on(&TournamentScene::OnClickComments));

    // The ranking tabs.
    engine::GameObject& tabsBar = PW::Part(e, "Tabbar", root, {190, 250}, {748, 60});
    tabsBar.SetActive(false);  // its tabs are collected when it wakes
    // The buttons stand 187 apart, at x = -280, -93, 94 and 281, which leaves a gap of 7 between
    // widths of 180.
    for (int i = 0; i < 4; ++i) {
      engine::Button& tab = PW::TextButton(e, ("Tab" + std::to_string(i)).c_str(), tabsBar, {-280.0f + 187 * i, 0},
                                           {180, 56}, Text(kTabKeys[static_cast<std::size_t>(i)]), kTabInactive, [] {});
      // This index is what the tab message carries, and must equal the index of the
      // TournamentContentUI it is meant to open.
      tab.gameObject().AddComponent<ShopTabbarTabWidget>().index = i;
    }
    auto& tabbar = tabsBar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = kTabActive;
    tabbar.colorInactive = kTabInactive;
    tabbar.colorTextInactive = {0.75f, 0.78f, 0.85f, 1};
    scene.tabbarWidget = &tabbar;

    // The own row above the list (season and grand tabs), the list, and its row template.
    engine::GameObject& ownHolder = PW::Part(e, "Own", root, {190, 180}, {748, 74});
    // One own row serves the season and grand tabs in turn; it stays hidden until a ShowOwner
    // method finds something to show.
    TournamentItemUI& own = BuildRow(e, ownHolder, "OwnRow", kOwnRow);
    own.gameObject().SetActive(false);
    // Starts with the size and position LoadUI uses when there is no own row.
    engine::GameObject& viewport = PW::Panel(e, "Viewport", root, {190, -60}, {748, 480}, ShopWidgets::kPanel);
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {740, 480});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    auto& list = viewport.AddComponent<engine::RecyclingList>();
    list.SetPadding(4, 4);
    TournamentItemUI& row = BuildRow(e, root, "RankRow", ShopWidgets::kCell);
    // The template itself is not meant to be seen; it is what GetCellView hands to the list for
    // its cells.
    row.gameObject().SetActive(false);
    // These holders draw nothing; they exist to carry the tab components. Each gets the same list,
    // template, own row and viewport, and its place in the loop as index.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& holder = PW::Part(e, ("Content" + std::to_string(i)).c_str(), root, {0, 0}, {1, 1});
      auto& tab = holder.AddComponent<TournamentContentUI>();
      tab.index = i;
      tab.scroller = &list;
      tab.cellTemplate = &row;
      tab.OwnerItem = &own;
      tab.listArea = &viewport;
      scene.Contents.push_back(&tab);
      tabbar.OnTabClickedListeners.push_back(&holder);
    }
    // Woken after the buttons and listeners are in place, so the bar finds all four tabs when it
    // collects them.
    tabsBar.SetActive(true);
    AddCloseButton(e, root, {590, 318});
    RatingController::BuildTournamentPanel(root);  // after a battle that reached its wave

    // The no-connection overlay, over everything.
    engine::GameObject& waiting = engine::CreateUiObject(e, "CheckWait", &root);
    waiting.GetComponent<engine::RectTransform>()->StretchToParent();
    waiting.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.85f});
    PW::Label(e, "Text", waiting, {0, 0}, {900, 80}, Text("social/connect_internet"), 32);
    scene.checkWaitConnect = &waiting.AddComponent<CheckWaitConnect>();
    waiting.SetActive(false);
    WorldMap::WorldMapHooks::BuildHints(e, kName, root);
  });
}

}  // namespace Tournament
