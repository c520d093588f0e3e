/*
 * Fills the hero selection popup and turns the player's taps into a start request. OnSet resets
 * the per-opening state and calls LoadUI, which writes the map texts, sorts the heroes and builds
 * or refills the buttons. Choices then live in the links between grid buttons and slots until
 * PlayGame reads them back into listIdHero. callbackType holds the pending result: OnSet resets it
 * to Exit, PlayGame raises it to Play before closing, and OnDisable delivers it. modeMap decides
 * between description and hell rules, so it has to be set before LoadLocalize runs.
 */
#include "game/worldmap/selection/SelectHeroScene.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/ModeData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameObjectUtils.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Setting.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/selection/HeroButtons.h"

namespace {

using Gameplay::DifficultyType;
using Gameplay::GameMode;
using Gameplay::PopupCallbackType;
using Gameplay::StartGameData;

const ConfigMap& Config() { return Data::BaseData::Instance().configMap; }

// Accepts null, so an object missing from the layout is skipped.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SelectHeroScene::Awake() {
  Instance = this;
  listIdHeroSkip = ConfigStatics::HERO_ID_SKIP;
  // Removed first, so a second wake never subscribes twice.
  EventManager::OnRestoreData.Remove(this, &SelectHeroScene::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &SelectHeroScene::HandleOnRestoreData);
}

// Instance is cleared only while it still points here, so a newer popup that has already taken it
// over keeps it.
void SelectHeroScene::OnDestroy() {
  EventManager::OnRestoreData.Remove(this, &SelectHeroScene::HandleOnRestoreData);
  if (Instance == this) Instance = nullptr;
}

// Only empties the lists. The next OnSet sees listHeroData empty and reads the heroes from the
// profile again.
void SelectHeroScene::HandleOnRestoreData() {
  listIdHero.clear();
  // The restored profile may own other heroes: the grid takes them again.
  listHeroData.clear();
}

// reported_ starts true and is cleared by OnSet, so a disable before the first opening, or a
// second one after the report, sends nothing.
void SelectHeroScene::OnDisable() {
  if (reported_) return;
  reported_ = true;
  if (data && data->callback) {
    // Copied out of data first: if the callee opens this popup again, OnSet resets data while the
    // callback is still running.
    auto callback = data->callback;
    callback(callbackType);
  }
}

// The count runs on across the difficulties of a map; ShowStarMode subtracts the earlier ones.
int SelectHeroScene::MapStar() const {
  const Data::MapItem* map = BaseUser::Instance().InfoData().GetMap(idMap);
  return map ? map->Star : 0;
}

// ---- opening ----

void SelectHeroScene::OnSet(const std::any& value) {
  callbackType = PopupCallbackType::Exit;
  reported_ = false;
  data.reset();
  // The pointer form of any_cast gives null for another type instead of throwing, so an opening
  // without a result lands in the else branch.
  if (const auto* result = std::any_cast<Gameplay::RewardGamePlayData>(&value)) {
    data = *result;
    idMap = StartGameData::selectedMapId();
    playType = StartGameData::selectedMode();
  } else {
    idMap = 0;
  }
  if (listHeroData.empty()) {
    Data::Info& info = BaseUser::Instance().InfoData();
    for (const Data::HeroItem& hero : info.Heroes)
      if (std::find(listIdHeroSkip.begin(), listIdHeroSkip.end(), hero.Id) == listIdHeroSkip.end())
        listHeroData.push_back(hero.Id);
  }
  LoadUI();
}

// Runs on each opening. The order matters: texts, then the hero list, then the buttons made from
// that list, then the slots that point at those buttons, and last the difficulty locks.
void SelectHeroScene::LoadUI() {
  int star = MapStar();
  if (playType == GameMode::TOURNAMENT) {
    // Has to precede LoadLocalize, which would show the hell rules if an earlier opening left
    // modeMap at 2. LoadLocalize also writes the ordinary map title, so the tournament's own texts
    // are set after it.
    modeMap = 0;
    LoadLocalize();
    if (lbTitle) lbTitle->SetText(LocalizeUtils::GetText("map/map_tournament_name_" + std::to_string(idMap)));
    if (lbDetailsMap) lbDetailsMap->SetText(LocalizeUtils::GetText("map/map_tournament_details_" + std::to_string(idMap)));
    if (imgMap) imgMap->SetSpritePath(PathUtils::TournamentMapIcon(idMap));
    star = Config().MaxNumberStarNormal;
  } else if (playType == GameMode::CAMPAIGN) {
    LoadLocalize();
    if (imgMap) imgMap->SetSpritePath(PathUtils::MapIcon(idMap));
  }
  ShowStarMode(star, 0);

  // Heroes the profile no longer has drop out of the grid.
  const Data::Info& info = BaseUser::Instance().InfoData();
  // Must come before the sort, because the comparison dereferences GetHeroItem without a check.
  std::erase_if(listHeroData, [&info](int hero) { return !info.GetHeroItem(hero); });
  const ISortHeroSelected order{&listIdHero};
  // Heroes that compare equal keep the order they had in the list.
  std::stable_sort(listHeroData.begin(), listHeroData.end(), [&order, &info](int x, int y) {
    return order.Compare(*info.GetHeroItem(x), *info.GetHeroItem(y)) < 0;
  });

  engine::GameObject* holder = grid.Get();
  const size_t children = holder ? holder->childCount() : 0;
  // Buttons are reused only when the grid's children and the stored handles both match the hero
  // count. With five heroes and five buttons only the data is assigned again; a sixth hero
  // rebuilds the whole grid.
  if (holder && children == listHeroData.size() && mapBtnHero.size() == listHeroData.size()) {
    for (size_t i = 0; i < mapBtnHero.size(); ++i)
      if (ButtonHeroUI* button = mapBtnHero[i].Get()) button->SetData(listHeroData[i]);
  } else if (holder && heroTemplate) {
    GameObjectUtils::DestroyAllChildren(*holder);
    mapBtnHero.clear();
    engine::Handle<SelectHeroScene> self(this);
    for (size_t i = 0; i < listHeroData.size(); ++i) {
      ButtonHeroUI& button = heroTemplate(*holder, static_cast<int>(i));
      button.callback = [self](ButtonHeroUI& tapped) {
        if (self) self->ClickBtnHero(tapped);
      };
      button.goToHeroScene = [](int hero) {
        SSSceneManager* stack = SSSceneManager::Instance();
        if (!stack) return;
        // The hero id is captured by value and the stack is looked up again inside the callback,
        // so neither depends on this popup or on the earlier pointer.
        stack->Close(false, [hero] {
          if (SSSceneManager* s = SSSceneManager::Instance())
            s->AddScreen(std::string(SceneNameConstants::HERO_ROOM), std::any(hero));
        });
      };
      button.SetData(listHeroData[i]);
      mapBtnHero.emplace_back(&button);
      if (i == 0) tutorialHero = &button;
    }
  }

  HideSlots();
  // Marks the heroes of the last Play, starting from cleared slots. Ids without a button are
  // passed over, and indexCurrent ends at the last hero found.
  for (int hero : listIdHero) {
    int index = 0;
    if (ButtonHeroUI* button = FindButton(hero, &index)) {
      indexCurrent = index;
      button->ToggleSelectHeroButton();
    }
  }
  if (!listIdHero.empty() && scrollView) {
    int index = 0;
    if (FindButton(listIdHero.front(), &index)) scrollView->Scroll(index, 0.5f);
  }

  // No difficulty is selected here, since PlayGame gives the tournament a fixed one.
  if (playType == GameMode::TOURNAMENT) {
    for (auto& mode : listMode)
      if (mode) mode->TournamentLock(true);
    return;
  }
  if (playType != GameMode::CAMPAIGN) return;
  if (listMode.size() < 3) return;
  if (listMode[0]) listMode[0]->Lock(false);
  // These limits must agree with those in ClickBtnSelectMode. If they were 3 and 6, a map with 4
  // stars would open the second difficulty and keep the third locked.
  if (star < Config().MaxNumberStarNormal) {
    if (listMode[1]) listMode[1]->Lock(true);
    if (listMode[2]) listMode[2]->Lock(true);
  } else {
    if (listMode[1]) listMode[1]->Lock(false);
    if (listMode[2]) listMode[2]->Lock(star < Config().MaxNumberStarHard);
  }
  // The cached popup may still hold the mode of an earlier opening; this returns it to 0 and
  // redraws texts and stars to match.
  ClickBtnSelectMode(0);
}

// Drops whatever the slots hold and fills them from the saved settings. There -1 stands for an
// empty slot, as PlayGame writes it, and a saved hero without a button is skipped.
void SelectHeroScene::OnShow() {
  HideSlots();
  const Data::Setting& setting = BaseUser::Instance().SettingData();
  for (size_t s = 0; s < listChoiceGo.size(); ++s) {
    const int hero = setting.GetSelectedHero(static_cast<int>(s));
    if (hero == -1) continue;
    if (ButtonHeroUI* button = FindButton(hero)) button->SelectHeroButton();
  }
}

// Frees the slots and breaks the link on both sides. The hero's check mark and btnSelected are
// reset before slot->btnHero is dropped, because that handle is the way to reach the button. The
// border is switched off separately, as it is not a child of the slot object.
void SelectHeroScene::HideSlots() {
  for (auto& slot : listChoiceGo) {
    if (!slot) continue;
    if (ButtonHeroUI* hero = slot->btnHero.Get()) {
      SetActive(hero->checkGo.Get(), false);
      hero->btnSelected = nullptr;
    }
    slot->btnHero = nullptr;
    slot->gameObject().SetActive(false);
    SetActive(slot->border.Get(), false);
  }
}

// Returns null when no live button shows the hero; index is written only on a hit, so callers must
// test the result before using it.
ButtonHeroUI* SelectHeroScene::FindButton(int heroId, int* index) const {
  for (size_t i = 0; i < mapBtnHero.size(); ++i) {
    ButtonHeroUI* button = mapBtnHero[i].Get();
    if (button && button->id == heroId) {
      if (index) *index = static_cast<int>(i);
      return button;
    }
  }
  return nullptr;
}

// ---- choosing ----

void SelectHeroScene::ClickBtnHero(ButtonHeroUI& button) {
  for (auto& slot : listChoiceGo) {
    if (slot && slot->IsFree()) {
      slot->Select(button);
      return;
    }
  }
  PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_fullslothero"));
}

// A refused tap leaves modeMap alone: tapping 2 with too few stars while 0 is chosen shows the
// notice and stays on 0. Texts and stars are redrawn either way, for whichever mode is now
// current.
void SelectHeroScene::ClickBtnSelectMode(int idMode) {
  const int star = MapStar();
  // The range check also guards the listMode index below.
  bool allowed = idMode >= 0 && idMode < static_cast<int>(listMode.size());
  if (idMode == 1 && star < Config().MaxNumberStarNormal) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_require_star"));
    allowed = false;
  } else if (idMode == 2 && star < Config().MaxNumberStarHard) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("popup/notify_challenge_star_require"));
    allowed = false;
  }
  if (allowed) {
    modeMap = idMode;
    for (auto& mode : listMode)
      if (mode) mode->Select(false);
    if (listMode[static_cast<size_t>(idMode)]) listMode[static_cast<size_t>(idMode)]->Select(true);
  }
  LoadLocalize();
  ShowStarMode(star, modeMap);
}

// Shows the stars earned within one difficulty. If MaxNumberStarNormal were 3, a total of 5 in
// mode 1 would light 5 - 3 = 2 images. A negative result lights none, and a number above the image
// count lights them all.
void SelectHeroScene::ShowStarMode(int star, int mode) {
  size_t sprite = 0;
  int number = star;
  if (mode == 2) {
    sprite = 2;
    number = star - Config().MaxNumberStarHard;
  } else if (mode == 1) {
    sprite = 1;
    number = star - Config().MaxNumberStarNormal;
  }
  const std::string picture = sprite < listSpriteStar.size() ? listSpriteStar[sprite] : std::string();
  for (size_t i = 0; i < listStarsGo.size(); ++i) {
    engine::Image* image = listStarsGo[i].Get();
    if (!image) continue;
    image->gameObject().SetActive(static_cast<int>(i) < number);
    if (!picture.empty()) image->SetSpritePath(picture);
  }
}

void SelectHeroScene::LoadLocalize() {
  const bool hell = modeMap == 2;
  SetActive(_description.Get(), !hell);
  SetActive(_challengeDescriptions.Get(), hell);
  if (hell) {
    ShowConditions();
  } else if (playType == GameMode::CAMPAIGN && lbDetailsMap) {
    lbDetailsMap->SetText(LocalizeUtils::GetText("map/map_details" + std::to_string(idMap)));
  }
  if (lbTitle) lbTitle->SetText(LocalizeUtils::GetText("map/map_name" + std::to_string(idMap)));
}

void SelectHeroScene::ShowConditions() {
  const auto row = Gameplay::FindChallengeData(idMap);
  // Without a row the count is 0, so each line is hidden and the loop skips on before it would
  // dereference row.
  const size_t rules = row ? row->Conditions().size() : 0;
  if (!row) Log::Warning("[SelectHero] no challenge rules for map " + std::to_string(idMap));
  for (size_t i = 0; i < _challengeCondition.size(); ++i) {
    engine::Text* line = _challengeCondition[i].Get();
    if (!line) continue;
    // A row with fewer rules than lines hides the rest.
    line->gameObject().SetActive(i < rules);
    if (i >= rules) continue;
    const LocalData::ChallengeCondition& rule = row->Conditions()[i];
    const int kind = static_cast<int>(rule.ConditionType());
    // The enum's number is part of the text key, so renumbering ChallengeConditionType would pick
    // other texts.
    const std::string key = "map/challenge_condition_type_" + std::to_string(kind);
    const bool withValue = rule.ConditionType() == ChallengeConditionType::POWER_UP ||
                           rule.ConditionType() == ChallengeConditionType::HERO_USE;
    line->SetText(withValue ? LocalizeUtils::GetFormattedText(key, {rule.ConditionValue}) : LocalizeUtils::GetText(key));
  }
}

// ---- leaving ----

void SelectHeroScene::PlayGame() {
  // Rebuilt from the slots, so that it holds the heroes of this Play alone, in slot order.
  listIdHero.clear();
  Data::Setting& setting = BaseUser::Instance().SettingData();
  for (size_t s = 0; s < listChoiceGo.size(); ++s) {
    ButtonSelectHeroUI* slot = listChoiceGo[s].Get();
    ButtonHeroUI* hero = slot && !slot->IsFree() ? slot->btnHero.Get() : nullptr;
    // Keeps a hero from being taken twice. Slots holding 4, empty and 4 save 4, -1, -1 and leave
    // listIdHero as {4}.
    if (hero && std::find(listIdHero.begin(), listIdHero.end(), hero->id) == listIdHero.end()) {
      setting.SelectHero(static_cast<int>(s), hero->id);
      listIdHero.push_back(hero->id);
    } else {
      setting.SelectHero(static_cast<int>(s), -1);
    }
  }
  StartGameData::ChooseMap(idMap);
  StartGameData::ChooseMode(playType);
  StartGameData::ChooseHeroes(&listIdHero);
  switch (playType) {
    case GameMode::CHALLENGE: StartGameData::ChooseDifficulty(DifficultyType::HELL); break;
    case GameMode::TOURNAMENT: StartGameData::ChooseDifficulty(DifficultyType::NIGHTMARE); break;
    // Relies on the difficulty buttons standing in the order of DifficultyType.
    case GameMode::CAMPAIGN: StartGameData::ChooseDifficulty(static_cast<DifficultyType>(modeMap)); break;
    default: break;
  }
  // Comes after ChooseMode(playType), which it overrides. playType itself is unchanged, so the
  // popup still treats the map as a campaign map.
  if (StartGameData::selectedDifficulty() == DifficultyType::HELL) StartGameData::ChooseMode(GameMode::CHALLENGE);
  // Must be set before Close, because OnDisable reports whatever value it finds.
  callbackType = PopupCallbackType::Play;
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

void SelectHeroScene::OnClickBtnComment() {
  if (NativeHelper::Instance && NativeHelper::Instance->CheckFacebookIsPresent()) {
    WorldMap::WorldMapHooks::OpenFacebookGroup();
    return;
  }
  Comment::CommentLikeMapItem item;
  item.PlayType = playType;
  item.MapId = idMap;
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->PopUp(std::string(SceneNameConstants::TACTICS_ROOM), std::any(item));
}

// Only the sign of direction counts: a negative one scrolls to index 0, a positive one to
// MaxNumberHero, and 0 does nothing.
void SelectHeroScene::OnClickScrollBtn(int direction) {
  if (!scrollView || direction == 0) return;
  scrollView->Scroll(direction > 0 ? Data::BaseData::Instance().configHero.MaxNumberHero : 0, 0.2f);
}

// Goes through the button's own click handler, on the first button made at the last grid rebuild.
void SelectHeroScene::OnCloseSelectHeroTutorial() {
  if (ButtonHeroUI* hero = tutorialHero.Get()) hero->OnClickBtn();
}
