/*
 * Shows a popup for heroes or runes that gained levels, freezes game time while it is enabled and
 * runs a follow-up action when it is disabled. OnSet works out the argument's type and passes it
 * to one of the two SetData overloads, which fill the slots, centre the used ones and store the
 * action in callback. OnEnable and OnDisable form a pair around the saved timeScale. The OK button
 * only closes the scene stack, and the action itself runs from OnDisable. RegisterScene supplies
 * the builder that creates the widgets and fills the handles the other methods read.
 */
#include "game/heroroom/levelup/LevelUpScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/heroroom/panels/RuneItemUI.h"
#include "game/profile/BaseUser.h"

namespace HeroRoom {

namespace PW = Gameplay::PopupWidgets;

// What the battle's end hands over: the progress of the heroes that reached their top level and the next popup.
using BattleLevelUp = std::pair<std::vector<Gameplay::HeroProgress>, std::function<void()>>;

namespace {

// Distance between slot centres; RegisterScene lays its slots out with the same 180, so change
// both together.
constexpr float kSlotStep = 180;

// The shown slots sit side by side around the middle.
void CentreSlot(engine::GameObject& slot, size_t index, size_t count) {
  // With three shown the offsets are -180, 0 and 180; with two they are -90 and 90; a single one
  // sits at 0. The casts come before the subtraction because size_t is unsigned and index minus a
  // larger number would wrap.
  const float x = (static_cast<float>(index) - (static_cast<float>(count) - 1) / 2) * kSlotStep;
  if (auto* rect = slot.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 20});
}

}  // namespace

void HeroLevelUpItemUI::SetData(const Data::HeroItem& hero) {
  if (engine::Image* image = heroImg.Get()) image->SetSprite(PathUtils::LoadPicture(PathUtils::HeroIcon(hero.Id), true));
}

void HeroLevelUpItemUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("heroImg", heroImg); }

// Both groups and both rating panels go off first, so nothing from an earlier opening stays
// visible whatever the argument is. The pointer form of any_cast gives null on a mismatch instead
// of throwing, which lets the types be tried in turn. The match is exact: a pair holding a bare
// lambda instead of a std::function would fit no branch, and the popup would stay empty.
void LevelUpScene::OnSet(const std::any& data) {
  SSController::OnSet(data);
  if (engine::GameObject* heroes = heroGo.Get()) heroes->SetActive(false);
  if (engine::GameObject* runes = runeGo.Get()) runes->SetActive(false);
  HideRatingPanels();
  if (!data.has_value()) return;
  if (const auto* heroes = std::any_cast<HeroLevelUpData>(&data)) {
    SetData(heroes);
  } else if (const auto* shared = std::any_cast<std::shared_ptr<HeroLevelUpData>>(&data)) {
    // A shared pointer that holds null ends up in SetData as a null pointer, which shows the group
    // but leaves slots and callback as they were.
    SetData(shared->get());
  } else if (const auto* runes = std::any_cast<RuneLevelUpData>(&data)) {
    SetData(runes);
  } else if (const auto* sharedRunes = std::any_cast<std::shared_ptr<RuneLevelUpData>>(&data)) {
    SetData(sharedRunes->get());
  } else if (const auto* battle = std::any_cast<BattleLevelUp>(&data)) {
    std::vector<Data::HeroItem> heroes;
    for (const Gameplay::HeroProgress& progress : battle->first) {
      if (const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(progress.id)) {
        heroes.push_back(*hero);
      } else {
        Log::Warning("[LevelUp] the profile has no hero " + std::to_string(progress.id) + "; not shown");
      }
    }
    // A local is enough here, since SetData copies the callback and does not keep the pointer.
    const HeroLevelUpData converted(std::move(heroes), battle->second);
    SetData(&converted);
  }
}

// Slots beyond the data are switched off explicitly, because an earlier opening may have left them
// on. Heroes beyond the number of slots are not shown: five heroes with three slots give the first
// three, while two heroes fill slots 0 and 1 and hide the third.
void LevelUpScene::SetData(const HeroLevelUpData* data) {
  if (engine::GameObject* heroes = heroGo.Get()) heroes->SetActive(true);
  if (!data) return;
  ShowRatingPanel(false);
  const size_t shownCount = std::min(ItemsUI.size(), data->heroes.size());
  for (size_t i = 0; i < ItemsUI.size(); ++i) {
    HeroLevelUpItemUI* slot = ItemsUI[i].Get();
    // An empty handle is skipped but keeps its index, so the hero at that position is not moved to
    // another slot.
    if (!slot) continue;
    const bool shown = i < shownCount;
    slot->gameObject().SetActive(shown);
    if (!shown) continue;
    slot->SetData(data->heroes[i]);
    CentreSlot(slot->gameObject(), i, shownCount);
  }
  // Replaces whatever action was stored before; OnDisable is where it runs.
  callback = data->Callback;
}

// Works like the hero overload, with the rune group, the rune rating panel and the rune slots.
// Both overloads write the same callback, so the last one called decides what runs on closing.
void LevelUpScene::SetData(const RuneLevelUpData* data) {
  if (engine::GameObject* runes = runeGo.Get()) runes->SetActive(true);
  if (!data) return;
  ShowRatingPanel(true);
  const size_t shownCount = std::min(RunesUI.size(), data->Runes.size());
  for (size_t i = 0; i < RunesUI.size(); ++i) {
    RuneItemUI* slot = RunesUI[i].Get();
    if (!slot) continue;
    const bool shown = i < shownCount;
    slot->gameObject().SetActive(shown);
    if (!shown) continue;
    slot->SetData(data->Runes[i], {}, -1);
    CentreSlot(slot->gameObject(), i, shownCount);
  }
  callback = data->Callback;
}

// The scale found here is kept rather than assuming 1, so a game running at another speed gets
// that speed back. It relies on OnDisable coming between two calls; otherwise the saved value
// would be the 0 set here.
void LevelUpScene::OnEnable() {
  timeScale = engine().time().timeScale();
  engine().time().SetTimeScale(0);
}

void LevelUpScene::ShowRatingPanel(bool rune) {
  // The chosen handle may be empty when no rating panel was built, and then nothing is switched
  // on.
  if (engine::GameObject* panel = (rune ? ratingRuneGo : ratingHeroGo).Get()) panel->SetActive(true);
}

void LevelUpScene::HideRatingPanels() {
  for (engine::GameObject* panel : {ratingHeroGo.Get(), ratingRuneGo.Get()})
    if (panel) panel->SetActive(false);
}

void LevelUpScene::OnDisable() {
  // Off with the popup, so that the next opening switches on only its own kind.
  HideRatingPanels();
  // Time comes back before the action runs. If the action opens a popup that saves the scale in
  // the same way, it must find the real value and not 0.
  engine().time().SetTimeScale(timeScale);
  // Taken before it runs: the action may open a popup that closes this one again.
  std::function<void()> action = std::move(callback);
  // A moved-from std::function has an unspecified content, so only this assignment guarantees that
  // a later closing finds nothing to run.
  callback = nullptr;
  if (action) Log::Guarded(action);
}

// The stored action is not called here; leaving it to OnDisable means it also runs when the popup
// is closed by some other way than this button.
void LevelUpScene::OnClickBtnOk() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

// The callback is not listed, as it comes with the data of each opening.
void LevelUpScene::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("ItemsUI", ItemsUI);
  visitor.Field("RunesUI", RunesUI);
  visitor.Field("heroGo", heroGo);
  visitor.Field("runeGo", runeGo);
  visitor.Field("ratingHeroGo", ratingHeroGo);
  visitor.Field("ratingRuneGo", ratingRuneGo);
  visitor.Field("timeScale", timeScale);
}

void LevelUpScene::RegisterScene(engine::Engine& engine) {
  // Makes repeated calls harmless: the first registration stays.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = Widgets::ScreenRoot(e, kName, 45, "Backgrounds/world_map", 0.0f);
    // The battle or screen below stays in view, dimmed.
    if (engine::GameObject* background = root.Find("Background")) background->SetActive(false);
    if (engine::GameObject* shade = root.Find("Shade")) shade->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    auto& popup = root.AddComponent<LevelUpScene>();
    // The button's lambda holds this handle instead of a reference, so a tap that arrives after
    // the popup is gone does nothing.
    engine::Handle<LevelUpScene> self(&popup);
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 0}, {720, 420}, Widgets::kPanel);
    engine::Text& title =
        PW::Label(e, "Title", panel, {0, 160}, {680, 60}, LocalizeUtils::GetText("hero/levelup_title"), 40);
    title.SetColor(Widgets::kGold);

    engine::GameObject& heroes = PW::Part(e, "Heroes", panel, {0, 10}, {680, 200});
    PW::Label(e, "Caption", heroes, {0, -80}, {680, 40}, LocalizeUtils::GetText("hero/levelup_heroes"), 24);
    // The offset (i - 1) * 180 below centres exactly three slots; another count needs another
    // offset. SetData moves the shown slots again for the number in use.
    constexpr int kHeroSlots = 3;
    for (int i = 0; i < kHeroSlots; ++i) {
      engine::GameObject& slot = PW::Panel(e, ("Hero" + std::to_string(i)).c_str(), heroes,
                                           {(static_cast<float>(i) - 1) * 180, 20}, {150, 150}, Widgets::kCell);
      auto& item = slot.AddComponent<HeroLevelUpItemUI>();
      // A placeholder picture until SetData loads the hero's own icon.
      item.heroImg = &Widgets::Picture(e, "Icon", slot, {0, 0}, {136, 136}, PathUtils::GuideUnknown());
      popup.ItemsUI.emplace_back(&item);
    }
    popup.heroGo = &heroes;

    engine::GameObject& runes = PW::Part(e, "Runes", panel, {0, 10}, {680, 200});
    PW::Label(e, "Caption", runes, {0, -80}, {680, 40}, LocalizeUtils::GetText("hero/levelup_runes"), 24);
    constexpr int kRuneSlots = 3;
    for (int i = 0; i < kRuneSlots; ++i)
      popup.RunesUI.emplace_back(
          &RuneItemUI::Build(e, runes, {(static_cast<float>(i) - 1) * 180, 20}, {130, 130}));
    popup.runeGo = &runes;
    // Both groups start hidden; SetData switches on the one that matches its argument.
    heroes.SetActive(false);
    runes.SetActive(false);

    Widgets::Button(e, "ButtonOk", panel, {0, -160}, {220, 70}, LocalizeUtils::GetText("button/btnok"), Widgets::kGreen,
                    [self] {
                      if (self) self->OnClickBtnOk();
                    });
    // Over the panel; each stays off until an opening of its kind.
    popup.ratingHeroGo = HeroRoomHooks::BuildLevelUpRatingPanel(root, false);
    popup.ratingRuneGo = HeroRoomHooks::BuildLevelUpRatingPanel(root, true);
  });
}

}  // namespace HeroRoom
