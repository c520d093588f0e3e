/*
 * Shows a sale bundle offer in one of three layouts and adds a countdown to the world map's
 * champion button. RegisterScene builds the layouts from one function and records which kind each
 * scene is; OnSet receives the bundle and Refresh fills the title, prices, heroes and goods from
 * it. A purchase just marks the scene as bought, and Update closes it from there. Both countdowns
 * share SecondsLeft and keep the last second drawn, so their text is rewritten when that second
 * changes.
 */
#include "game/shop/offers/SalebundleScene.h"

#include <algorithm>
#include <any>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/shop/ShopCells.h"
#include "game/shop/store/StorePriceText.h"
#include "game/shop/store/StoreService.h"

namespace {

namespace PW = Gameplay::PopupWidgets;

// Stops at 0 once the end has passed, which leaves -1 free to mean that nothing has been drawn
// yet.
std::int64_t SecondsLeft(std::int64_t end) {
  return std::max<std::int64_t>(0, end - TimeManager::Instance().NowInSeconds());
}

}  // namespace

// Has to agree with the names and kinds paired in RegisterScene, because Update closes the screen
// by this name.
const char* ShopSalebundleScene::SceneName() const {
  switch (kind) {
    case Kind::NotHero: return kNotHeroName;
    case Kind::MultiHero: return kMultiHeroName;
    default: return kName;
  }
}

void ShopSalebundleScene::OnSet(const std::any& data) {
  // The cast matches just this exact shared_ptr type. Anything else is logged and leaves the
  // former row in place, while a null pointer of the right type is accepted and makes Refresh stop
  // early.
  if (const auto* bundle = std::any_cast<std::shared_ptr<LocalData::SaleBundleItemData>>(&data)) row = *bundle;
  else Log::Error(std::string("[Offer] ") + SceneName() + " opened without a bundle");
}

void ShopSalebundleScene::Refresh() {
  shown_.lastSeconds = -1;
  // Cleared so that a purchase from an earlier showing does not close this one.
  bought = false;
  if (!row) return;
  const int id = row->Id();
  // The id is tested before the champion flag, so a champion bundle with id 0 or 1 would carry the
  // beginner or expert title.
  const std::string title = id == 0   ? LocalizeUtils::GetText("worldmap/btn_beginner")
                            : id == 1 ? LocalizeUtils::GetText("worldmap/btn_expert")
                            : row->isChampion ? LocalizeUtils::GetText("worldmap/btn_champion")
                                              : LocalizeUtils::GetText("shop/salebundle_name");
  if (engine::Text* t = titleLb.Get()) t->SetText(title);
  StorePriceText::Show(priceLb.Get(), *row);
  // The old price appears just when it is higher than the current one; with equal prices the label
  // is emptied, which also removes the text of an earlier bundle.
  if (engine::Text* p = pricePreviousLb.Get())
    p->SetText(row->price_previous > row->price
                   ? LocalizeUtils::GetFormattedText("offer/price_before", {ShopCells::PriceText(row->price_previous)})
                   : std::string());
  // The tiles: the contents but the heroes, whom their portraits show.
  std::vector<const LocalData::ShopItemData*> goods;
  // Both lists keep the bundle's order. A bundle of hero 7, crystals and gems gives one portrait
  // and two tiles. The goods are plain pointers into row's items, which is enough because they are
  // used within this call.
  std::vector<int> heroIds;
  for (const auto& item : row->itemList) {
    if (!item) continue;
    if (item->Type() == static_cast<int>(ItemType::Hero)) heroIds.push_back(item->Id());
    else goods.push_back(item.get());
  }
  for (std::size_t k = 0; k < itemsUI.size(); ++k) {
    RewardItemUI* tile = itemsUI[k].Get();
    if (!tile) continue;
    // Spare tiles are switched off explicitly, since an earlier and larger bundle may have left
    // them on.
    tile->gameObject().SetActive(k < goods.size());
    if (k < goods.size()) tile->SetData(*goods[k]);
  }
  for (std::size_t h = 0; h < heroes.size(); ++h) {
    engine::GameObject* hero = heroes[h].Get();
    if (!hero) continue;
    // The number of slots comes from the layout and the ids from the bundle: slots without an id
    // are hidden, and a layout without heroes skips the loop.
    hero->SetActive(h < heroIds.size());
    if (h >= heroIds.size()) continue;
    const int heroId = heroIds[h];
    // The id appears twice in the path: hero 7 loads HerosIcons/Hero_7/hero_icon_7.
    if (auto* picture = hero->GetComponent<engine::Image>())
      picture->SetSpritePath("HerosIcons/Hero_" + std::to_string(heroId) + "/hero_icon_" + std::to_string(heroId));
    // Found by the name that RegisterScene gives the label under each portrait, so the two strings
    // must stay equal.
    if (engine::GameObject* name = hero->Find("Name"))
      name->GetComponent<engine::Text>()->SetText(LocalizeUtils::GetText("hero/hero_name" + std::to_string(heroId)));
  }
  if (engine::Text* t = timeLb.Get()) t->gameObject().SetActive(row->isChampion);
  // Draws the countdown at once, so the label does not show an old time until the next frame.
  Update();
}

void ShopSalebundleScene::Update() {
  // The mark is lowered once the close succeeds. While another screen lies on top it stays set and
  // the close is tried again each frame. This stands before the champion test because the other
  // bundles must close too.
  if (bought && ShopWidgets::CloseScreenWhenOnTop(SceneName())) bought = false;
  if (!row || !row->isChampion) return;
  const std::int64_t left = SecondsLeft(BaseUser::Instance().ShopData().TimeRemainSalebundleChampion());
  // Frames within the same second stop here, so the text is built once per second.
  if (left == shown_.lastSeconds) return;
  shown_.lastSeconds = left;
  ShopWidgets::TextBuffer text;
  ShopWidgets::SetText(timeLb.Get(), text.Duration(left).view());
}

void ShopSalebundleScene::OnClickBuy() {
  if (!row) return;
  engine::Handle<ShopSalebundleScene> self(this);
  // The store may answer after the scene is gone, hence the handle. The answer just sets the mark
  // and leaves the closing to Update, which can wait until the screen is on top.
  StoreService::Instance().Buy(*row, [self](bool granted) {
    if (granted && self) self->bought = true;
  });
}

void ShopSalebundleScene::RegisterScene(engine::Engine& engine) {
  const std::pair<const char*, Kind> scenes[] = {
      {kName, Kind::Bundle}, {kNotHeroName, Kind::NotHero}, {kMultiHeroName, Kind::MultiHero}};
  for (const auto& [name, kind] : scenes) {
    // Each name is tested on its own, so one that is already registered does not keep the others
    // from being added.
    if (engine.scenes().IsRegistered(name)) continue;
    // The name and kind are copied into the builder, because the array they come from is gone by
    // the time it runs.
    engine.scenes().Register(name, [name, kind](engine::Engine& e, engine::Scene&) {
      engine::GameObject& root = ShopWidgets::ScreenRoot(e, name, 45, "Backgrounds/world_map", 0.6f);
      auto& scene = root.AddComponent<ShopSalebundleScene>();
      scene.kind = kind;
      engine::Handle<ShopSalebundleScene> self(&scene);
      engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 20}, {1000, 560}, ShopWidgets::kPanel);
      engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 238}, {1000, 84}, {0.45f, 0.2f, 0.15f, 1});
      scene.titleLb = &PW::Label(e, std::string("Title"), header, {0, 0}, {700, 70}, 40);
      engine::Text& time = PW::Label(e, std::string("Time"), header, {380, 0}, {200, 50}, 28);
      time.SetColor(ShopWidgets::kGold);
      scene.timeLb = &time;

      // Heroes on the left (one, or two side by side), goods on the right.
      const int heroSlots = kind == Kind::NotHero ? 0 : kind == Kind::MultiHero ? 2 : 1;
      for (int h = 0; h < heroSlots; ++h) {
        // One hero stands at -330; two stand at -400 and -250, which leaves a gap of 10 between
        // portraits 140 wide.
        const float x = heroSlots == 1 ? -330.0f : -400.0f + 150.0f * static_cast<float>(h);
        engine::Image& portrait = ShopWidgets::Picture(e, ("Hero" + std::to_string(h)).c_str(), panel, {x, 60},
                                                       {140, 140}, "SpentsIcons/item_unknown");
        PW::Label(e, std::string("Name"), portrait.gameObject(), {0, -90}, {150, 34}, 24);
        scene.heroes.emplace_back(&portrait.gameObject());
      }
      const float goodsX = heroSlots == 0 ? -250.0f : 0.0f;
      for (int k = 0; k < kTiles; ++k) {
        // Tiles fill rows of three from the left. With heroes the columns are at 50, 180 and 310,
        // without them at -250, -120 and 10. Tile 4 is column 1 of row 1, so beside heroes it lies
        // at 180, -40.
        const engine::Vec2 at{goodsX + 130.0f * static_cast<float>(k % 3) + (heroSlots == 0 ? 0.0f : 50.0f),
                              110.0f - 150.0f * static_cast<float>(k / 3)};
        engine::GameObject& tile = PW::Panel(e, ("Item" + std::to_string(k)).c_str(), panel, at, {120, 130},
                                             ShopWidgets::kCell);
        auto& reward = tile.AddComponent<RewardItemUI>();
        reward.image = &ShopWidgets::Picture(e, "Picture", tile, {0, 12}, {96, 96}, "SpentsIcons/item_unknown");
        engine::Text& quantity = PW::Label(e, std::string("Quantity"), tile, {0, -48}, {120, 30}, 22);
        quantity.SetColor(ShopWidgets::kGold);
        reward.lbQuantity = &quantity;
        // The order of adding is the order in which Refresh hands out the goods.
        scene.itemsUI.emplace_back(&reward);
      }
      engine::Text& before = PW::Label(e, std::string("PricePrevious"), panel, {0, -150}, {500, 36}, 24);
      before.SetColor({0.75f, 0.75f, 0.8f, 1});
      scene.pricePreviousLb = &before;
      // The button is made with an empty caption and hands its Text back through this pointer, so
      // Refresh can write the price on the button itself.
      engine::Text* caption = nullptr;
      ShopWidgets::Button(e, "ButtonBuy", panel, {0, -215}, {280, 80}, "", ShopWidgets::kGreen,
                          [self] {
                            if (self) self->OnClickBuy();
                          },
                          &caption);
      scene.priceLb = caption;
      AddCloseButton(e, root, {540, -318});
    });
  }
}

// ---- the world map's champion button ----

WorldMapChampionPackageButtonUI& WorldMapChampionPackageButtonUI::On(engine::GameObject& button) {
  // Returns the component already on the button, so repeated calls do not stack a second time
  // plate.
  if (auto* ui = button.GetComponent<WorldMapChampionPackageButtonUI>()) return *ui;
  engine::Engine& e = button.engine();
  auto& ui = button.AddComponent<WorldMapChampionPackageButtonUI>();
  engine::GameObject& plate = PW::Panel(e, "ChampionTime", button, {0, 58}, {110, 30}, {0.05f, 0.06f, 0.1f, 0.85f});
  // The plate and its text take no pointer hits, so they do not get in the way of the button
  // beneath.
  plate.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Text& remain = PW::Label(e, std::string("TimeRemain"), plate, {0, 0}, {110, 30}, 20);
  remain.SetRaycastTarget(false);
  ui.timeRemain = &remain;
  return ui;
}

void WorldMapChampionPackageButtonUI::SetEnd(std::int64_t seconds) {
  endSeconds = seconds;
  // Forces the redraw below even if the new end leaves the same number of seconds as the last one
  // drawn.
  shown_.lastSeconds = -1;
  Update();
}

// After the end the time stays at 0 and the label is left alone; the button is not hidden from
// here.
void WorldMapChampionPackageButtonUI::Update() {
  const std::int64_t left = SecondsLeft(endSeconds);
  if (left == shown_.lastSeconds) return;
  shown_.lastSeconds = left;
  ShopWidgets::TextBuffer text;
  ShopWidgets::SetText(timeRemain.Get(), text.Duration(left).view());
}
