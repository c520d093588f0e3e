/*
 * Keeps hero buttons and battle slots linked in both directions and passes taps on to callbacks. A
 * tap on a free hero goes out through its callback, and Select then ties the button to a slot; a
 * tap on a held hero or on its slot ends in Deselect, which undoes both links. The difficulty
 * buttons and the sort order stand apart from this.
 */
#include "game/worldmap/selection/HeroButtons.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void PlaySound(SoundManager::UI_SOUND sound) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(sound);
}

}  // namespace

// ---- a hero button ----

bool ButtonHeroUI::IsUnlocked() const { return BaseUser::Instance().InfoData().CheckUnlockHero(id); }

void ButtonHeroUI::SetData(int heroId) {
  id = heroId;
  const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
  if (img) {
    img->SetSpritePath(PathUtils::HeroIcon(heroId));
    // A hero without a record is drawn like a locked one, with level 0.
    img->SetColor(hero && hero->IsUnlocked() ? kWhite : kGrey);
  }
  if (lbLevel) lbLevel->SetText(std::to_string(hero ? hero->Level : 0));
  SetActive(checkGo.Get(), false);
}

void ButtonHeroUI::OnClickBtn() {
  // The button's own sound: the base plays none here.
  const bool sound = IsSound;
  IsSound = false;
  // Asked afresh at each tap, so a hero unlocked since SetData can be picked even while still
  // drawn grey.
  if (IsUnlocked()) {
    ToggleSelectHeroButton();
    PlaySound(SoundManager::UI_SOUND::CLICK);
  } else {
    GoToHeroScene();
    PlaySound(SoundManager::UI_SOUND::POPUP_OPEN);
  }
  BaseButtonUI::OnClickBtn();
  IsSound = sound;
}

void ButtonHeroUI::ToggleSelectHeroButton() {
  if (ButtonSelectHeroUI* slot = btnSelected.Get()) {
    slot->Deselect();
  } else if (callback) {
    callback(*this);
  }
}

void ButtonHeroUI::SelectHeroButton() {
  if (callback) callback(*this);
}

void ButtonHeroUI::GoToHeroScene() {
  // The answer may come after this button is gone, so the lambda takes copies of the id and the
  // function and does not use the button.
  const int hero = id;
  auto go = goToHeroScene;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_goto_unlock_hero"), [hero, go](bool yes) {
    if (yes && go) go(hero);
  });
}

// ---- a battle slot ----

void ButtonSelectHeroUI::Select(ButtonHeroUI& hero) {
  // The slot should be free: a hero it still held would keep its tick and its link to this slot.
  btnHero = &hero;
  if (img && hero.img) img->SetSpritePath(hero.img->spritePath());
  if (lbLevel && hero.lbLevel) lbLevel->SetText(hero.lbLevel->text());
  gameObject().SetActive(true);
  SetActive(border.Get(), true);
  SetActive(hero.checkGo.Get(), true);
  hero.btnSelected = this;
}

void ButtonSelectHeroUI::Deselect() {
  // On an empty slot this part is skipped and the slot is just hidden, so a repeated call does no
  // harm.
  if (ButtonHeroUI* hero = btnHero.Get()) {
    SetActive(hero->checkGo.Get(), false);
    hero->btnSelected = nullptr;
  }
  btnHero = nullptr;
  gameObject().SetActive(false);
  SetActive(border.Get(), false);
}

bool ButtonSelectHeroUI::IsFree() const { return !gameObject().activeSelf(); }

void ButtonSelectHeroUI::OnClickBtn() {
  // The base handles the tap first, while the slot's object is still active; Deselect switches it
  // off.
  BaseButtonUI::OnClickBtn();
  Deselect();
}

// ---- a difficulty ----

void ButtonSelectModeUI::Select(bool selected) {
  SetActive(selectGo.Get(), selected);
  SetActive(outlineGo.Get(), selected);
  // Deselecting leaves the lock as it is, so a locked difficulty keeps its sign when another one
  // is chosen.
  if (selected) SetActive(lockGo.Get(), false);
}

void ButtonSelectModeUI::Lock(bool locked) {
  // The selection marks go even when unlocking, so Select has to be called after Lock.
  SetActive(selectGo.Get(), false);
  SetActive(outlineGo.Get(), false);
  SetActive(lockGo.Get(), locked);
  if (lbText) lbText->SetColor(locked ? kGrey : kWhite);
}

void ButtonSelectModeUI::TournamentLock(bool locked) {
  Lock(locked);
  if (!btn) btn = GetComponent<engine::Button>();
  if (btn) btn->SetInteractable(!locked);
}

void ButtonSelectModeUI::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  if (onTap) onTap();
}

// ---- the grid's order ----

int ISortHeroSelected::Score(const Data::HeroItem& hero) const {
  const bool last = listIdHero && std::find(listIdHero->begin(), listIdHero->end(), hero.Id) != listIdHero->end();
  // A hero of the last play with id 5, unlocked, scores 1495, an unlocked hero 2 scores 498 and a
  // locked hero 1 scores -1. The groups stay apart as long as ids differ by less than 500. Without
  // a list no hero counts as played last.
  return (last ? 1000 : 0) + (hero.IsUnlocked() ? 500 : 0) - hero.Id;
}

int ISortHeroSelected::Compare(const Data::HeroItem& x, const Data::HeroItem& y) const {
  const int sx = Score(x), sy = Score(y);
  // The higher score sorts first: 1495 against 498 gives -1, which puts x ahead of y.
  return sy < sx ? -1 : sy > sx ? 1 : 0;
}
