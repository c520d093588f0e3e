/*
 * Shows the runes that can be merged with the tapped one, the rune they would give and the price,
 * then carries out the merge and its animation. SetData fills listCompose, resultCompose and
 * spentItem; a tap reads materials and price afresh, checks them, changes and saves the bag, and
 * then starts the animation. While it runs, input is blocked, and loading_ remembers that block
 * until an animation event, the animation's end or OnDisable lifts it. The profile is written
 * before the animation begins, so closing the panel midway cuts short the show but not the merge.
 */
#include "game/heroroom/runes/panels/RuneComposeContent.h"

#include <algorithm>
#include <any>
#include <cstdlib>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/heroroom/runes/panels/RuneAnimationGlow.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

using RuneScreenData::Bag;

// Also serves as the redraw, since OnShow passes the stored rune, callback and hero back in. A
// null rune ends it after the base call, and the widgets keep what they showed.
void RuneComposeContent::SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
  RuneContentUI::SetData(rune, std::move(onResult), hero);
  heroId = hero;
  if (!rune) return;
  const int top = std::max(BuildLimits().LimitMaxStarRune, 0);
  if (engine::Text* rule = detailsLb.Get())
    rule->SetText(LocalizeUtils::GetFormattedText("rune/rune_compose_details", {kMaterials}));
  if (engine::Text* name = nameLb.Get())
    name->SetText("<color=lime>+" + std::to_string(rune->Level) + "</color> " + LocalizeUtils::GetRuneName(rune->Id));
  listCompose = Bag().GetListCompose(rune);
  SetStateBtn(static_cast<int>(listCompose.size()));
  for (size_t i = 0; i < items.size(); ++i)
    if (RuneComposeItemUI* cell = items[i].Get()) {
      cell->SetTempData(rune);
      cell->SetData(i < listCompose.size() ? listCompose[i] : nullptr, nullptr, static_cast<int>(i));
    }
  // The clamp matters at the limit: with a limit of 5, a star 3 rune gives a star 4 result, but a
  // star 5 rune gives star 5 again, and OnClickComposeBtn stops because the star has not grown.
  resultCompose = std::make_shared<Data::RuneItem>(rune->Id, rune->Quantity, rune->Type, std::clamp(rune->Star + 1, 0, top), 0);
  if (RuneComposeItemUI* result = resultItemUI.Get()) {
    result->SetTempData(resultCompose);
    result->SetData(listCompose.size() >= kMaterials ? resultCompose : nullptr, nullptr, -1);
  }
  const auto row = RuneScreenData::KindRow(rune.get());
  // Priced by the star of the result, not of the tapped rune. Without a table row or a price both
  // price widgets are hidden and CheckCanCompose refuses.
  spentItem = row ? row->GetComposeSpentItem(resultCompose->Star) : nullptr;
  if (engine::Text* price = composePriceLb.Get()) {
    price->gameObject().SetActive(spentItem != nullptr);
    if (spentItem) price->SetText(std::to_string(std::abs(spentItem->Quantity())));
  }
  if (engine::Image* icon = composeImg.Get()) {
    icon->gameObject().SetActive(spentItem != nullptr);
    if (spentItem) icon->SetSprite(PathUtils::GetIcon(spentItem->Type(), spentItem->Id()));
  }
  UpdateBeforeComposeUI(listCompose);
}

void RuneComposeContent::SetStateBtn(int materials) {
  const bool top = data && data->Star >= BuildLimits().LimitMaxStarRune;
  // Three materials turn the button on, two leave it off, and a rune at the star limit keeps it
  // off whatever the bag holds.
  if (engine::Button* compose = button.Get()) Widgets::SetState(*compose, materials > 2 && !top);
}

std::string RuneComposeContent::GetIdleAnimationName(int materials) const {
  return "idle_before_compose_" + std::to_string(std::clamp(materials, 0, kMaterials));
}

void RuneComposeContent::UpdateBeforeComposeUI(const std::vector<Data::RuneItemRef>& materials) {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  if (!player) return;
  player->timeScale = 1.0f;
  const int count = std::clamp(static_cast<int>(materials.size()), 0, kMaterials);
  if (count == 0) return;
  const std::string name = GetIdleAnimationName(count);
  player->SetEnabled(true);
  // With the flag set, the idle is queued behind the running animation instead of cutting it off,
  // and that one use spends the flag. Otherwise the track is cleared and the idle starts at once.
  if (isUpdateAnimation) {
    player->AddAnimation(0, name, true, 0);
    isUpdateAnimation = false;
  } else {
    player->ClearTrack(0);
    player->SetAnimation(0, name, true);
  }
}

// The money test comes last because its failure opens a popup, while too few materials, no price
// or no next star are refused before it. The answer is false even when the player accepts the
// shop, so the compose needs a fresh tap.
bool RuneComposeContent::CheckCanCompose(const std::vector<Data::RuneItemRef>& materials,
                                         const std::shared_ptr<LocalData::RewardItemData>& price) const {
  if (materials.size() <= 2 || !price) return false;
  // The top star has no next star: three runes would become one of the same star.
  if (materials.front()->Star >= BuildLimits().LimitMaxStarRune) return false;
  if (Data::BaseUser::Instance().MoneyData().CheckCanBuyItem(price.get(), false)) return true;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_crystal"), [](bool yes) {
    if (yes) SceneUtils::GoToShop(1);
  });
  return false;
}

// Example: a star 2 rune is shown with a star 3 result. The compose raises the tapped rune to star
// 3, so a second tap compares 4 with 3 and stops before anything is charged.
void RuneComposeContent::OnClickComposeBtn() {
  const Data::RuneItemRef rune = data;
  if (!rune || !resultCompose) return;
  // Read again as the bag is now: after a compose the shown materials are
  // gone and the tapped rune has its new star.
  if (rune->Star + 1 != resultCompose->Star) return;
  listCompose = Bag().GetListCompose(rune);
  const auto row = RuneScreenData::KindRow(rune.get());
  spentItem = row ? row->GetComposeSpentItem(resultCompose->Star) : nullptr;
  if (!CheckCanCompose(listCompose, spentItem)) return;
  // The data step goes first; it empties listCompose but leaves resultCompose, which the animation
  // step still needs for the result cell.
  UpdateComposeData(RandomComposeResult());
  UpdateComposeUI(resultCompose, true);
}

Data::RuneItemRef RuneComposeContent::UpdateComposeData(bool) {
  // The materials gone, the new rune and its price in one write.
  Data::RuneItemRef composed;
  ProfileClaim::Run("rune compose", [&](ProfileClaim&) {
    // SaveRunes has to follow ComposeRune, or the bag would be stored as it was before.
    composed = Bag().ComposeRune(resultCompose, listCompose);
    RuneScreenData::SaveRunes();
    RewardUtils::AddData(spentItem, true);
  });
  if (EventDispatcher::Instance && composed)
    EventDispatcherExtension::PostEvent(this, EventID::COMPOSE_RUNE, std::any(composed));
  listCompose.clear();
  return composed;
}

std::string RuneComposeContent::GetAnimationName() const {
  if (!resultCompose) return {};
  // Star counts from 0 in these names: a result with Star 1 plays compose_2_star. Star 0 or no
  // result gives an empty name, which UpdateComposeUI treats as nothing to play.
  const int stars = resultCompose->Star + 1;
  if (stars > 1 && stars <= BuildLimits().LimitMaxStarRune + 1) return "compose_" + std::to_string(stars) + "_star";
  return {};
}

std::string RuneComposeContent::GetAfterAnimationName() const {
  const int top = std::max(BuildLimits().LimitMaxStarRune, 2);
  // Unlike GetAnimationName this never returns an empty name: with no result it falls back to two
  // stars.
  const int stars = std::clamp(resultCompose ? resultCompose->Star + 1 : 2, 2, top);
  return "idle_after_compose_" + std::to_string(stars) + "_star";
}

// The event, the animation's end and OnDisable may each call this for one compose; the flag lets
// the first lift the block and turns the rest into no-ops, so ShowLoading and HideLoading stay
// paired.
void RuneComposeContent::HideLoading() {
  if (!loading_) return;
  loading_ = false;
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading();
}

void RuneComposeContent::RemoveListeners() {
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  if (!player) return;
  if (eventListener_) player->RemoveEventListener(eventListener_);
  if (completeListener_) player->RemoveCompleteListener(completeListener_);
  eventListener_ = completeListener_ = 0;
}

void RuneComposeContent::UpdateComposeUI(const Data::RuneItemRef& result, bool) {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(s_compose_star);
  if (engine::Button* compose = button.Get()) Widgets::SetState(*compose, false);
  if (SSSceneManager* stack = SSSceneManager::Instance(); stack && !loading_) {
    stack->ShowLoading(0, 0, false);  // input blocked, no loading sign over the animation
    loading_ = true;
  }
  Report(RuneCallbackType::ComposeComplete, result);
  SetUpdateAnimation(true);
  engine::SkeletonAnimation* player = skeletonAnimation.Get();
  animationName_ = GetAnimationName();
  if (player) {
    player->SetEnabled(true);
    if (!animationName_.empty()) {
      // Listeners left from an earlier compose would answer to this animation too, so they go
      // before new ones are added.
      RemoveListeners();
      engine::Handle<RuneComposeContent> self(this);
      // Answers once: the first event of any name removes this listener and gives the input back,
      // but it fills the result cell just for set_data_compose.
      eventListener_ = player->AddEventListener([self](const engine::SkeletonTrackEntry&, const engine::SkeletonEvent& event) {
        if (!self) return;
        if (self->eventListener_) self->skeletonAnimation->RemoveEventListener(self->eventListener_);
        self->eventListener_ = 0;
        if (event.name == "set_data_compose")
          if (RuneComposeItemUI* cell = self->resultItemUI.Get()) cell->SetData(self->resultCompose, nullptr, -1);
        self->HideLoading();
      });
      completeListener_ = player->AddCompleteListener([self](const engine::SkeletonTrackEntry&) {
        if (!self) return;
        if (self->completeListener_) self->skeletonAnimation->RemoveCompleteListener(self->completeListener_);
        self->completeListener_ = 0;
        // Data without the event: the input comes back at the end at the latest.
        if (RuneComposeItemUI* cell = self->resultItemUI.Get()) cell->SetData(self->resultCompose, nullptr, -1);
        self->HideLoading();
      });
      // Both listeners are in place before the track starts, so an event early in it is not
      // missed. The idle is queued and follows when the compose animation ends.
      player->SetAnimation(0, animationName_, false);
      player->AddAnimation(0, GetAfterAnimationName(), false, 0);
    }
  }
  // Without a player or a name no listener would fire, so the result is shown and the input
  // returned at once.
  if (animationName_.empty() || !player) {
    if (RuneComposeItemUI* cell = resultItemUI.Get()) cell->SetData(resultCompose, nullptr, -1);
    HideLoading();
  }
  for (auto& handle : items)
    if (RuneComposeItemUI* cell = handle.Get()) {
      cell->SetTempData(nullptr);
      cell->SetData(nullptr, nullptr, -1);
    }
}

void RuneComposeContent::OnClickExitBtn() { Report(RuneCallbackType::Menu, data); }

void RuneComposeContent::ClearAnimation() {
  if (engine::SkeletonAnimation* player = skeletonAnimation.Get()) {
    player->ClearTrack(0);
    player->SetEnabled(false);
  }
}

// The listeners go first, so clearing the track cannot reach them. HideLoading must be called here
// because, with them gone, nothing else would lift the input block.
void RuneComposeContent::OnDisable() {
  RemoveListeners();
  ClearAnimation();
  HideLoading();
}

RuneComposeContent& RuneComposeContent::Build(engine::Engine& e, engine::GameObject& parent) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& panel = PW::Part(e, "ComposePanel", parent, {0, 0}, {560, 540});
  auto& ui = panel.AddComponent<RuneComposeContent>();
  engine::Handle<RuneComposeContent> self(&ui);
  ui.detailsLb = &PW::Label(e, std::string("Rule"), panel, {0, 235}, {540, 56}, 20);
  engine::Text& name = PW::Label(e, std::string("Name"), panel, {0, 190}, {540, 36}, 26);
  name.SetColor(Widgets::kGold);
  ui.nameLb = &name;
  for (int i = 0; i < kMaterials; ++i) {
    RuneComposeItemUI& cell = RuneComposeItemUI::Build(e, panel, {-170 + 170.0f * i, 95}, {112, 112});
    cell.gameObject().SetName(RuneScreenData::Numbered("Material", i));
    ui.items.emplace_back(&cell);
  }
  PW::Label(e, "Arrow", panel, {0, 20}, {60, 40}, "v", 34);
  // The glow shares its centre with the result cell below and is larger, 230 against 130, so it
  // shows around it.
  ui.skeletonAnimation = RuneAnimationGlow::Build(e, panel, {0, -60}, {230, 230}, "rune_compose").skeleton;
  RuneComposeItemUI& result = RuneComposeItemUI::Build(e, panel, {0, -60}, {130, 130});
  result.gameObject().SetName("Result");
  ui.resultItemUI = &result;
  ui.composePriceLb = &PW::Label(e, std::string("Price"), panel, {-20, -155}, {120, 40}, 28);
  ui.composeImg = &Widgets::Picture(e, "Currency", panel, {55, -155}, {44, 44}, PathUtils::CrystalIcon());
  ui.button = &Widgets::Button(e, "ButtonCompose", panel, {-110, -225}, {190, 60},
                               LocalizeUtils::GetText("rune/compose_name"), Widgets::kGreen, [self] {
                                 if (self) self->OnClickComposeBtn();
                               });
  Widgets::Button(e, "ButtonExit", panel, {110, -225}, {190, 60}, LocalizeUtils::GetText("rune/back_name"),
                  Widgets::kGrey, [self] {
                    if (self) self->OnClickExitBtn();
                  });
  ui.s_compose_star = e.resources().LoadClip("Sounds/rune_compose");
  return ui;
}

}  // namespace HeroRoom
