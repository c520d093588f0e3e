/*
 * Runs the rune chest tab: two chest cells, the opening of a chest, and the stage on which the
 * runes appear. A cell's SetData decides whether it opens free, by key or by gem, and its tap
 * passes that type to ContentRune::Open. Open checks the bag and the price, draws the runes and
 * waits for the purchase answer; Book then charges and stores them in one claim, and only after
 * that does Play start the animation. The drawn runes travel from Book to Play's listeners in
 * gifts. RuneShieldClaim covers the screen meanwhile and, through isOpen, keeps the cells from
 * taking another tap.
 */
#include "game/shop/chests/ContentRune.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/RegionHttpClient.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneData.h"
#include "game/profile/runes/RuneUtils.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/shop/ShopService.h"
#include "game/shop/vip/VipService.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using LocalData::RewardItemData;
using LocalData::RuneSummomItemData;

// Row 0 is the single chest and row 1 the multi chest, the same order as the cells in Items.
std::shared_ptr<RuneSummomItemData> ChestRow(int index) {
  return Data::BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, index);
}

// A real number in its short form: 90, 85.5, 100.7.
std::string Short(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The prices written on the cells and the charge built by GemPrice both go through this one
// reduction.
float VipReduced(float value) { return VipService::Instance().GetValueBonus(value, VipBuffType::ReducePricebuyRuneShop); }

void Notice(const char* key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

}  // namespace

// ---- the shield ----

void RuneShieldClaim::Init() {
  // Puts the shield into its closed state at once, without a fade. Play relies on this to start
  // from the same state each time.
  isOpen = false;
  gameObject().SetActive(false);
  if (engine::Image* b = bg.Get()) b->SetColor({0, 0, 0, 0});
  if (engine::GameObject* t = text.Get()) t->SetActive(false);
  if (engine::Button* b = btn.Get()) b->SetInteractable(false);
}

// Opens the shield but leaves it deaf to taps; SetCanClick must follow once the runes have been
// shown, or the player could not close it.
void RuneShieldClaim::Show(std::function<void()> action) {
  OnClick = std::move(action);
  if (engine::GameObject* t = text.Get()) t->SetActive(false);
  if (engine::Button* b = btn.Get()) b->SetInteractable(false);
  gameObject().SetActive(true);
  if (engine::Image* b = bg.Get()) engine::TweenColor(engine().Service<engine::TweenManager>(), *b, {0, 0, 0, 0.8f}, 0.3f);
  // From here the chest cells ignore taps, even while the background is still fading in.
  isOpen = true;
  gameObject().transform().SetAsLastSibling();
}

void RuneShieldClaim::SetCanClick() {
  if (engine::Button* b = btn.Get()) b->SetInteractable(true);
  if (engine::GameObject* t = text.Get()) t->SetActive(true);
}

void RuneShieldClaim::OnClickBtn() {
  // Hidden first: this disables the button, so a second tap during the fade doesn't run the action
  // again.
  Hide();
  if (OnClick) OnClick();
}

void RuneShieldClaim::Hide() {
  isOpen = false;
  if (engine::Button* b = btn.Get()) b->SetInteractable(false);
  if (engine::GameObject* t = text.Get()) t->SetActive(false);
  // The object stays active for the 0.2 second fade and is switched off at its end. The handle
  // covers the case that it is destroyed before then.
  engine::Handle<engine::GameObject> self(&gameObject());
  if (engine::Image* b = bg.Get())
    engine::TweenColor(engine().Service<engine::TweenManager>(), *b, {0, 0, 0, 0}, 0.2f).OnComplete([self] {
      if (self) self->SetActive(false);
    });
  else
    gameObject().SetActive(false);
}

// ---- a rune shown ----

void Shop::RuneItemUI::SetData(const Data::RuneItem* shown) {
  engine::Image* background = imgBg.Get();
  // Null empties the display. The icon goes too, because RuneDisplay makes it a child of the
  // background, and the star bar is scaled to zero width.
  if (!shown) {
    if (background) background->gameObject().SetActive(false);
    if (engine::GameObject* star = imgStar.Get()) star->transform().SetLocalScale({0, 1, 1});
    return;
  }
  if (background) {
    background->gameObject().SetActive(true);
    background->SetSpritePath(PathUtils::RuneBg(shown->Star));
  }
  if (engine::Image* icon = img.Get()) icon->SetSpritePath(PathUtils::RuneIcon(shown->Id, shown->Star));
  // Star counts from zero, hence the 1 added on both sides. If the limit is 5, a rune with Star 2
  // fills 3 / 6, half the bar. The clamp below keeps a star above the limit inside the bar.
  const float fill = static_cast<float>(shown->Star + 1) / static_cast<float>(BuildLimits().LimitMaxStarRune + 1);
  if (engine::GameObject* star = imgStar.Get()) star->transform().SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1, 1});
}

// ---- the chest cells ----

void RuneShopItemUI::OnClickBtn() {
  if (RuneShieldClaim* s = _shield.Get(); s && s->isOpen) return;
  engine::Handle<RuneShopItemUI> self(this);
  // The open type is read when the callback runs, not at the tap, so a cell refreshed in between
  // passes on its current type.
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (self && self->OnClickOpen) self->OnClickOpen(self->runeOpenType);
  });
}

// Switches the cell to its key price if the row names a rune key and the player holds enough of
// them. When it returns false no field has changed, and the caller goes on to the gem price.
bool RuneShopItemUI::TryKey(const RuneSummomItemData& row) {
  const auto key = row.ItemChange();
  if (!key || key->Type() != static_cast<int>(ItemType::RuneKeyOpen)) return false;
  // The row may write the key as a spend, so its size is taken: a quantity of -1 asks for 1 key.
  const RewardItemData need(key->Id(), std::abs(key->Quantity()), key->Type());
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&need, false)) return false;
  runeOpenType = RuneOpenType::Key;
  price = static_cast<float>(need.Quantity());
  itemType = static_cast<int>(ItemType::RuneKeyOpen);
  return true;
}

// Draws whatever price and itemType hold, so both must be set before the call.
void RuneShopItemUI::ShowPrice() {
  if (engine::Text* p = priceLb.Get()) p->SetText(Short(price));
  if (engine::Image* i = image.Get()) i->SetSprite(PathUtils::GetIcon(itemType, 0));
}

void RuneOpenOnceItemUI::SetData(const LocalData::BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  // Reset on each refresh, because the test further down takes None to mean that no free opening
  // was found. A type left from before would skip the key and gem prices.
  runeOpenType = RuneOpenType::None;
  const auto* chest = dynamic_cast<const RuneSummomItemData*>(row.get());
  if (!chest) return;
  const std::int64_t free = BaseUser::Instance().ShopData().TimeFreeOpenRune();
  // The saved time is when the next free opening begins, and it must lie in the past: with 1000
  // saved, the chest is not free at 1000 but is at 1001.
  const bool isFree = free < TimeManager::Instance().NowInSeconds();
  if (engine::GameObject* mark = freeButtonGo.Get()) mark->SetActive(isFree);
  if (engine::Text* t = timeRemain.Get()) t->gameObject().SetActive(!isFree);
  if (isFree) {
    runeOpenType = RuneOpenType::Free;
    price = 0;
    itemType = static_cast<int>(ItemType::Gem);
  }
  if (engine::Text* n = nameLb.Get()) n->SetText(LocalizeUtils::GetText("shop/rune_name_0"));
  // The order of choice is free, then key, then gem, so gems are asked for only when neither of
  // the others will do.
  if (runeOpenType == RuneOpenType::None && !TryKey(*chest)) {
    runeOpenType = RuneOpenType::Gem;
    itemType = chest->ItemBuyType();
    price = VipReduced(std::abs(chest->price));
  }
  ShowPrice();
  // Fills the countdown at once instead of leaving the old text until the next frame.
  Update();
}

void RuneOpenOnceItemUI::Update() {
  engine::Text* t = timeRemain.Get();
  // The label is active only while SetData found the chest not free, so a free chest does no work
  // here.
  if (!t || !t->gameObject().activeSelf()) return;
  const std::int64_t left =
      BaseUser::Instance().ShopData().TimeFreeOpenRune() - TimeManager::Instance().NowInSeconds();
  ShopWidgets::TextBuffer text;
  ShopWidgets::SetText(t, text.Duration(left).view());
}

void RuneOpenMultiItemUI::SetData(const LocalData::BaseItemDataRef& row) {
  ShopItemUI::SetData(row);
  const auto* chest = dynamic_cast<const RuneSummomItemData*>(row.get());
  if (!chest) return;
  // The total is split into the ordinary runes and the one special rune: a row of 11 gives the
  // text 10 and 1.
  if (engine::Text* n = nameLb.Get())
    n->SetText(LocalizeUtils::GetFormattedText("shop/rune_name_1", {chest->Quantity() - 1, 1}));
  if (engine::Text* d = detailsLb.Get()) d->SetText(LocalizeUtils::GetFormattedText("shop/rune_details_bonus", {3}));
  // Three steps of the bar, the same fill that RuneItemUI gives a rune with Star 2, which is what
  // Book makes of the first rune.
  const float fill = 3.0f / static_cast<float>(BuildLimits().LimitMaxStarRune + 1);
  if (engine::GameObject* star = starImg.Get()) star->transform().SetLocalScale({std::clamp(fill, 0.0f, 1.0f), 1, 1});
  if (!TryKey(*chest)) {
    runeOpenType = RuneOpenType::Gem;
    price = VipReduced(std::abs(chest->price));
    itemType = chest->ItemBuyType();
  }
  ShowPrice();
}

// ---- the panel ----

std::shared_ptr<RewardItemData> ContentRune::GemPrice(const RuneSummomItemData& row) {
  // Returns the reduced price as a positive whole number; Book turns it negative for the charge. A
  // price of 90 reduced to 85.5 is rounded to 86. Null when the row has no spend.
  std::shared_ptr<RewardItemData> spent = row.SummonSpent();
  if (!spent) return nullptr;
  // A row may write its price as a spend (negative): the charge is its size either way.
  const float reduced = VipReduced(static_cast<float>(std::abs(spent->Quantity())));
  return std::make_shared<RewardItemData>(spent->Id(), static_cast<int>(std::nearbyint(reduced)), spent->Type());
}

// Clears the stage: animation off, runes hidden, shield closed. Play also calls it before each
// opening.
void ContentRune::OnActivated() {
  if (engine::SkeletonAnimation* s = skeletonGrapphic.Get()) s->SetEnabled(false);
  SetRuneActive(RuneItemType::None);
  if (RuneShieldClaim* s = shield.Get()) s->Init();
}

void ContentRune::SetData(const std::vector<LocalData::BaseItemDataRef>* rows) {
  // No rows means nothing to sell, so the cells are hidden.
  if (!rows) {
    for (auto& item : Items)
      if (item) item->gameObject().SetActive(false);
    return;
  }
  engine::Handle<ContentRune> self(this);
  for (std::size_t i = 0; i < Items.size(); ++i) {
    RuneShopItemUI* cell = Items[i].Get();
    if (!cell) continue;
    if (i < rows->size() && dynamic_cast<const LocalData::ShopItemData*>((*rows)[i].get())) cell->SetData((*rows)[i]);
    // The cell's place decides which chest it opens, 0 the single and any other the multi. The
    // handler is set even if the cell got no row of its own.
    cell->OnClickOpen = [self, i](RuneOpenType type) {
      if (!self) return;
      if (i == 0) self->HandleOnClickOpenOnce(type);
      else self->HandleOnClickOpenMulti(type);
    };
  }
}

void ContentRune::ReloadData() {
  ContentShopTab::ReloadData();
  for (auto& item : Items)
    if (item) item->ReloadData();
}

void ContentRune::HandleOnClickOpenOnce(RuneOpenType type) { Open(0, type); }
void ContentRune::HandleOnClickOpenMulti(RuneOpenType type) {
  // Only the single chest has a free opening, so this type is refused here before anything is
  // drawn.
  if (type == RuneOpenType::Free) return;
  Open(1, type);
}

void ContentRune::Open(int rowIndex, RuneOpenType type) {
  const std::shared_ptr<RuneSummomItemData> row = ChestRow(rowIndex);
  if (!row) {
    Log::Error("[RuneChest] No chest row " + std::to_string(rowIndex));
    return;
  }
  const bool multi = rowIndex == 1;
  // Room for the chest's whole quantity is tested before anything is drawn or paid. A full bag
  // leads to the offer to expand it and ends this opening.
  if (!RuneUtils::CheckInventoryLimit(row->Quantity())) {
    RuneUtils::ExpandRuneBag({}, true);
    return;
  }
  engine::Handle<ContentRune> self(this);
  // The common end of the three ways to pay. Book takes the price as well as adding the runes, so
  // if the panel is gone by the time of the answer, neither of the two happens here.
  const auto bookAndPlay = [self, multi](const std::vector<Data::RuneItemRef>& drawn,
                                         std::shared_ptr<RewardItemData> price) {
    if (self && self->Book(drawn, price.get(), multi)) self->Play(multi);
  };
  switch (type) {
    case RuneOpenType::Gem: {
      const auto priceItem = GemPrice(*row);
      if (!priceItem || !BaseUser::Instance().MoneyData().CheckCanBuyItem(priceItem.get(), true)) return;
      // Drawn before the purchase is confirmed and carried in the callback, together with the
      // shared price, which keeps the price alive until the answer comes.
      const auto drawn = RuneUtils::SummonRune(row->Quantity());
      ShopService::Instance().BuyRune(multi ? "RuneMultiGem" : "RuneOnceGem", priceItem.get(),
                                      [bookAndPlay, drawn, priceItem](bool ok) {
                                        if (ok) bookAndPlay(drawn, priceItem);
                                      });
      return;
    }
    case RuneOpenType::Key: {
      auto key = row->ItemChange();
      // The cell chose the key from the same row, but the row is checked again here, since a
      // charge in some other item must not pass as a key.
      if (!key || key->Type() != static_cast<int>(ItemType::RuneKeyOpen)) {
        Log::Error("[RuneChest] The key price of chest " + std::to_string(rowIndex) + " is no rune key");
        PopUpUtils::ShowNotifyError();
        return;
      }
      auto need = std::make_shared<RewardItemData>(key->Id(), std::abs(key->Quantity()), key->Type());
      if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(need.get(), false)) {
        PopUpUtils::ShowNotifyError();
        return;
      }
      const auto drawn = RuneUtils::SummonRune(row->Quantity());
      ShopService::Instance().BuyRune(multi ? "RuneMultiKey" : "RuneOnceKey", need.get(),
                                      [bookAndPlay, drawn, need](bool ok) {
                                        if (ok) bookAndPlay(drawn, need);
                                      });
      return;
    }
    case RuneOpenType::Free: {
      const auto quantity = row->Quantity();
      // Unlike the paid ways, the draw waits until the free opening is allowed. The null price
      // tells Book to use up the free opening instead of charging.
      const auto openFree = [bookAndPlay, quantity] { bookAndPlay(RuneUtils::SummonRune(quantity), nullptr); };
      if (BaseUser::Instance().ShopData().CheckCanFreeOpenRune()) {
        openFree();
        return;
      }
      if (!GameClient::Instance) {
        Notice("social/connect_internet");
        return;
      }
      GameClient::Instance->regionHttpClient().GetRegion([openFree](bool success, const std::string&) {
        if (!success) {
          Notice("social/connect_internet");
          return;
        }
        // A successful answer is not enough by itself: the free test that failed above has to pass
        // now, else nothing opens.
        if (BaseUser::Instance().ShopData().CheckCanFreeOpenRune()) openFree();
      });
      return;
    }
    default: return;
  }
}

// Charges and stores the opening in one claim. Returns true only if the body ran to its end and
// the claim was stored, so Play never starts for runes that were not kept.
bool ContentRune::Book(const std::vector<Data::RuneItemRef>& drawn, const RewardItemData* price, bool multi) {
  if (drawn.empty() || !drawn.front()) return false;
  // Kept apart from the claim's own result, because the body can return early without having
  // changed anything.
  bool booked = false;
  const bool stored = ProfileClaim::Run(multi ? "eleven rune chest" : "rune chest", [&](ProfileClaim& claim) {
    BaseUser& user = BaseUser::Instance();
    // Tested again at the answer: a late or repeated confirmation pays once or not at all.
    if (price) {
      // One price in two signs: the test asks for a positive amount and the charge is a negative
      // one. A price of 86 is tested as 86 and added as -86.
      const LocalData::BaseItemData need(price->Id(), std::abs(price->Quantity()), price->Type());
      if (!user.MoneyData().CheckCanBuyItem(&need, false)) return;
      const LocalData::RewardItemData charge(price->Id(), -std::abs(price->Quantity()), price->Type());
      RewardUtils::AddData(&charge, true);
    } else {
      if (!user.ShopData().CheckCanFreeOpenRune()) return;
      const std::int64_t now = TimeManager::Instance().NowInSeconds();
      // The next free opening is counted from now, not from the old time, so waiting longer
      // doesn't save up several. A time still ahead is left as it is.
      if (user.ShopData().TimeFreeOpenRune() <= now) user.ShopData().SetTimeFreeOpenRune(now + kFreeSeconds);
      claim.Write(user.ShopData());
    }
    // The multi chest's first rune is raised to Star 2. The items are shared, so the rune in
    // gifts, shown later, carries the same star.
    if (multi) drawn.front()->Star = 2;
    Data::RuneData& bag = user.Accessories().RuneData();
    // A single chest keeps only the first rune, whatever the number drawn; the multi chest keeps
    // each one that isn't null.
    for (const auto& r : drawn)
      if (r && (multi || r == drawn.front())) bag.AddRune(r);
    claim.Write(user.Accessories());
    booked = true;
  });
  // A claim that failed to store is reported. An early return from the body ends without a
  // message.
  if (!stored || !booked) {
    if (!stored) PopUpUtils::ShowNotifyError();
    return false;
  }
  // Set only after the claim is stored, and before Play, whose listener fills the displays from
  // this list.
  gifts = multi ? drawn : std::vector<Data::RuneItemRef>{drawn.front()};
  if (GameClient::Instance) GameClient::Instance->backUpClient().AutoSaveToCloud("Back up when open rune chest");
  EventDispatcherExtension::PostEvent(this, EventID::SUMMON_RUNE, std::any(gifts));
  return true;
}

// Shows the single rune, the group or neither, never both. A display that was not linked is passed
// over.
void ContentRune::SetRuneActive(RuneItemType type) {
  engine::GameObject* single = rune ? &rune->gameObject() : nullptr;
  engine::GameObject* many = runesGo.Get();
  switch (type) {
    case RuneItemType::OpenOnce:
      if (single) single->SetActive(true);
      if (many) many->SetActive(false);
      break;
    case RuneItemType::OpenMulti:
      if (single) single->SetActive(false);
      if (many) many->SetActive(true);
      break;
    case RuneItemType::None:
      if (single) single->SetActive(false);
      if (many) many->SetActive(false);
      break;
  }
}

void ContentRune::Play(bool multi) {
  engine::Handle<ContentRune> self(this);
  // Has to come before Show, since it closes the shield and would undo the opening.
  OnActivated();
  // The action runs when the player closes the shield. It clears the stage and brings back the
  // effect camera that is hidden just below.
  if (RuneShieldClaim* s = shield.Get())
    s->Show([self] {
      if (!self) return;
      if (engine::SkeletonAnimation* sk = self->skeletonGrapphic.Get()) sk->SetEnabled(false);
      self->SetRuneActive(RuneItemType::None);
      if (SSSceneManager* stack = SSSceneManager::Instance()) stack->ShowEffectCamera();
    });
  SetRuneActive(RuneItemType::None);
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideEffectCamera();
  // The opened cell is refreshed right after booking, so its price and free countdown already
  // reflect the charge behind the shield.
  if (Items.size() > (multi ? 1u : 0u) && Items[multi ? 1 : 0]) Items[multi ? 1 : 0]->ReloadData();
  engine::SkeletonAnimation* player = skeletonGrapphic.Get();
  if (!player) {
    Log::Error("[RuneChest] No chest animation: the runes show at once");
    SetRuneActive(multi ? RuneItemType::OpenMulti : RuneItemType::OpenOnce);
    // With no animation there is no completion to wait for, so the shield is released here;
    // otherwise it would stay over the screen.
    if (RuneShieldClaim* s = shield.Get()) s->SetCanClick();
    return;
  }
  player->SetEnabled(true);
  player->initialSkinName = multi ? "hom_vang" : "hom_bac";
  player->Initialize();
  // An earlier opening may have left its listeners on the player. They are removed so that they
  // don't react to this run as well; 0 means none is held.
  if (eventListener_) player->RemoveEventListener(eventListener_);
  if (completeListener_) player->RemoveCompleteListener(completeListener_);
  // Listens for a single event: the first one removes the listener, shows the runes and, if its
  // name fits the chest, fills them from gifts.
  eventListener_ = player->AddEventListener([self, multi](const engine::SkeletonTrackEntry&, const engine::SkeletonEvent& event) {
    if (!self) return;
    self->skeletonGrapphic->RemoveEventListener(self->eventListener_);
    self->eventListener_ = 0;
    self->SetRuneActive(multi ? RuneItemType::OpenMulti : RuneItemType::OpenOnce);
    if (!multi && event.name == "set_data_1" && !self->gifts.empty() && self->rune)
      self->rune->SetData(self->gifts.front().get());
    // Displays and gifts are paired by position, so they are filled only when the two lists are
    // equally long.
    if (multi && event.name == "set_data_11" && self->runes.size() == self->gifts.size())
      for (std::size_t k = 0; k < self->runes.size(); ++k)
        if (self->runes[k]) self->runes[k]->SetData(self->gifts[k].get());
  });
  // The first completion is the end of the opening animation, when the shield may be closed. The
  // listener removes itself there, as the idle animation that follows loops and could complete
  // again and again.
  completeListener_ = player->AddCompleteListener([self](const engine::SkeletonTrackEntry&) {
    if (!self) return;
    if (RuneShieldClaim* s = self->shield.Get()) s->SetCanClick();
    self->skeletonGrapphic->RemoveCompleteListener(self->completeListener_);
    self->completeListener_ = 0;
  });
  // The opening plays once and the idle loop is queued behind it on the same track. Both listeners
  // are attached by now, so they catch events from the very start.
  player->ClearTrack(0);
  player->SetAnimation(0, multi ? "open_11" : "open_1", false);
  player->AddAnimation(0, multi ? "idle_11" : "idle_1", true, 0);
  if (!multi) NotificationCenter::PostNotificationBadge(BadgeType::ReceiveKeyOpenRune, 0);
}

// ---- built in code ----

namespace {

// Builds one rune display with its bar just below the picture: for size 150 the bar lies at y -77.
// The pictures take no taps, so these reach the shield's button behind them.
Shop::RuneItemUI& RuneDisplay(engine::Engine& e, engine::GameObject& parent, const std::string& name, engine::Vec2 at,
                              float size) {
  engine::GameObject& holder = PW::Part(e, name, parent, at, {size, size + 16});
  auto& ui = holder.AddComponent<Shop::RuneItemUI>();
  engine::Image& bg = ShopWidgets::Picture(e, "Bg", holder, {0, 8}, {size, size}, "SpentsIcons/item_unknown");
  bg.SetRaycastTarget(false);
  ui.imgBg = &bg;
  engine::Image& icon = ShopWidgets::Picture(e, "Icon", bg.gameObject(), {0, 0}, {size * 0.8f, size * 0.8f}, "SpentsIcons/item_unknown");
  icon.SetRaycastTarget(false);
  ui.img = &icon;
  engine::GameObject& fill = ShopWidgets::Bar(e, "Star", holder, {0, -size / 2 - 2}, {size, 10}, ShopWidgets::kGold);
  ui.imgStar = &fill;
  return ui;
}

// Builds what the two chest cells have in common. Cell must derive from RuneShopItemUI; parts that
// only one of them has are added in Build.
template <class Cell>
Cell& ChestCell(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 at, const char* picture,
                RuneShieldClaim& shield) {
  engine::GameObject& object = PW::Panel(e, name, parent, at, {300, 420}, ShopWidgets::kCell);
  auto& cell = object.AddComponent<Cell>();
  cell._shield = &shield;
  cell.nameLb = &PW::Label(e, std::string("Name"), object, {0, 175}, {290, 50}, 28);
  ShopWidgets::Picture(e, "Chest", object, {0, 50}, {200, 180}, picture);
  engine::Handle<Cell> self(&cell);
  engine::Text* caption = nullptr;
  engine::Button& buy = ShopWidgets::Button(e, "ButtonOpen", object, {0, -160}, {240, 70}, "", ShopWidgets::kGreen,
                                            [self] {
                                              if (self) self->OnClickBtn();
                                            },
                                            &caption);
  // Moved 30 to the right to leave room for the currency picture on the button's left side.
  if (caption) caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({30, 0});
  cell.priceLb = caption;
  cell.image = &ShopWidgets::Picture(e, "Currency", buy.gameObject(), {-70, 0}, {52, 52}, "SpentsIcons/gem_large");
  return cell;
}

}  // namespace

ContentRune& ContentRune::Build(engine::Engine& e, engine::GameObject& root, engine::Vec2 size) {
  engine::GameObject& object = PW::Part(e, "Content2", root, {0, -50}, size);
  auto& panel = object.AddComponent<ContentRune>();

  // The shield and the chest's stage lie over the whole screen, above the tabs too (raised when shown).
  engine::GameObject& shieldObject = PW::Part(e, "RuneShield", root, {0, 0}, {1280, 720});
  auto& shieldUi = shieldObject.AddComponent<RuneShieldClaim>();
  auto& shieldBg = shieldObject.AddComponent<engine::Image>();
  shieldUi.bg = &shieldBg;
  panel.shield = &shieldUi;
  engine::Handle<RuneShieldClaim> shieldHandle(&shieldUi);
  engine::Button& shieldButton = shieldObject.AddComponent<engine::Button>();
  shieldButton.onClick().AddListener([shieldHandle] {
    if (shieldHandle) shieldHandle->OnClickBtn();
  });
  shieldUi.btn = &shieldButton;

  auto& once = ChestCell<RuneOpenOnceItemUI>(e, object, "ChestOnce", {-200, 0}, "ShopIcons/video_chest_0", shieldUi);
  engine::GameObject& freeMark = PW::Panel(e, "Free", once.gameObject(), {0, -92}, {200, 40}, ShopWidgets::kOrange);
  PW::Label(e, "Text", freeMark, {0, 0}, {200, 40}, LocalizeUtils::GetText("shop/rune_free"), 26);
  once.freeButtonGo = &freeMark;
  // In the same place as the free mark; SetData shows one and hides the other.
  once.timeRemain = &PW::Label(e, std::string("TimeRemain"), once.gameObject(), {0, -92}, {240, 40}, 26);
  auto& many = ChestCell<RuneOpenMultiItemUI>(e, object, "ChestMulti", {200, 0}, "ShopIcons/video_chest_1", shieldUi);
  many.detailsLb = &PW::Label(e, std::string("Details"), many.gameObject(), {0, -68}, {290, 40}, 22);
  many.starImg = &ShopWidgets::Bar(e, "Star", many.gameObject(), {0, -106}, {200, 12}, ShopWidgets::kGold);
  // The order matters: SetData, Play and the chest rows all take 0 as the single chest and 1 as
  // the multi.
  panel.Items = {engine::Handle<RuneShopItemUI>(&once), engine::Handle<RuneShopItemUI>(&many)};

  // The stage: the chest's animation, the single rune and the eleven.
  engine::GameObject& stage = PW::Part(e, "Stage", shieldObject, {0, 0}, {1280, 720});
  auto& skeleton = stage.AddComponent<engine::SkeletonAnimation>();
  skeleton.SetSkeletonDataPath("rune_chest.json");
  panel.skeletonGrapphic = &skeleton;
  engine::Image& chest = ShopWidgets::Picture(e, "Chest", stage, {0, 170}, {260, 220}, "ShopIcons/video_chest_2");
  chest.SetRaycastTarget(false);
  panel.rune = &RuneDisplay(e, stage, "Rune", {0, -60}, 150);
  engine::GameObject& runesGo = PW::Part(e, "Runes", stage, {0, -90}, {1100, 260});
  for (int k = 0; k < kMultiRunes; ++k) {
    // Six runes in the upper row and the rest below, shifted by half a step to sit between them: k
    // of 5 lies at x 300, y 60, and k of 6 at x -375, y -80.
    const engine::Vec2 at{-450.0f + 150.0f * static_cast<float>(k % 6) + (k >= 6 ? 75.0f : 0.0f), k < 6 ? 60.0f : -80.0f};
    panel.runes.emplace_back(&RuneDisplay(e, runesGo, "Rune" + std::to_string(k), at, 110));
  }
  panel.runesGo = &runesGo;
  engine::Text& hint = PW::Label(e, "Hint", shieldObject, {0, -300}, {600, 40}, LocalizeUtils::GetText("shop/rune_tap_close"), 26);
  hint.SetRaycastTarget(false);
  shieldUi.text = &hint.gameObject();
  // Called only once the background, button and hint are linked, because Init skips the ones it
  // doesn't find and they would keep their visible state.
  shieldUi.Init();
  object.SetActive(false);
  return panel;
}
