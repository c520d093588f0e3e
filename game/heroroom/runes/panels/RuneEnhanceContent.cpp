/*
 * Attempts to raise a rune one level at a time, once per tap or repeatedly on a timer, against a
 * price and a percentage chance. SetData is the redraw: it reads the chance and price for the next
 * level, and Enhance uses those stored values. An attempt checks, rolls, stores result and price
 * together, redraws and then plays the success or failure animation. The repeated run calls the
 * same Enhance from IAutoEnhance until a check refuses, and isMultiEnhance decides which buttons
 * are active and how fast the animation plays. OnDisable ends both the run and the animation
 * listeners.
 */
#include "game/heroroom/runes/panels/RuneEnhanceContent.h"

#include <any>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/heroroom/levelup/LevelUpData.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/heroroom/runes/panels/RuneAnimationGlow.h"
#include "game/heroroom/runes/panels/RuneHeroContent.h"
#include "game/heroroom/runes/panels/RuneMenuContent.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/RuneUtils.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

using RuneScreenData::Bag;

namespace {

void Play(const engine::AudioClipRef& clip) {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(clip);
}

// Null while there is no timer service, so both callers test it.
Invoke::IInvoke* Timers() { return Invoke::InvokeCallbackUtils::Instance; }

}  // namespace

void RuneEnhanceContent::SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
  RuneContentUI::SetData(rune, std::move(onResult), hero);
  heroId = hero;
  if (!rune) return;
  isSuccess = false;
  const int top = BuildLimits().LimitMaxEnhanceRune;
  if (engine::Text* title = detailsLb.Get())
    title->SetText(engine::TryFormat("<color=lime>+{0}</color> {1} ({2} <color=lime>{3}/{4}</color>)",
                                     {rune->Level, LocalizeUtils::GetRuneName(rune->Id),
                                      LocalizeUtils::GetText("gameplay/level"), rune->Level, top})
                       .text);
  const auto row = RuneScreenData::KindRow(rune.get());
  // The rate is that of the level being tried: a +3 rune reads the chance for +4. Without a table
  // row it is 0.
  chance = row ? row->GetChanceRate(rune->Level + 1) : 0.0f;
  if (engine::Text* rate = bonusLb.Get())
    rate->SetText(LocalizeUtils::GetFormattedText("rune/rune_enhance_rate", {chance, rune->EnhanceRatioBonus}));
  ShowDetails();
  // At the cap nothing is for sale, whatever rows the table has past it.
  spentItem = row && rune->Level < top ? row->GetEnhanceSpentItem(rune->Star, rune->Level + 1)
                                       : std::vector<std::shared_ptr<LocalData::RewardItemData>>{};
  for (size_t i = 0; i < spentItemsUI.size(); ++i)
    if (RewardItemUI* tile = spentItemsUI[i].Get()) {
      // A tile without a matching price entry is hidden, so at the cap none shows.
      const bool shown = i < spentItem.size() && spentItem[i];
      tile->gameObject().SetActive(shown);
      if (shown) tile->SetData(spentItem[i]);
    }
  if (RuneComposeItemUI* cell = itemUI.Get()) cell->SetData(rune, nullptr, -1);
  // This also puts the buttons right after OnDisable, which ends a run without touching them.
  if (engine::GameObject* stop = stopMultiEnhanceGo.Get()) stop->SetActive(isMultiEnhance);
  if (engine::Button* once = enhanceOnceBtn.Get()) Widgets::SetState(*once, !isMultiEnhance);
  if (RuneListItem* list = runeListItem.Get()) list->ReloadItemData(rune);
}

void RuneEnhanceContent::ShowDetails() {
  const Data::RuneItemRef rune = data;
  const auto row = RuneScreenData::KindRow(rune.get());
  if (!row) return;  // the texts stay as they were
  // Lines are hidden first because this rune may have fewer bonuses than the one shown before.
  for (auto& line : detailsItem)
    if (line) line->gameObject().SetActive(false);
  const bool atTop = rune->Level >= BuildLimits().LimitMaxEnhanceRune;
  const auto now = row->GetBonus(rune->Star, rune->Level);
  const auto next = row->GetBonus(rune->Star, rune->Level + 1);
  for (size_t i = 0; i < now.size() && i < detailsItem.size(); ++i)
    if (RuneEnhanceDetailsItemUI* line = detailsItem[i].Get()) {
      line->gameObject().SetActive(true);
      line->SetData(RuneUtils::GetDetails(now[i]),
                    atTop || i >= next.size() ? std::string("--") : RuneUtils::GetDetails(next[i], "#00FF00FF"));
    }
  if (engine::Text* set = detailsSetLb.Get()) {
    std::string text = LocalizeUtils::GetFormattedText("rune/rune_setof", {row->NumberBonus()}) + "\n";
    const auto values = row->GetBonusSet();
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) text += ',';
      text += RuneUtils::GetDetailsSet(values[i]);
    }
    set->SetText(text);
    engine::Color color = set->color();
    // Full strength when IsSetBonus holds for this hero, half otherwise; just the alpha changes,
    // so the label keeps its colour.
    color.a = Bag().IsSetBonus(rune.get(), static_cast<int>(row->NumberBonus()), heroId) ? 1.0f : 0.5f;
    set->SetColor(color);
  }
}

// Both Enhance and IAutoEnhance pass through here. A missing rune or one at the cap gets a popup,
// an empty price is refused without one, and a price of several items needs every one of them
// affordable; a null entry counts as a refusal.
bool RuneEnhanceContent::CheckCanEnhance(const Data::RuneItemRef& rune,
                                         const std::vector<std::shared_ptr<LocalData::RewardItemData>>& price) {
  if (!rune) {
    PopUpUtils::ShowNotifyError();
    return false;
  }
  // The cap first: past it the table's rows must not offer a purchase.
  if (rune->Level >= BuildLimits().LimitMaxEnhanceRune) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("worldmap/limit_level"));
    return false;
  }
  if (price.empty()) return false;
  const Data::Money& money = Data::BaseUser::Instance().MoneyData();
  for (const auto& item : price)
    if (!item || !money.CheckCanBuyItem(item.get(), true)) return false;
  return true;
}

// Rolls between 0 and 100 and leaves the verdict to the three-argument overload, so that rule can
// be applied to a given roll. The chance is the one SetData last read, for the level after the
// current one.
bool RuneEnhanceContent::RandomEnhanceResult() {
  const float r = RandomUtils::Range(0.0f, 100.0f);
  return RandomEnhanceResult(chance, data ? data->EnhanceRatioBonus : 0.0f, r);
}

void RuneEnhanceContent::Enhance(bool) {
  const Data::RuneItemRef rune = data;
  // Checked again although IAutoEnhance has just done so, because a single tap arrives here
  // unchecked.
  if (!CheckCanEnhance(rune, spentItem)) return;
  const auto paid = spentItem;  // the price shown before the attempt
  isSuccess = RandomEnhanceResult();
  // SetData below resets isSuccess to false, so the animation needs this copy.
  const bool success = isSuccess;
  // The new level and its price in one write.
  ProfileClaim::Run("rune enhance", [&](ProfileClaim&) {
    UpdateEnhanceData(success, rune);
    // Paid after a failure too: the outcome of the roll is not consulted here.
    UpdateEnhanceSpentData(paid);
  });
  // Redraws for the level as it is now, so the next attempt uses the new chance and price. SetData
  // takes the callback by value, so handing in the stored one leaves it in place.
  SetData(rune, callback, heroId);
  PlayAnimationEnhance(success);
}

void RuneEnhanceContent::UpdateEnhanceData(bool success, const Data::RuneItemRef& rune) {
  rune->Enhance(success);
  RuneScreenData::SaveRunes();
  if (EventDispatcher::Instance) EventDispatcherExtension::PostEvent(this, EventID::RUNE_ENHANCE, std::any(rune));
  // The rating prompt only for a level that was stored.
  ProfileClaim::AfterCommitOrNow([this, rune] { CheckShowRate(rune); });
}

// AddData adds, so a price goes in negated: 200 becomes -200. New items are built so that the
// price entries themselves, shared through pointers, keep their sign.
void RuneEnhanceContent::UpdateEnhanceSpentData(const std::vector<std::shared_ptr<LocalData::RewardItemData>>& price) {
  std::vector<LocalData::RewardItemDataRef> spent;
  for (const auto& item : price)
    if (item) spent.push_back(std::make_shared<LocalData::RewardItemData>(item->Id(), -item->Quantity(), item->Type()));
  RewardUtils::AddData(spent, true);
}

void RuneEnhanceContent::CheckShowRate(const Data::RuneItemRef& rune) {
  // CheckCanEnhance refuses a rune already at the cap, so this line is passed by the attempt that
  // reaches it.
  if (!rune || rune->Level != BuildLimits().LimitMaxEnhanceRune) return;
  if (!HeroRoomHooks::IsRatingDueAfterRune()) return;
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::HeroLevelUpScene), std::any(RuneLevelUpData({rune}, nullptr)));
}

void RuneEnhanceContent::OnClickEnhanceBtn() {
  // Ends a running series first, so its timer adds no attempts and the animation plays at normal
  // speed.
  OnClickStopMultiEnhanceBtn();
  Enhance();
}

void RuneEnhanceContent::OnClickEnhanceAllBtn() {
  isMultiEnhance = true;
  if (engine::GameObject* stop = stopMultiEnhanceGo.Get()) stop->SetActive(true);
  if (engine::Button* once = enhanceOnceBtn.Get()) Widgets::SetState(*once, false);
  if (Invoke::IInvoke* timers = Timers()) {
    // Cancelled first so that a second tap does not leave two timers running. The first attempt
    // comes without delay, later ones every kRepeat.
    timers->CancelInvoke(this);
    timers->InvokeRepeating(this, &RuneEnhanceContent::IAutoEnhance, 0.0f, kRepeat);
  }
}

void RuneEnhanceContent::IAutoEnhance() {
  // The check comes before Enhance so that the first refusal, at the cap or for lack of money,
  // ends the series. Left running, the timer would repeat the refusal and its popup at each tick.
  if (CheckCanEnhance(data, spentItem))
    Enhance();
  else
    OnClickStopMultiEnhanceBtn();
}

// Stops the series without touching the buttons, which is enough for OnDisable; the stop button's
// handler adds those.
void RuneEnhanceContent::StopMulti() {
  isMultiEnhance = false;
  if (Invoke::IInvoke* timers = Timers()) timers->CancelInvoke(this);
}

void RuneEnhanceContent::OnClickStopMultiEnhanceBtn() {
  StopMulti();
  if (engine::GameObject* stop = stopMultiEnhanceGo.Get()) stop->SetActive(false);
  if (engine::Button* once = enhanceOnceBtn.Get()) Widgets::SetState(*once, true);
}

void RuneEnhanceContent::OnClickExitBtn() { Report(RuneCallbackType::Menu, data); }

void RuneEnhanceContent::RemoveListeners() {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  if (!player) return;
  if (eventListener_) player->RemoveEventListener(eventListener_);
  if (completeListener_) player->RemoveCompleteListener(completeListener_);
  eventListener_ = completeListener_ = 0;
}

// Runs for each attempt. In a series the next attempt may start before the last animation has
// ended, so the old listeners are removed first and cannot answer for the new one.
void RuneEnhanceContent::ListenAnimation() {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  if (!player) return;
  RemoveListeners();
  engine::Handle<RuneEnhanceContent> self(this);
  // Shared by both listeners: once the event has redrawn the panel, the end of the animation does
  // not redraw it again.
  auto refreshed = std::make_shared<bool>(false);
  // Goes away at the first event of any name; one other than set_data_enhance leaves the redraw to
  // the complete listener.
  eventListener_ = player->AddEventListener([self, refreshed](const engine::SkeletonTrackEntry&, const engine::SkeletonEvent& event) {
    if (!self) return;
    if (self->eventListener_) self->skeletonAnimation->RemoveEventListener(self->eventListener_);
    self->eventListener_ = 0;
    if (event.name == "set_data_enhance") {
      *refreshed = true;
      self->UpdateEnhanceUI(self->isSuccess, self->data);
    }
  });
  completeListener_ = player->AddCompleteListener([self, refreshed](const engine::SkeletonTrackEntry&) {
    if (!self) return;
    if (self->completeListener_) self->skeletonAnimation->RemoveCompleteListener(self->completeListener_);
    self->completeListener_ = 0;
    // Data without the event: the texts refresh at the end instead.
    if (!*refreshed) self->UpdateEnhanceUI(self->isSuccess, self->data);
  });
}

void RuneEnhanceContent::PlayAnimationEnhance(bool success) {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  // With no player there is no event to wait for, so the panel redraws at once.
  if (!player) {
    UpdateEnhanceUI(success, data);
    return;
  }
  // A series plays at double speed; UpdateBeforeEnhanceUI puts the speed back when the panel is
  // next enabled.
  player->timeScale = isMultiEnhance ? 2.0f : 1.0f;
  ListenAnimation();
  player->SetEnabled(true);
  player->ClearTrack(0);
  if (success) {
    if (RuneHeroContent* hero = heroContent.Get()) hero->ReloadData();
    player->SetAnimation(0, enhance_success, false);
    Play(isMultiEnhance ? s_enhance_multi_success : s_enhance_success);
  } else {
    player->SetAnimation(0, enhance_failure, false);
    Play(isMultiEnhance ? s_enhance_multi_fail : s_enhance_fail);
  }
}

// The outcome is ignored: by now the rune carries it, so a plain redraw is enough.
void RuneEnhanceContent::UpdateEnhanceUI(bool, const Data::RuneItemRef& rune) { SetData(rune, callback, heroId); }

void RuneEnhanceContent::UpdateBeforeEnhanceUI() {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  if (!player) return;
  player->timeScale = 1.0f;
  player->SetEnabled(true);
  player->ClearTrack(0);
  player->SetAnimation(0, idle_enhance, true);
}

void RuneEnhanceContent::OnEnable() { UpdateBeforeEnhanceUI(); }

// Listeners go before the track is cleared, so they cannot redraw a hidden panel. StopMulti keeps
// the timer from making paid attempts out of sight.
void RuneEnhanceContent::OnDisable() {
  RemoveListeners();
  if (engine::SkeletonAnimation* player = skeletonAnimation.Get()) {
    player->ClearTrack(0);
    player->SetEnabled(false);
  }
  StopMulti();
}

RuneEnhanceContent& RuneEnhanceContent::Build(engine::Engine& e, engine::GameObject& parent) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& panel = PW::Part(e, "EnhancePanel", parent, {0, 0}, {560, 540});
  auto& ui = panel.AddComponent<RuneEnhanceContent>();
  engine::Handle<RuneEnhanceContent> self(&ui);
  ui.detailsLb = &PW::Label(e, std::string("Title"), panel, {0, 240}, {540, 40}, 24);
  ui.skeletonAnimation = RuneAnimationGlow::Build(e, panel, {0, 150}, {220, 220}, "rune_enhance").skeleton;
  ui.itemUI = &RuneComposeItemUI::Build(e, panel, {0, 150}, {130, 130});
  // Two lines at y 50 and 16, hidden until ShowDetails has a bonus for them.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& line = PW::Part(e, RuneScreenData::Numbered("Bonus", i).c_str(), panel, {0, 50 - 34.0f * i}, {540, 32});
    auto& item = line.AddComponent<RuneEnhanceDetailsItemUI>();
    item.preValueLb = &PW::Label(e, std::string("Now"), line, {-140, 0}, {270, 32}, 18);
    PW::Label(e, "Arrow", line, {0, 0}, {20, 32}, ">", 20);
    item.nextValueLb = &PW::Label(e, std::string("Next"), line, {140, 0}, {270, 32}, 18);
    line.SetActive(false);
    ui.detailsItem.emplace_back(&item);
  }
  ui.detailsSetLb = &PW::Label(e, std::string("SetText"), panel, {0, -30}, {540, 60}, 18);
  engine::Text& rate = PW::Label(e, std::string("Chance"), panel, {0, -85}, {540, 34}, 22);
  rate.SetColor(Widgets::kGold);
  ui.bonusLb = &rate;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& tile = PW::Part(e, RuneScreenData::Numbered("Price", i), panel, {-70 + 140.0f * i, -150}, {120, 70});
    auto& reward = tile.AddComponent<RewardItemUI>();
    reward.image = &Widgets::Picture(e, "Icon", tile, {-30, 0}, {52, 52}, PathUtils::GemIcon());
    reward.lbQuantity = &PW::Label(e, std::string("Quantity"), tile, {25, 0}, {70, 40}, 24);
    ui.spentItemsUI.emplace_back(&reward);
  }
  ui.enhanceOnceBtn = &Widgets::Button(e, "ButtonEnhance", panel, {-180, -225}, {170, 60},
                                       LocalizeUtils::GetText("rune/enhance_name"), Widgets::kGreen, [self] {
                                         if (self) self->OnClickEnhanceBtn();
                                       });
  Widgets::Button(e, "ButtonEnhanceAll", panel, {0, -225}, {170, 60}, LocalizeUtils::GetText("rune/enhance_all_name"),
                  Widgets::kBlue, [self] {
                    if (self) self->OnClickEnhanceAllBtn();
                  });
  // Sits on the same spot as ButtonEnhanceAll and starts hidden, so during a series it takes that
  // button's place.
  engine::Button& stop = Widgets::Button(e, "ButtonStop", panel, {0, -225}, {170, 60},
                                         LocalizeUtils::GetText("rune/enhance_stop_name"), Widgets::kRed, [self] {
                                           if (self) self->OnClickStopMultiEnhanceBtn();
                                         });
  stop.gameObject().SetActive(false);
  ui.stopMultiEnhanceGo = &stop.gameObject();
  Widgets::Button(e, "ButtonExit", panel, {180, -225}, {170, 60}, LocalizeUtils::GetText("rune/back_name"),
                  Widgets::kGrey, [self] {
                    if (self) self->OnClickExitBtn();
                  });
  ui.s_enhance_success = e.resources().LoadClip("Sounds/rune_enhance_success");
  // A series uses the same clips as single attempts, though PlayAnimationEnhance picks them from
  // separate fields.
  ui.s_enhance_multi_success = ui.s_enhance_success;
  ui.s_enhance_fail = e.resources().LoadClip("Sounds/rune_enhance_fail");
  ui.s_enhance_multi_fail = ui.s_enhance_fail;
  return ui;
}

}  // namespace HeroRoom
