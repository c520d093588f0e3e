/*
 * Shows the chosen hero's skins as a row of toggle cells and offers one action for the cell that
 * is on. A tab change makes SetData read the skin list from the hero's template, fill a pool of
 * cells and choose one of them. A chosen cell reports through its callback to OnChange, which
 * stores the report in dataCallback and switches the two buttons. Their handlers act on that
 * stored report, so a cell must have reported before either button has a meaning.
 */
#include "game/heroroom/panels/ContentSkinHero.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;

// Shared by the cell template, its picture and frame, and the spacing in SetData, so a change here
// moves all of them together.
constexpr engine::Vec2 kCellSize{170, 220};

}  // namespace

// ---- a skin cell ----

void SkinHeroItemUI::SetData(const SkinHero& skinHero, const Data::HeroItem& hero, engine::ToggleGroup* group,
                             std::function<void(const ContentSkinData&)> onChange) {
  // The cell copies the skin but keeps only the hero's id; OnValueChanged looks the record up
  // again, so the ownership it reports is that of the moment of the tap.
  skin = skinHero;
  data = hero.Id;
  callback = std::move(onChange);
  if (engine::Image* image = Img.Get()) image->SetSprite(PathUtils::LoadPicture(skin.skillImg, true));
  if (engine::Toggle* t = toggle.Get()) t->SetGroup(group);
}

void SkinHeroItemUI::OnValueChanged(bool isSelect) {
  BaseToggleUI::OnValueChanged(isSelect);
  // In a group, choosing one cell also turns another off. Only the cell turned on reports, or the
  // panel could end up with the skin that was just left.
  if (!isSelect || !callback) return;
  const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(data);
  ContentSkinData d;
  d.idHero = data;
  d.indexSkin = skin.index;
  d.isLock = skin.isLock;
  // Skin 0 counts as owned without a look at the list, even when no hero record is found. With
  // Skins holding 1 and 2, skin 2 is owned and skin 3 is not.
  d.isOwner = skin.index == 0 ||
              (hero && std::find(hero->Skins.begin(), hero->Skins.end(), skin.index) != hero->Skins.end());
  callback(d);
}

void SkinHeroItemUI::VisitFields(engine::FieldVisitor& visitor) {
  BaseToggleUI::VisitFields(visitor);
  visitor.Field("Img", Img);
}

// ---- the panel ----

bool ContentSkinHero::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kTab("OnTabbarChanged");
  if (id == kTab) {
    OnTabbarChanged(arg.Int());
    return true;
  }
  return Component::HandleMessage(id, arg);
}

// The tab number is not used: any tab change reads the scene's selected hero again, and a missing
// scene or hero empties the panel.
void ContentSkinHero::OnTabbarChanged(int) {
  const HeroScene* scene = heroScene.Get();
  SetData(scene ? scene->SelectedHero() : nullptr);
}

// Existence is checked before loading, so a hero without a template ends in the same logged, empty
// result as a template without the skin module. The list is returned by value, and callers never
// hold on to the template's own data.
std::vector<SkinHero> ContentSkinHero::SkinsOf(engine::Engine& e, int heroId) {
  const std::string path = PrefabPathUtils::Hero(heroId);
  engine::GameObject* unit = e.templates().Exists(path) ? e.templates().Load(path) : nullptr;
  const BaseHeroSkinModule* module = unit ? unit->GetComponent<BaseHeroSkinModule>() : nullptr;
  if (!module) {
    Log::Warning("[HeroRoom] hero " + std::to_string(heroId) + " has no skins");
    return {};
  }
  return module->skins;
}

void ContentSkinHero::SetData(Data::HeroItem* hero) {
  data = hero ? hero->Id : -1;
  const std::vector<SkinHero> skins = hero ? SkinsOf(engine(), hero->Id) : std::vector<SkinHero>{};
  engine::GameObject* parent = layout.Get();
  const engine::GameObject* original = cellTemplate.Get();
  // The pool only grows: going from a hero with 3 skins to one with 5 adds two cells, and going
  // back reuses the first three. Without a layout or template the loop does not start, and the
  // later loops work with the cells there are.
  while (listUI.size() < skins.size() && parent && original) {
    engine::GameObject& cell = engine().Instantiate(*original, parent);
    listUI.emplace_back(cell.GetComponent<SkinHeroItemUI>());
  }
  // The callbacks stored in the cells hold a handle rather than a bare pointer, and test it before
  // each call.
  engine::Handle<ContentSkinHero> self(this);
  for (size_t i = 0; i < listUI.size(); ++i) {
    SkinHeroItemUI* cell = listUI[i].Get();
    if (!cell) continue;
    const bool shown = i < skins.size() && hero;
    cell->gameObject().SetActive(shown);
    if (!shown) continue;
    // Centres the row, with 170 + 30 = 200 between cells. Three skins stand at x -200, 0 and 200,
    // two at -100 and 100.
    cell->transform().SetLocalPosition(
        {(static_cast<float>(i) - (static_cast<float>(skins.size()) - 1) / 2) * (kCellSize.x + 30), 60, 0});
    cell->SetData(skins[i], *hero, toggleGroup.Get(), [self](const ContentSkinData& d) {
      if (self) self->OnChange(d);
    });
  }
  // The selected skin's cell is chosen first; without skins no button shows.
  const int selected = hero ? hero->GetSkinSelect() : 0;
  // The first usable cell is only a fallback, which a cell whose skin index equals the hero's
  // selected one replaces. The comparison uses the skin's index, not its place in the list.
  SkinHeroItemUI* first = nullptr;
  for (size_t i = 0; i < skins.size() && i < listUI.size(); ++i) {
    SkinHeroItemUI* cell = listUI[i].Get();
    if (cell && (!first || skins[i].index == selected)) first = cell;
  }
  if (first) {
    // The toggle is set silently and Select then reports by hand, so the report comes even if this
    // toggle was already on from the hero shown before.
    if (engine::Toggle* t = first->toggle.Get()) t->SetIsOnWithoutNotify(true);
    const bool sound = first->IsSound, animation = first->IsAnimation;
    // Both flags are off only while Select runs, so this automatic choice differs from a tap; the
    // cell's own settings are then put back.
    first->IsSound = first->IsAnimation = false;
    first->Select();
    first->IsSound = sound;
    first->IsAnimation = animation;
  } else {
    if (engine::Button* buy = btnBuySkin.Get()) buy->gameObject().SetActive(false);
    if (engine::Button* choose = btnSelectSkin.Get()) choose->gameObject().SetActive(false);
  }
}

void ContentSkinHero::OnChange(const ContentSkinData& d) {
  // Kept for the button handlers, which get no argument of their own.
  dataCallback = d;
  engine::Button* choose = btnSelectSkin.Get();
  engine::Button* buy = btnBuySkin.Get();
  if (choose) choose->gameObject().SetActive(d.isOwner || d.isLock);
  // This must run before the selected skin's button is hidden below. For an owned skin already in
  // use, select goes on, buy goes off, then select goes off, leaving neither; in the other order
  // buy would appear for a skin the hero has.
  if (buy) buy->gameObject().SetActive(!(choose && choose->gameObject().activeInHierarchy()));
  const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(d.idHero);
  if (choose && hero && hero->GetSkinSelect() == d.indexSkin) choose->gameObject().SetActive(false);
}

void ContentSkinHero::OnClickBtnBuySkin() {
  engine::Handle<ContentSkinHero> self(this);
  // The answer arrives through a callback, so the panel is reached by handle and checked again at
  // that time.
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_skin"), [self](bool yes) {
    if (self) self->UpdateData(yes);
  });
}

void ContentSkinHero::UpdateData(bool yes) {
  if (!yes) return;
  // Free, as offered: the skin is given and selected.
  if (Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(dataCallback.idHero))
    hero->UpdateBuySkin(dataCallback.indexSkin);
}

void ContentSkinHero::OnClickBtnSelectSkin() {
  Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(dataCallback.idHero);
  if (!hero) return;
  hero->UpdateSelectSkin(dataCallback.indexSkin);
  // Reports the same skin again so that the select button disappears once the hero's record names
  // this skin as selected.
  OnChange(dataCallback);
}

ContentSkinHero& ContentSkinHero::Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene) {
  engine::GameObject& panel = PW::Part(e, "Skins", parent, {0, 0}, {600, 560});
  auto& skins = panel.AddComponent<ContentSkinHero>();
  engine::Handle<ContentSkinHero> self(&skins);
  skins.heroScene = &scene;
  skins.toggleGroup = &panel.AddComponent<engine::ToggleGroup>();
  engine::GameObject& cells = PW::Part(e, "Cells", panel, {0, 0}, {600, 400});
  skins.layout = &cells;

  // The template sits beside the layout, not in it, and is switched off once built; SetData
  // activates the copies it needs.
  engine::GameObject& cell = PW::Panel(e, "SkinCell", panel, {0, 60}, kCellSize, Widgets::kCell);
  auto& toggle = cell.AddComponent<engine::Toggle>();
  // The frame is 180 by 230, 5 beyond the cell on each side, and serves as the toggle's graphic,
  // marking the chosen cell. It takes no raycasts, so taps are left to the cell.
  engine::GameObject& frame = PW::Panel(e, "Chosen", cell, {0, 0}, kCellSize + engine::Vec2{10, 10}, {1, 0.85f, 0.3f, 0.35f});
  frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
  toggle.SetGraphic(frame.GetComponent<engine::Image>());
  auto& ui = cell.AddComponent<SkinHeroItemUI>();
  ui.toggle = &toggle;
  ui.Img = &Widgets::Picture(e, "Picture", cell, {0, 0}, kCellSize - engine::Vec2{20, 20}, PathUtils::GuideUnknown());
  cell.SetActive(false);
  skins.cellTemplate = &cell;

  // Both buttons stand on the same spot because they are alternatives for the chosen skin.
  skins.btnBuySkin = &Widgets::Button(e, "ButtonTake", panel, {0, -200}, {240, 60}, LocalizeUtils::GetText("hero/skin_take"),
                                      Widgets::kGreen, [self] {
                                        if (self) self->OnClickBtnBuySkin();
                                      });
  skins.btnSelectSkin = &Widgets::Button(e, "ButtonSelect", panel, {0, -200}, {240, 60},
                                         LocalizeUtils::GetText("hero/skin_select"), Widgets::kBlue, [self] {
                                           if (self) self->OnClickBtnSelectSkin();
                                         });
  return skins;
}

}  // namespace HeroRoom
