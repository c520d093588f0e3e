/*
 * Moves one panel between two states through the two SetData overloads: a hero index refills the
 * slot cells and shows the details, a rune shows the menu and hands it that rune. A tap on a cell
 * enters HandleOnClick, which calls the rune overload with the kept callback and heroId and then
 * tells the bag list. The list answers through OnClickItem, which moves the tick; the first
 * SetData that finds a list subscribes to it and OnDestroy ends that.
 */
#include "game/heroroom/runes/panels/RuneHeroContent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/panels/RuneItemUI.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/heroroom/runes/panels/RuneMenuContent.h"
#include "game/profile/sections/Info.h"

namespace HeroRoom {

using RuneScreenData::Bag;

void RuneHeroContent::SetActive(bool showMenu) {
  if (RuneMenuContent* m = menu.Get()) m->gameObject().SetActive(showMenu);
  if (RuneHeroContentDetails* d = details.Get()) d->gameObject().SetActive(!showMenu);
}

void RuneHeroContent::SetData(int hero, RuneCallback onResult) {
  RuneContentUI::SetData(hero, std::move(onResult));
  SetActive(false);
  if (RuneHeroContentDetails* d = details.Get()) {
    if (const Data::HeroItem* record = Data::BaseUser::Instance().InfoData().GetHeroItem(hero))
      if (engine::Text* level = d->heroLevelLb.Get())
        level->SetText(LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(record->Level));
    Data::BaseData& store = Data::BaseData::Instance();
    // The range is tested before the row is fetched: with 10 heroes, 0 to 9 pass, while -1 and 10
    // stop here and the previous picture stays.
    if (store.HasLocalData(LocalDataType::Hero) && hero >= 0 && hero < store.GetNumberFromMap(LocalDataType::Hero) &&
        store.GetLocalData<BaseHeroData>(LocalDataType::Hero, hero))
      if (engine::Image* picture = d->heroLargeImg.Get())
        picture->SetSprite(PathUtils::LoadPicture(PathUtils::HeroLargeIcon(hero), true));
  }
  ReloadData();
  SetListenSelectItem(runeListItem.Get());
}

void RuneHeroContent::SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
  // The callback is copied here and moved only in the menu call below; moving it here could leave
  // the menu without one.
  RuneContentUI::SetData(rune, onResult, hero);
  SetActive(true);
  if (RuneMenuContent* m = menu.Get()) {
    m->SetHeroId(hero);
    m->SetData(rune, std::move(onResult), hero);
  }
  SetListenSelectItem(runeListItem.Get());
}

void RuneHeroContent::ReloadData() {
  // The cells keep the click callback, so it tests a handle instead of using a raw pointer that
  // the panel might not outlive.
  engine::Handle<RuneHeroContent> self(this);
  for (int i = 0; i < kSlots; ++i)
    if (RuneItemUI* cell = RunesUI[static_cast<size_t>(i)].Get())
      cell->SetData(Bag().GetHeroRune(heroId, i),
                    [self](const Data::RuneItemRef& rune, int slot) {
                      if (self) self->HandleOnClick(rune, slot);
                    },
                    i);
}

void RuneHeroContent::SetListenSelectItem(RuneListItem* list) {
  // A null list leaves isListen false, so a later SetData can still subscribe; once it is true,
  // further calls end here.
  if (!list || isListen) return;
  isListen = true;
  list->OnClickItem.Remove(this, &RuneHeroContent::HandleOnClickItem);
  list->OnClickItem.Add(this, &RuneHeroContent::HandleOnClickItem);
}

void RuneHeroContent::OnDestroy() {
  if (RuneListItem* list = runeListItem.Get()) list->OnClickItem.Remove(this, &RuneHeroContent::HandleOnClickItem);
}

void RuneHeroContent::HandleOnClick(const Data::RuneItemRef& rune, int) {
  // An empty slot does not open the menu, but the list is still told, with an empty rune.
  if (rune) SetData(rune, callback, heroId);
  if (RuneListItem* list = runeListItem.Get()) list->SetOnClickFromHero(rune);
}

void RuneHeroContent::HandleOnClickItem(Data::RuneItemRef rune) {
  // Without the test for a rune, an empty selection would match the empty data of unfilled cells
  // and tick them.
  for (auto& handle : RunesUI)
    if (RuneItemUI* cell = handle.Get()) cell->SetActiveCheck(rune && cell->data == rune);
}

RuneHeroContent& RuneHeroContent::Build(engine::Engine& e, engine::GameObject& parent) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& panel = PW::Part(e, "HeroPanel", parent, {0, 0}, {560, 540});
  auto& ui = panel.AddComponent<RuneHeroContent>();
  engine::GameObject& info = PW::Part(e, "Details", panel, {0, 60}, {560, 420});
  auto& details = info.AddComponent<RuneHeroContentDetails>();
  details.heroLargeImg = &Widgets::Picture(e, "Picture", info, {0, 40}, {300, 300}, PathUtils::GuideUnknown());
  engine::Text& level = PW::Label(e, std::string("Level"), info, {0, -150}, {400, 40}, 30);
  level.SetColor(Widgets::kGold);
  details.heroLevelLb = &level;
  ui.details = &details;
  PW::Label(e, "SlotsCaption", panel, {0, -180}, {540, 30}, LocalizeUtils::GetText("rune/slots_title"), 20);
  for (int i = 0; i < kSlots; ++i) {
    // Centres run from -220 to -220 + 88 * 5 = 220, and cells 80 wide leave gaps of 8.
    RuneItemUI& cell = RuneItemUI::Build(e, panel, {-220 + 88.0f * i, -235}, {80, 80});
    cell.gameObject().SetName(RuneScreenData::Numbered("Slot", i));
    // Every rune in a slot is worn: the badge is for the bag.
    cell.runeEquipGo->SetActive(false);
    // With the handle cleared, the cell cannot switch the badge back on through it.
    cell.runeEquipGo = nullptr;
    ui.RunesUI[static_cast<size_t>(i)] = &cell;
  }
  // After the slots, so the menu's slot picker lies over them.
  ui.menu = &RuneMenuContent::Build(e, panel);
  ui.menu->gameObject().SetActive(false);
  return ui;
}

}  // namespace HeroRoom
