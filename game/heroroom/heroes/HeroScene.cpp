/*
 * Builds the hero screen and runs its two purchases. OnShow fills datas from the profile, the
 * recycling list asks GetCellView for cells, and a tap on a cell leads through OnSelect to Select,
 * which redraws the header from heroId. A purchase runs in four steps: a tap, a question, a fresh
 * check with the shop's confirmation, then one ProfileClaim that grants before it charges.
 * Callbacks hold a Handle to the scene and a hero id instead of pointers, because the scene may be
 * gone or the selection changed when they run.
 */
#include "game/heroroom/heroes/HeroScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/heroroom/levelup/LevelUpData.h"
#include "game/heroroom/panels/ContentInfoHero.h"
#include "game/heroroom/panels/ContentSkillHero.h"
#include "game/heroroom/panels/ContentSkinHero.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/Quest.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace HeroRoom {

namespace {

namespace PW = Gameplay::PopupWidgets;

// Fetched again at each use, so callers that run later, such as the shop callbacks, look records
// up in the current profile data.
Data::Info& Info() { return BaseUser::Instance().InfoData(); }

template <class T>
std::shared_ptr<T> Row(LocalDataType table, int index) {
  // Gives null for a negative index, a table that is not loaded or an index past its end. The
  // table's presence is tested before its size is asked for. Callers treat null as "nothing to
  // sell" or "nothing to show".
  Data::BaseData& store = Data::BaseData::Instance();
  if (index < 0 || !store.HasLocalData(table) || index >= store.GetNumberFromMap(table)) return nullptr;
  return store.GetLocalData<T>(table, index);
}

void ShowGiftText(const std::string& text) {
  if (HudTextManager* hud = HudTextManager::Instance) hud->ShowGiftText(text);
}

int MaxNumberHero() { return Data::BaseData::Instance().configHero.MaxNumberHero; }

}  // namespace

Data::HeroItem* HeroScene::SelectedHero() const { return Info().GetHeroItem(heroId); }

void HeroScene::Subscribe() {
  // Removed before it is added, so that calling this from Awake and again from OnShow leaves one
  // subscription, not two.
  EventManager::OnRestoreData.Remove(this, &HeroScene::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &HeroScene::HandleOnRestoreData);
}

void HeroScene::Awake() { Subscribe(); }

// Without this the event would still hold a pointer to a scene that no longer exists.
void HeroScene::OnDestroy() { EventManager::OnRestoreData.Remove(this, &HeroScene::HandleOnRestoreData); }

void HeroScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for an empty or differently typed argument, and heroId
  // then stays as it was. With 10 heroes configured, 12 becomes 9 and -3 becomes 0. The inner max
  // keeps the upper bound at 0 when none are configured, since std::clamp needs its bounds in
  // order.
  if (const int* id = std::any_cast<int>(&data)) heroId = std::clamp(*id, 0, std::max(MaxNumberHero() - 1, 0));
}

void HeroScene::OnShow() {
  // The flag is set by HandleOnRestoreData while the scene exists; the subscription is then
  // renewed once, at the next show.
  if (isRefreshData) {
    isRefreshData = false;
    Subscribe();
  }
  // A question left unanswered when the room was last closed would otherwise keep both paid
  // buttons dead.
  asking_ = false;
  datas.clear();
  for (const Data::HeroItem& hero : Info().Heroes) datas.push_back(hero.Id);
  // The ids to skip are taken out by value, so the rest keep the profile's order. From here on a
  // position in datas need not equal a hero id, which is why cells go through datas to find
  // theirs.
  for (int skipped : ConfigStatics::HERO_ID_SKIP) {
    auto it = std::find(datas.begin(), datas.end(), skipped);
    if (it != datas.end()) datas.erase(it);
  }
  // datas must be complete before this point, because the reload relies on GetNumberOfCells and
  // GetCellView, and both read it.
  if (engine::RecyclingList* list = Scroller.Get()) {
    list->SetDataSource(this);
    list->ReloadData(0);
  }
  // Select is called directly: OnSelect would return at once, as the id equals heroId, and the
  // header would keep what it showed before.
  Select(heroId);
}

void HeroScene::OnHide() {
  // The list holds this scene as its data source, so it is detached while the room is hidden;
  // OnShow attaches it again.
  if (engine::RecyclingList* list = Scroller.Get()) list->SetDataSource(nullptr);
  // Research, runes and skills may have changed while the room was open.
  Data::BaseData::Instance().UpdateCacheHero(-1);
}

int HeroScene::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(datas.size()); }

// The same constant sizes the template in BuildCell, so the spacing of the list and the height of
// a cell change together.
float HeroScene::GetCellViewSize(engine::RecyclingList&, int) { return kCellSize; }

engine::RecyclingListCell& HeroScene::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  // The cast holds because the template comes from BuildCell, which puts a HeroItemUI on it.
  // Another template must carry that component too.
  auto& cell = static_cast<HeroItemUI&>(list.GetCellView(*cellTemplate.Get()));
  // An index outside datas gives id -1 instead of reading past the end of the vector.
  const int id = dataIndex >= 0 && dataIndex < static_cast<int>(datas.size()) ? datas[static_cast<size_t>(dataIndex)] : -1;
  engine::Handle<HeroScene> self(this);
  // The tap handler goes through the Handle, so a cell that outlives the scene does nothing when
  // tapped.
  cell.SetData(Info().GetHeroItem(id), PathUtils::LoadPicture(PathUtils::HeroIcon(id), true),
               [self](int chosen) {
                 if (self) self->OnSelect(chosen);
               },
               0);
  // The list hands the same cell out again while scrolling. Adding it just once keeps mapHero at
  // the number of distinct cells, however long the player scrolls.
  if (std::none_of(mapHero.begin(), mapHero.end(), [&](const auto& h) { return h.Get() == &cell; }))
    mapHero.emplace_back(&cell);
  // A reused cell may still show the mark of the hero it held before, so the marks are worked out
  // again after SetData has given it a new id.
  UpdateActiveSelect();
  return cell;
}

void HeroScene::Select(int id) {
  // Set first, because UpdateActiveSelect and UpdateUI both read heroId and not the parameter.
  heroId = id;
  UpdateActiveSelect();
  UpdateUI();
  // Selecting the tab that is already active keeps the player on the same panel when the hero
  // changes.
  if (ShopTabbarWidget* tabs = tabbar.Get()) tabs->SetSelected(tabs->activeIndex);
  // The voice is optional: without a sound manager, a voice component or a clip for this hero, the
  // selection is simply silent.
  if (SoundManager* sound = SoundManager::Instance)
    if (HeroVoices* voices = heroVoice.Get())
      if (engine::AudioClipRef clip = voices->GetRandomVoice(id)) sound->PlayVoiceSound(clip);
}

void HeroScene::OnSelect(int id) {
  // A tap on the hero already shown neither redraws the screen nor plays the voice again.
  if (id == heroId) return;
  Select(id);
}

void HeroScene::UpdateActiveSelect() {
  // The test for a negative dataId keeps a cell without a hero unmarked, even if heroId were
  // negative as well.
  for (auto& handle : mapHero)
    if (HeroItemUI* cell = handle.Get()) cell->UpdateSelect(cell->dataId >= 0 && cell->dataId == heroId);
}

void HeroScene::RefreshHeroItem(int id) {
  // Stops at the first cell that holds the hero. If the hero is scrolled out of view and no cell
  // holds it, nothing happens, and its cell is filled with current data when the list next asks
  // for it.
  for (auto& handle : mapHero) {
    HeroItemUI* cell = handle.Get();
    if (cell && cell->CheckHeroExists(id)) {
      cell->RefreshData();
      return;
    }
  }
}

void HeroScene::UpdatePointSkill(int id) {
  if (Data::HeroItem* hero = Info().GetHeroItem(id)) hero->UpdatePointSkill();
}

int HeroScene::LevelUpPriceNow(const Data::HeroItem& hero, std::shared_ptr<LocalData::ShopItemData>& row) {
  // Cleared first, so a caller that passes a used pointer can tell from it whether a price row was
  // found on this call. At the top level the row stays null and the result is -1.
  row = nullptr;
  if (hero.Level >= BuildLimits().LimitMaxLevelHero) return -1;
  // The price row is the one for the level to be reached: a hero at level 3 reads row 4.
  row = Row<LocalData::ShopItemData>(LocalDataType::ShopExpHero, hero.Level + 1);
  if (!row) return -1;
  // The price falls with the experience already gathered towards the next level. If the curve
  // gives 100 for level 2 and 300 for level 3, a level 3 hero with 150 experience has lo 100, span
  // 200 and have 50, so 1 - 50 / 200 = 0.75 is passed on as the share still to pay. Experience
  // below lo counts as 0, which keeps that share from rising above 1.
  const float lo = HeroUtils::GetExpHeroUpLevel(hero.Level - 1);
  const float span = HeroUtils::GetExpHeroUpLevel(hero.Level) - lo;
  const float have = std::max(hero.Exp - lo, 0.0f);
  // A span of 0 (a level of 0 or below) gives no number: the full price.
  return HeroUtils::GetHeroUpLevelPrice(row->price, 1 - have / span);
}

void HeroScene::UpdateUI() {
  // The record and the table row are looked up separately and either may be missing: the level,
  // bar and buttons follow the record, the name and picture follow the row.
  Data::HeroItem* hero = SelectedHero();
  const auto heroRow = Row<BaseHeroData>(LocalDataType::Hero, heroId);
  if (engine::Text* level = lbLevelHero.Get())
    level->SetText(hero ? LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(hero->Level) : std::string());
  if (heroRow) {
    if (engine::Text* name = lbNameHero.Get()) name->SetText(heroRow->MyName);
    if (engine::Image* picture = imgHero.Get())
      picture->SetSprite(PathUtils::LoadPicture(PathUtils::HeroLargeIcon(heroId), true));
  }
  if (MaxLevelUpButtonUI* sign = maxLevelUp.Get()) sign->SetData(hero);
  std::shared_ptr<LocalData::ShopItemData> priceRow;
  if (hero) {
    // The same bounds as in LevelUpPriceNow, so the bar and the price agree: with 100 and 300 as
    // bounds and 150 experience, the bar is filled 50 of 200 and the price covers the other 150.
    const float lo = HeroUtils::GetExpHeroUpLevel(hero->Level - 1);
    const float span = HeroUtils::GetExpHeroUpLevel(hero->Level) - lo;
    if (hero->Level < BuildLimits().LimitMaxLevelHero) {
      const float have = std::max(hero->Exp - lo, 0.0f);
      if (engine::Text* exp = lbExpHero.Get()) exp->SetText(Widgets::Number(have) + "/" + Widgets::Number(span));
      Widgets::SetFill(imgExpHero.Get(), have, span);
      const int price = LevelUpPriceNow(*hero, priceRow);
      if (priceRow) levelUpPrice = price;
    } else {
      // At the top level the bar is drawn full from the span alone, whatever experience the record
      // holds.
      if (engine::Text* exp = lbExpHero.Get()) exp->SetText(Widgets::Number(span) + "/" + Widgets::Number(span));
      if (engine::Image* bar = imgExpHero.Get()) bar->SetFillAmount(1);
    }
  } else {
    if (engine::Text* exp = lbExpHero.Get()) exp->SetText("0/0");
    Widgets::SetFill(imgExpHero.Get(), 0, 0);
  }
  // priceRow is null without a hero, at the top level or when the table has no next row, and the
  // button is told so through the null pointer.
  if (LevelUpButtonUI* button = levelUp.Get()) button->SetData(hero, priceRow.get(), levelUpPrice);
  const auto unlockRow = Row<LocalData::ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, heroId);
  if (UnlockButtonUI* button = unlock.Get()) button->SetData(hero, unlockRow.get());
}

void HeroScene::OnClickBtnUpLevel() {
  // asking_ is shared with OnBtnUnlockHero, so a level-up question and an unlock question cannot
  // be open together.
  if (asking_) return;
  Data::HeroItem* hero = SelectedHero();
  if (!hero) return;
  if (hero->Level >= BuildLimits().LimitMaxLevelHero) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_maxlevelhero"));
    return;
  }
  // Tested before asking, so the player is not asked to confirm a level that has no price.
  if (!Row<LocalData::ShopItemData>(LocalDataType::ShopExpHero, hero->Level + 1)) return;
  asking_ = true;
  engine::Handle<HeroScene> self(this);
  // Copied by value: if another hero is selected while the question is open, the answer still
  // applies to the hero it was asked about.
  const int id = heroId;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_uplevelhero"), [self, id](bool yes) {
    if (!self) return;
    // Cleared for yes and no alike, and before BuyLevel, so the buttons work again even when the
    // purchase stops early.
    self->asking_ = false;
    if (yes) self->BuyLevel(id);
  });
}

void HeroScene::BuyLevel(int id) {
  Data::HeroItem* hero = Info().GetHeroItem(id);
  if (!hero) return;
  // Tested again: the hero may have levelled up in the meantime.
  if (hero->Level >= BuildLimits().LimitMaxLevelHero) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_maxlevelhero"));
    return;
  }
  std::shared_ptr<LocalData::ShopItemData> row;
  // Worked out afresh instead of taken from levelUpPrice, as experience gained since the last
  // redraw lowers the share to pay.
  const int price = LevelUpPriceNow(*hero, row);
  if (!row || price < 0) return;
  const int currency = row->ItemBuyType();
  // The price in the row's own currency; short, the shop's question follows.
  const LocalData::RewardItemData cost(0, price, currency);
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&cost, true)) return;
  Log::Info("Level up price: " + std::to_string(price));
  engine::Handle<HeroScene> self(this);
  // The price and currency are captured by value, so the amount charged is the one that was
  // confirmed. With no shop service registered the callback runs inside this call; with one it may
  // come later, hence the new lookup of the hero.
  HeroRoomHooks::UpLevelHero(id, price, [self, id, price, currency](bool ok) {
    if (!ok || !self) return;
    Data::HeroItem* bought = Info().GetHeroItem(id);
    if (!bought) return;
    // Kept as a plain number to compare with after the grant, which may change the very record
    // that bought points to.
    const int before = bought->Level;
    // The level and its price in one write; a level not gained charges nothing.
    bool levelled = false;
    const bool stored = ProfileClaim::Run("hero level", [&](ProfileClaim&) {
      // The grant comes first and the charge depends on its effect. For a price of 30, a hero
      // going from level 4 to 5 adds -30 of the currency; a hero still at level 4 adds nothing.
      RewardUtils::AddData(std::make_shared<LocalData::RewardItemData>(id, 1, ItemType::UpLevelHero), true);
      const Data::HeroItem* gained = Info().GetHeroItem(id);
      levelled = gained && gained->Level > before;
      if (levelled) RewardUtils::AddData(std::make_shared<LocalData::RewardItemData>(0, -price, currency), true);
    });
    // Looked up again after the write instead of trusting the earlier pointer. The success steps
    // below need the claim stored, the level gained and the record present.
    bought = Info().GetHeroItem(id);
    if (!stored || !levelled || !bought) {
      Log::Warning("[HeroRoom] hero " + std::to_string(id) + " gained no level; nothing charged");
      return;
    }
    // The event carries a copy of the record, so listeners see the hero as it was right after this
    // level.
    EventDispatcherExtension::PostEvent(self.Get(), EventID::HERO_LEVEL_UP, std::any(*bought));
    // Skill points and the cached hero data are brought up to date before Select redraws the
    // screen, so the redraw does not start from values of the old level. Select also brings the
    // bought hero back if another was chosen meanwhile.
    self->UpdatePointSkill(id);
    Data::BaseData::Instance().UpdateCacheHero(id);
    self->Select(id);
    self->UpdateUIUpLevelHero();
    self->CheckShowRate(id);
  });
}

// Refreshes the cells in place without a ReloadData, so the list keeps its scroll position.
void HeroScene::UpdateUIUpLevelHero() {
  for (auto& handle : mapHero)
    if (HeroItemUI* cell = handle.Get()) cell->RefreshData();
  if (ContentInfoHero* info = contentInfoHero.Get()) info->Refresh();
  ShowGiftText(LocalizeUtils::GetText("gameplay/level") + " +1");
}

void HeroScene::CheckShowRate(int id) {
  const Data::HeroItem* hero = Info().GetHeroItem(id);
  // Tested for equality with the limit, so the popup belongs to the purchase that reaches the last
  // level and not to those before it.
  if (!hero || hero->Level != BuildLimits().LimitMaxLevelHero) return;
  // Without a registered rating prompt this is false, and the last level then opens no popup here.
  if (!HeroRoomHooks::IsRatingDue()) return;
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::HeroLevelUpScene), std::any(HeroLevelUpData({*hero}, nullptr)));
}

void HeroScene::OnBtnUnlockHero() {
  if (asking_) return;
  Data::HeroItem* hero = SelectedHero();
  if (!hero) return;
  // An owned hero gets a notice instead of a question, so asking_ is not set on this path.
  if (hero->IsUnlocked()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_exist_unlock_hero"));
    return;
  }
  if (!Row<LocalData::ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, heroId)) return;
  asking_ = true;
  engine::Handle<HeroScene> self(this);
  // The id is fixed now, as in OnClickBtnUpLevel, so changing the selection cannot redirect the
  // purchase.
  const int id = heroId;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_unlock_hero"), [self, id](bool yes) {
    if (!self) return;
    self->asking_ = false;
    if (yes) self->UnlockHero(id);
  });
}

void HeroScene::UnlockHero(int id) {
  Data::HeroItem* hero = Info().GetHeroItem(id);
  if (!hero) return;
  // Tested again: a second answer must not pay for a hero already owned.
  if (hero->IsUnlocked()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_exist_unlock_hero"));
    return;
  }
  const auto row = Row<LocalData::ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, id);
  if (!row) return;
  // The fraction is dropped and the result held within int: 99.9 gives 99, -5 gives 0 and
  // 3000000000 gives 2147483647. The upper bound is tested before the cast, because converting a
  // float that does not fit into int is undefined behaviour.
  const float truncated = std::trunc(row->price);
  const int price = truncated >= 2147483647.0f ? 2147483647 : std::max(static_cast<int>(truncated), 0);
  const int currency = row->ItemBuyType();
  const LocalData::RewardItemData cost(0, price, currency);
  if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&cost, true)) return;
  engine::Handle<HeroScene> self(this);
  // row is captured as a shared_ptr, which keeps the table row alive until the callback has parsed
  // its reward from it.
  HeroRoomHooks::UnlockHero(id, row->price, [self, id, row, price, currency](bool ok) {
    if (!ok || !self) return;
    auto reward = std::make_shared<LocalData::RewardItemData>();
    reward->ParseData(row.get());
    // The hero, its price and the quests' count of it in one write; a hero not
    // unlocked charges nothing.
    bool unlocked = false;
    const bool stored = ProfileClaim::Run("hero unlock", [&](ProfileClaim&) {
      RewardUtils::AddData(reward, true);
      // Success is read back from the profile, since what the reward grants is decided by the
      // table row and not by this code.
      const Data::HeroItem* owned = Info().GetHeroItem(id);
      unlocked = owned && owned->IsUnlocked();
      // Leaving here skips the charge, the purchase event and the quest save together. They must
      // stay below this test.
      if (!unlocked) return;
      RewardUtils::AddData(std::make_shared<LocalData::RewardItemData>(0, -price, currency), true);
      EventManager::OnBuyHero(id, 1);
      BaseUser::Instance().QuestData().SaveData();
    });
    if (!stored || !unlocked) {
      Log::Warning("[HeroRoom] hero " + std::to_string(id) + " was not unlocked; nothing charged");
      return;
    }
    // Same order as after a level-up: points and cache first, then the redraw. Select must also
    // come before UpdateUIUnlockHero, which takes the hero's name from the header.
    self->UpdatePointSkill(id);
    Data::BaseData::Instance().UpdateCacheHero(id);
    self->Select(id);
    self->UpdateUIUnlockHero();
  });
}

void HeroScene::UpdateUIUnlockHero() {
  for (auto& handle : mapHero)
    if (HeroItemUI* cell = handle.Get()) cell->RefreshData();
  // Reads the label that UpdateUI has just written, so calling this without selecting the hero
  // first would announce whichever name is on screen.
  const engine::Text* name = lbNameHero.Get();
  ShowGiftText((name ? name->text() : std::string()) + " x1");
}

void HeroScene::OnClickScrollBtn(int direction) {
  engine::RecyclingList* list = Scroller.Get();
  // With an empty list the last index would be -1, so nothing is scrolled.
  if (!list || direction == 0 || datas.empty()) return;
  // Just the sign of direction matters: with 12 heroes listed, -1 jumps to index 0 and 1 jumps to
  // index 11.
  list->JumpToDataIndex(direction < 0 ? 0 : static_cast<int>(datas.size()) - 1, 0, 0, 0.2f);
}

namespace {

// The cell template of the hero list: frame, icon, level, lock and badge, inactive under the root.
engine::GameObject& BuildCell(engine::Engine& e, engine::GameObject& parent) {
  // The cell is 112 high in a slot of 120, which leaves a gap of 8 between neighbours. The
  // selection frame below is 136 by 118 against 130 by 112, so it stands out by 3 on each side.
  engine::GameObject& cell = PW::Panel(e, "HeroCell", parent, {0, 0}, {130, HeroScene::kCellSize - 8}, Widgets::kCell);
  auto& ui = cell.AddComponent<HeroItemUI>();
  ui.btn = &cell.AddComponent<engine::Button>();
  engine::GameObject& frame = PW::Panel(e, "Selected", cell, {0, 0}, {136, HeroScene::kCellSize - 2}, {1, 0.8f, 0.25f, 0.45f});
  // The frame, the level plate and the badge take no raycasts, so they do not come between a tap
  // and the cell's button.
  frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
  frame.SetActive(false);
  ui.IsSelectedGo = &frame;
  ui.img = &Widgets::Picture(e, "Icon", cell, {0, 6}, {100, 100}, PathUtils::GuideUnknown());
  engine::GameObject& level = PW::Panel(e, "Level", cell, {-42, -40}, {40, 28}, {0, 0, 0, 0.7f});
  level.GetComponent<engine::Image>()->SetRaycastTarget(false);
  ui.lbLevel = &PW::Label(e, std::string("LevelText"), level, {0, 0}, {40, 28}, 20);
  engine::Image& lock = Widgets::Picture(e, "Lock", cell, {40, -36}, {36, 36}, "UI/Battle/tower_lock");
  ui.imgLock = &lock;
  engine::GameObject& badge = PW::Panel(e, "Badge", cell, {50, 44}, {20, 20}, {0.9f, 0.15f, 0.15f, 1});
  badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
  badge.SetActive(false);
  ui.ImgBadge = badge.GetComponent<engine::Image>();
  cell.SetActive(false);
  return cell;
}

}  // namespace

void HeroScene::RegisterScene(engine::Engine& engine) {
  // Ties the name registered here to the constant in SceneNameConstants; if one is changed alone,
  // the build stops.
  static_assert(SceneNameConstants::HERO_ROOM == std::string_view(kName));
  // Makes a repeated call harmless: the first registration stays.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = Widgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<HeroScene>();
    // Created before any button, because the button handlers capture this handle and test it
    // before they call the scene.
    engine::Handle<HeroScene> self(&scene);
    scene.heroVoice = &root.AddComponent<HeroVoices>();
    scene.heroVoice->Load(e);

    UiBuild::AddButton(e, root, "ButtonBack", {-590, 322}, {80, 50}, UiBuild::ButtonRole::Exit, "<", nullptr, 34);
    engine::Text& title = PW::Label(e, "Title", root, {0, 322}, {500, 56}, LocalizeUtils::GetText("hero/room_title"), 40);
    title.SetColor(Widgets::kGold);

    // The hero list, with a button to each end.
    engine::GameObject& view = PW::Panel(e, "HeroList", root, {-545, -40}, {150, 540}, {0, 0, 0, 0.35f});
    // Clips the cells to the panel, as the content can be much taller than the 540 units shown.
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetInertia(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &view);
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    auto& list = view.AddComponent<engine::RecyclingList>();
    list.SetPadding(4, 4);
    scene.Scroller = &list;
    scene.scrollView = &view.AddComponent<UI::BaseScrollView>();
    // Placed under the root and not under the scrolled content, so the template is not laid out
    // among the cells made from it.
    scene.cellTemplate = &BuildCell(e, root);
    Widgets::Button(e, "ButtonListUp", root, {-545, 252}, {150, 36}, "^", Widgets::kBlue, [self] {
      if (self) self->OnClickScrollBtn(-1);
    });
    Widgets::Button(e, "ButtonListDown", root, {-545, -332}, {150, 36}, "v", Widgets::kBlue, [self] {
      if (self) self->OnClickScrollBtn(1);
    });

    // The header: name, picture, level, experience, and the three buttons.
    engine::GameObject& header = PW::Panel(e, "Header", root, {-235, -20}, {430, 640}, Widgets::kPanel);
    engine::Text& name = PW::Label(e, std::string("Name"), header, {0, 280}, {400, 50}, 36);
    name.SetColor(Widgets::kGold);
    scene.lbNameHero = &name;
    scene.imgHero = &Widgets::Picture(e, "Picture", header, {0, 80}, {330, 330}, PathUtils::GuideUnknown());
    scene.lbLevelHero = &PW::Label(e, std::string("Level"), header, {0, -120}, {400, 40}, 28);
    scene.imgExpHero = &Widgets::Bar(e, "ExpBar", header, {0, -165}, {360, 30}, Widgets::kGreen);
    scene.lbExpHero = &PW::Label(e, std::string("Exp"), header, {0, -165}, {360, 30}, 20);

    engine::Text* priceText = nullptr;
    // The level-up button, the top-level sign and the unlock button occupy the same place and size
    // in the header. Moving one means moving all three.
    engine::Button& levelButton = Widgets::Button(e, "ButtonLevelUp", header, {0, -250}, {300, 76},
                                                  LocalizeUtils::GetText("hero/level_up"), Widgets::kGreen,
                                                  [self] {
                                                    if (self) self->OnClickBtnUpLevel();
                                                  });
    // Looked up before the price label is created, so that the search for a text in the button
    // cannot return that label. The caption moves up by 16 to make room for the price at -16.
    if (engine::Text* caption = levelButton.gameObject().GetComponentInChildren<engine::Text>(true)) {
      caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 16});
      caption->SetFontSize(22);
    }
    auto& levelUi = levelButton.gameObject().AddComponent<LevelUpButtonUI>();
    priceText = &PW::Label(e, std::string("Price"), levelButton.gameObject(), {-10, -16}, {160, 36}, 26);
    levelUi.priceLb = priceText;
    levelUi.iconImg = &Widgets::Picture(e, "Currency", levelButton.gameObject(), {70, -16}, {52, 52}, PathUtils::GemIcon());
    scene.levelUp = &levelUi;

    engine::GameObject& maxSign = PW::Panel(e, "MaxLevel", header, {0, -250}, {300, 76}, {0.45f, 0.32f, 0.08f, 1});
    PW::Label(e, "Text", maxSign, {0, 0}, {290, 70}, LocalizeUtils::GetText("hero/max_level"), 28);
    scene.maxLevelUp = &maxSign.AddComponent<MaxLevelUpButtonUI>();

    engine::Button& unlockButton = Widgets::Button(e, "ButtonUnlock", header, {0, -250}, {300, 76},
                                                   LocalizeUtils::GetText("hero/unlock"), Widgets::kGold, [self] {
                                                     if (self) self->OnBtnUnlockHero();
                                                   });
    // As with the level-up button, this must stay ahead of the price label below.
    if (engine::Text* caption = unlockButton.gameObject().GetComponentInChildren<engine::Text>(true)) {
      caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 16});
      caption->SetFontSize(22);
    }
    auto& unlockUi = unlockButton.gameObject().AddComponent<UnlockButtonUI>();
    unlockUi.priceLb = &PW::Label(e, std::string("Price"), unlockButton.gameObject(), {-10, -16}, {160, 36}, 26);
    unlockUi.spentImg = &Widgets::Picture(e, "Currency", unlockButton.gameObject(), {70, -16}, {52, 52}, PathUtils::GemIcon());
    scene.unlock = &unlockUi;

    // The three panels on a tab bar.
    engine::GameObject& side = PW::Panel(e, "Panels", root, {305, -20}, {630, 640}, Widgets::kPanel);
    engine::GameObject& body = PW::Part(e, "Body", side, {0, -36}, {600, 560});
    // The panels are built before the tabs because the table below stores their addresses, and
    // each gets the scene so that it can reach the selected hero.
    ContentInfoHero& info = ContentInfoHero::Build(e, body, scene);
    ContentSkillHero& skills = ContentSkillHero::Build(e, body, scene);
    ContentSkinHero& skins = ContentSkinHero::Build(e, body, scene);
    scene.contentInfoHero = &info;
    engine::GameObject& bar = PW::Part(e, "Tabs", side, {0, 284}, {600, 60});
    const struct {
      const char* name;
      const char* key;
      engine::GameObject* content;
    } tabs[] = {{"TabInfo", "hero/tab_info", &info.gameObject()},
                {"TabSkill", "hero/tab_skill", &skills.gameObject()},
                {"TabSkin", "hero/tab_skin", &skins.gameObject()}};
    // A further tab needs an entry in the table, a higher bound here and its panel in the listener
    // list below.
    for (int i = 0; i < 3; ++i) {
      // The tabs are centred at -200, 0 and 200; at a width of 190 this leaves 10 between them.
      engine::GameObject& tab = PW::Panel(e, tabs[i].name, bar, {-200 + 200.0f * i, 0}, {190, 54}, Widgets::kBlue);
      PW::Label(e, "Caption", tab, {0, 0}, {180, 50}, LocalizeUtils::GetText(tabs[i].key), 24);
      tab.AddComponent<engine::Button>();
      auto& widget = tab.AddComponent<ShopTabbarTabWidget>();
      // The index follows the table's order and pairs the tab with its panel; Select hands the tab
      // bar's active index back to SetSelected.
      widget.index = i;
      widget.contentContainer = tabs[i].content;
    }
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = Widgets::kBlue;
    tabbar.colorInactive = {0.2f, 0.22f, 0.3f, 1};
    tabbar.colorTextActive = engine::Color::White();
    tabbar.colorTextInactive = {0.7f, 0.7f, 0.75f, 1};
    for (engine::GameObject* listener : {&info.gameObject(), &skills.gameObject(), &skins.gameObject()})
      tabbar.OnTabClickedListeners.emplace_back(listener);
    scene.tabbar = &tabbar;
    WorldMap::WorldMapHooks::BuildHints(e, kName, root);
  });
}

}  // namespace HeroRoom
