/*
 * Runs the home map screen, from drawing one node per map to launching a battle and showing its
 * result. A result arrives in OnSet, stays in data while OnShow reads it, and is used up by
 * SetMapUI, so the three must run in that order. A tap passes through SelectMap, which fills the
 * static StartGameData and opens the hero popup, whose callback leads to PlayGame. Between visits
 * OnDisable remembers two nodes, and the next OnEnable has them redrawn at the end of the frame.
 * Callbacks that reach back into the controller hold a handle and test it first.
 */
#include "game/worldmap/map/WorldMapController.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/RootScene.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/map/ButtonMapUI.h"
#include "game/worldmap/selection/SelectHeroScene.h"

using WorldMap::WorldMapHooks;

namespace {

using Gameplay::PopupCallbackType;
using Gameplay::StartGameData;

Data::Info& Info() { return BaseUser::Instance().InfoData(); }
SSSceneManager* Stack() { return SSSceneManager::Instance(); }
int LastStarred() { return Info().GetMapIdCurrent(); }
// Without a LockScene the limit is 0, so SelectMap turns down every id.
int LimitNumberMap() { return LockScene::Instance ? LockScene::Instance->LimitNumberMap : 0; }

}  // namespace

// ---- life cycle ----

void WorldMapController::Awake() { Instance = this; }

void WorldMapController::OnDestroy() {
  if (restoreSubscribed_) EventManager::OnRestoreData.Remove(this, &WorldMapController::HandleOnRestoreData);
  restoreSubscribed_ = false;
  // Drops calls still waiting on the delay, such as the check-in popup that OnShow schedules, so
  // none fires for a destroyed controller.
  if (Invoke::InvokeCallbackUtils::Instance) Invoke::InvokeCallbackUtils::Instance->CancelInvoke(this);
  // Another instance may have taken over Instance in its own Awake; clearing it without this test
  // would wipe out the live one.
  if (Instance == this) Instance = nullptr;
}

void WorldMapController::Start() { StartCoroutine(IEFirstFrame()); }

engine::Routine WorldMapController::IEFirstFrame() {
  SetCanProcessBackKey(true);
  engine().time().SetTimeScale(1);
  if (worldMapCanvas) {
    engine::Camera* camera = Stack() ? Stack()->GetSolidCamera() : nullptr;
    if (camera) worldMapCanvas->SetWorldCamera(&camera->gameObject());
  }
  // A result shown this frame has centred its map already.
  if (!centredResult_) ScrollToMapId(LastStarred());
  UpdateAllEvent();
  co_return;
}

void WorldMapController::UpdateHomeShieldOrder() {
  // The cast gives null both when there is no stack and when the stack is not a RootScene; the
  // order is then left alone.
  auto* root = dynamic_cast<RootScene*>(Stack());
  if (root && worldMapCanvas) root->UpdateSortOrderCanvasHomeScene(worldMapCanvas->sortingOrder());
}

void WorldMapController::OnEnable() {
  UpdateBadge();
  GATournament();
  UpdateHomeShieldOrder();
  crystalMineBadge_ = -1;
  // Redraws the nodes OnDisable recorded. On the first enable both handles are still empty, so the
  // reload finds nothing to do.
  StartCoroutine(IEReloadMapUI());
  EventDispatcherExtension::PostEvent(this, EventID::ONWORLDMAP_ACTIVE);
}

void WorldMapController::OnDisable() {
  // PlayGame clears this flag before it leaves for battle. That one disable records no nodes,
  // since the battle's return redraws the map through SetMapUI, and sets the flag again for later
  // disables.
  if (!canReloadMapUI) {
    canReloadMapUI = true;
    return;
  }
  // Remembers the current map and the one after it: with idMapCurrent 4, nodes 4 and 5. Past the
  // last map, or while idMapCurrent is still -1, Node gives null and the reload skips that handle.
  newMap = Node(idMapCurrent + 1);
  currentMap = Node(idMapCurrent);
}

void WorldMapController::Update() { UpdateBadgeCrystalMine(); }

engine::Routine WorldMapController::IEReloadMapUI() {
  co_await engine::WaitEndOfFrame();
  ReloadMapUI(idMapCurrent);
}

void WorldMapController::ReloadMapUI(int) {
  // Read afresh here because the profile may have changed while the screen was disabled. Each
  // handle is cleared after use, so a second call without a new OnDisable does nothing.
  const int last = LastStarred();
  for (engine::Handle<ButtonMapUI>* recorded : {&currentMap, &newMap}) {
    if (ButtonMapUI* node = recorded->Get()) node->ReloadData(last);
    *recorded = nullptr;
  }
}

// ---- entry ----

void WorldMapController::OnSet(const std::any& value) {
  const auto& maps = Info().Maps;
  if (!maps.empty() && startHereGo) startHereGo->SetActive(maps.front().Star == 0);
  // The result may come by value or through a shared pointer; both are copied into data. An empty
  // value or a null pointer leaves data as it was, which ReloadWorldMap relies on when it passes
  // an empty std::any.
  if (const auto* result = std::any_cast<Gameplay::RewardGamePlayData>(&value)) {
    data = *result;
  } else if (const auto* shared = std::any_cast<std::shared_ptr<Gameplay::RewardGamePlayData>>(&value);
             shared && *shared) {
    data = **shared;
  }
  if (SoundManager::Instance) SoundManager::Instance->SetStateMusicEnvironment(true);
}

void WorldMapController::OnShow() {
  // Worked out once, before SetMapUI empties data at the end of this method. When it is true, data
  // surely holds a value, so the later data->mapId needs no further test.
  const bool victory = data && data->isVictory;
  if (victory) {
    Data::AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
    const int played = StartGameData::selectedMapId();
    // Logs the play time only for a map beyond the furthest one logged. With 4 stored, winning map
    // 5 logs once and stores 5; winning map 5 or 3 again logs nothing.
    if (analytics.GetNumberMapCurrent() < played) {
      WorldMapHooks::LogEvent("time_play_level" + std::to_string(played), "time", analytics.GetTimeOnlineGame());
      analytics.SetNumberMapCurrent(played);
      analytics.SaveData();
    }
  }
  if (SSSceneManager* stack = Stack()) stack->HideLoading();
  // The first enable comes before the stack gives the canvas its order.
  UpdateHomeShieldOrder();
  Data::BaseUser& user = BaseUser::Instance();
  if (!user.InfoData().Maps.empty()) {
    if (user.TutorialData().IsCompleteTutorial()) {
      Data::RollupData& rollup = user.Daily().Rollup();
      NotificationCenter::PostNotificationBadge(BadgeType::DailyGift, rollup.CheckCanReceiveRollup() ? 1 : 0);
      // The check-in opens by itself at most once per instance and only without a battle result.
      // As it needs data to be empty and the notice below needs a victory, the two never compete
      // for the same show.
      if (rollup.CheckCanReceiveRollup() && isShowCheckIn && !data && GlobalFunction::IsConnect()) {
        isShowCheckIn = false;
        Invoke::Action open(this, MethodId::Named("OpenRollup"), [] {
          if (SSSceneManager* stack = Stack()) stack->AddScreen(std::string(SceneNameConstants::ROLLUP_POPUP));
        });
        Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, open, kDailyGiftDelay);
      } else if (victory) {
        // The notice follows the last playable map; a build limit beyond the maps gives none.
        const Data::MapItem* last = user.InfoData().GetMap(LimitNumberMap() - 1);
        if (last && data->mapId == last->Id && !user.TutorialData().HadShowNotifyLimitMap_25()) {
          UI::NotifyRequirePopupData notice;
          notice.title = LocalizeUtils::GetText("popup/title_require");
          notice.content = LocalizeUtils::GetText("worldmap/notify_limit_map");
          if (SSSceneManager* stack = Stack())
            stack->PopUp(std::string(SceneNameConstants::NOTIFY_REQUIRE_POPUP), std::any(notice));
          user.TutorialData().SetHadShowNotifyLimitMap_25(true);
        }
      }
    } else {
      // The first battle skips the selection popup. The hero choice has to follow the reset, and
      // PlayGame reads the choice back from StartGameData.
      StartGameData::Reset();
      std::vector<int> first{0, 2};
      StartGameData::ChooseHeroes(&first);
      PlayGame(PopupCallbackType::Play);
    }
  }
  if (SoundManager::Instance) SoundManager::Instance->PlayMusicMenu(0);
  // Must stay after the checks above, because it resets data, which both the check-in and the
  // limit notice look at.
  SetMapUI();
  TweenUI();
}

void WorldMapController::OnHide() { ReSetUI(); }

void WorldMapController::OnBackKeyPressed() {
  // The popup's callback captures the engine rather than this controller, so the answer does not
  // depend on the screen still being there.
  engine::Engine* e = &engine();
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_exit"), [e](bool yes) {
    if (!yes) return;
    Log::Info("Quit game");
    e->app().Quit();
  });
}

// ---- the road into battle ----

void WorldMapController::OnClickBtnMap(ButtonMapUI& node) { SelectMap(node.id, node.playType); }

void WorldMapController::SelectMap(int id, Gameplay::GameMode mode) {
  const int maps = static_cast<int>(Info().Maps.size());
  // An id must be a known map and also below the build limit. With 40 maps and a limit of 25, id
  // 24 opens the hero popup and id 25 shows the notice. Nothing is written to StartGameData for a
  // refused id.
  if (id < 0 || id >= maps || id >= LimitNumberMap()) {
    PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("popup/title_require"), kDevelopingText);
    return;
  }
  // Map and mode are stored before the popup opens, because its callback carries only the close
  // type and PlayGame takes the rest from StartGameData.
  StartGameData::ChooseMap(id);
  StartGameData::ChooseMode(mode);
  Gameplay::RewardGamePlayData request;
  engine::Handle<WorldMapController> self(this);
  request.callback = [self](PopupCallbackType type) {
    if (self) self->PlayGame(type);
  };
  if (SSSceneManager* stack = Stack()) stack->PopUp(SelectHeroScene::kName, std::any(request));
}

void WorldMapController::PlayGame(PopupCallbackType type) {
  // Any other way of closing the popup returns before a flag or the screen has changed, so the map
  // simply stays up.
  if (type != PopupCallbackType::Play) return;
  canReloadMapUI = false;
  if (LoadingBar::Instance) LoadingBar::Instance->ShowLoadingGamePlay(3, 10, {});
  StartGameData::ChooseNumberItem(1000);
  const Gameplay::GameMode mode = StartGameData::selectedMode();
  // Only CHALLENGE is passed on as it is; every other mode starts the condition service with NONE.
  Gameplay::CheckConditionService::Instance().Init(mode == Gameplay::GameMode::CHALLENGE ? Gameplay::GameMode::CHALLENGE
                                                                                        : Gameplay::GameMode::NONE);
  // From here on the method reads only locals and static services, no members, so it does not
  // matter what the screen change does to this controller. Keep it that way when adding steps.
  if (SSSceneManager* stack = Stack()) stack->Screen(std::string(SceneNameConstants::GAME_PLAY));
  for (int hero : StartGameData::selectedHeroes()) {
    if (auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, hero))
      WorldMapHooks::SelectHero(hero, row->MyName);
  }
  WorldMapHooks::StartMap(mode, StartGameData::selectedDifficulty(), StartGameData::selectedMapId());
  WorldMapHooks::LogEvent("campaign_play");
}

// ---- nodes ----

ButtonMapUI* WorldMapController::Node(int index) const {
  // Covers a negative index, one past the end and a handle whose node is gone, so callers can pass
  // idMapCurrent + 1 or -1 and just test for null.
  return index >= 0 && index < static_cast<int>(listBtnMap.size()) ? listBtnMap[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

void WorldMapController::SetMapUI() {
  // The nodes are gathered once and kept for later shows. The first holder's come before the
  // second's, and the position in this list becomes the map index, so the order of the holders and
  // of their children decides which node stands for which map.
  if (listBtnMap.empty()) {
    for (engine::GameObject* holder : {btnMapContents0.Get(), btnMapContents1.Get()}) {
      if (!holder) continue;
      std::vector<ButtonMapUI*> nodes;
      holder->GetComponentsInChildren<ButtonMapUI>(nodes, true);
      engine::Handle<WorldMapController> self(this);
      for (ButtonMapUI* node : nodes) {
        node->onTap = [self](ButtonMapUI& tapped) {
          if (self) self->OnClickBtnMap(tapped);
        };
        listBtnMap.emplace_back(node);
      }
    }
  }
  const int last = LastStarred();
  const auto& maps = Info().Maps;
  for (size_t i = 0; i < listBtnMap.size(); ++i) {
    ButtonMapUI* node = listBtnMap[i].Get();
    if (!node) continue;
    node->id = static_cast<int>(i);
    if (i < maps.size())
      node->SetData(maps[i], last);
    else
      node->gameObject().SetActive(false);
  }
  // After a victory the current map is the one just played; in any other case it is the profile's
  // latest. OnDisable later uses idMapCurrent to choose the nodes to redraw.
  if (data && data->isVictory) {
    idMapCurrent = StartGameData::selectedMapId();
    if (Node(idMapCurrent)) {
      ScrollToMapId(idMapCurrent);
      // Tells IEFirstFrame not to scroll to the latest map, which would undo the centring when an
      // older map was replayed.
      centredResult_ = true;
    }
    // Stars are played only for an improvement: going from 1 to 3 plays them, 3 to 2 or 3 to 3
    // does not. A negative previousStar turns the animation off.
    if (data->previousStar >= 0 && data->numberStar > data->previousStar) PlayAnimCompleteMap(*data);
  } else {
    idMapCurrent = last;
  }
  // Uses the result up, so showing the screen again neither repeats the animation nor holds back
  // the check-in popup.
  data.reset();
}

void WorldMapController::ScrollToMapId(int idMap) {
  if (!scroll) return;
  engine::Vec2 position = scroll->normalizedPosition();
  // The first theme spreads its 20 maps over the scroll range: map 0 gives 0, map 10 gives 0.5 and
  // map 19 gives 0.95. The vertical position is kept. Maps 20 to 39 share one fixed view at {0,
  // 1}.
  if (idMap >= 0 && idMap < kNodesPerTheme) {
    position.x = static_cast<float>(idMap) / static_cast<float>(kNodesPerTheme);
  } else if (idMap < 2 * kNodesPerTheme) {
    position = {0, 1};
  } else {
    position.x = 0;
  }
  scroll->SetNormalizedPosition(position);
}

void WorldMapController::ReloadWorldMap() {
  // The profile is refreshed first, as OnSet reads the first map's stars from it and OnShow
  // redraws the nodes from it.
  BaseUser::Instance().RefreshData();
  OnSet(std::any());
  OnShow();
}

void WorldMapController::HandleReloadWorldmap(PopupCallbackType type) {
  if (type == PopupCallbackType::ReloadWorldMap) {
    ReloadWorldMap();
  } else if (type == PopupCallbackType::GoToMainMenu) {
    if (SSSceneManager* stack = Stack()) stack->Screen(std::string(SceneNameConstants::MAIN_MENU));
  }
}

// Takes the result by value: the callback is replaced on this copy, and the copy outlives the data
// that SetMapUI resets right after the call.
void WorldMapController::PlayAnimCompleteMap(Gameplay::RewardGamePlayData result) {
  engine::Handle<WorldMapController> self(this);
  result.callback = [self](PopupCallbackType type) {
    if (self) self->PlayAnimNewMap(type);
  };
  if (ButtonMapUI* node = Node(StartGameData::selectedMapId())) node->ShowEffect(std::any(result));
}

void WorldMapController::PlayAnimNewMap(PopupCallbackType) {
  const int last = LastStarred();
  const auto& maps = Info().Maps;
  for (size_t i = 0; i < maps.size(); ++i) {
    // Marks maps that are open but have no stars yet. With last at 4, an unstarred map requiring 4
    // gets the effect, while one requiring 5 or one already starred is passed over.
    if (maps[i].RequireMapId > last || maps[i].Star != 0) continue;
    if (ButtonMapUI* node = Node(static_cast<int>(i))) node->ShowEffectNew();
  }
}

// ---- side menus ----

void WorldMapController::InitUIPosition() {
  auto record = [](const std::vector<engine::Handle<engine::GameObject>>& group, std::vector<engine::Vec3>& out) {
    out.clear();
    // An empty handle still records a zero position, so places and objects keep matching indices.
    for (const auto& object : group) out.push_back(object ? object->transform().localPosition() : engine::Vec3{});
  };
  record(listMoveLeft, _leftPos);
  record(listMoveRight, _rightPos);
  record(listMoveTop, _topPos);
  record(listMoveBot, _botPos);
  _initUIPos = true;
}

void WorldMapController::TweenUI() {
  // Resting places must be recorded before the first slide moves the menus off screen; recorded
  // later, the off-screen positions would become the targets.
  if (!_initUIPos) InitUIPosition();
  const int halfWidth = engine().app().screenWidth / 2;
  const int halfHeight = engine().app().screenHeight / 2;
  auto& tweens = engine().Service<engine::TweenManager>();
  auto slide = [&tweens](const std::vector<engine::Handle<engine::GameObject>>& group,
                         const std::vector<engine::Vec3>& places, int axis, float from) {
    for (size_t i = 0; i < group.size() && i < places.size(); ++i) {
      engine::GameObject* object = group[i].Get();
      if (!object) continue;
      engine::Vec3 start = places[i];
      (axis == 0 ? start.x : start.y) = from;
      object->transform().SetLocalPosition(start);
      tweens.LocalMove(*object, places[i], kSlideSeconds);
    }
  };
  // Each group starts 100 units beyond its half of the screen. On a 1280 by 720 screen the left
  // group starts at x -740, the right at 740, the top at y 460 and the bottom at -460; the other
  // axis keeps its resting value.
  slide(listMoveLeft, _leftPos, 0, static_cast<float>(-halfWidth - 100));
  slide(listMoveRight, _rightPos, 0, static_cast<float>(halfWidth + 100));
  slide(listMoveTop, _topPos, 1, static_cast<float>(halfHeight + 100));
  slide(listMoveBot, _botPos, 1, static_cast<float>(-halfHeight - 100));
}

void WorldMapController::ReSetUI() {
  if (!_initUIPos) return;
  auto& tweens = engine().Service<engine::TweenManager>();
  auto reset = [&tweens](const std::vector<engine::Handle<engine::GameObject>>& group,
                         const std::vector<engine::Vec3>& places) {
    for (size_t i = 0; i < group.size() && i < places.size(); ++i) {
      engine::GameObject* object = group[i].Get();
      if (!object) continue;
      // The tween goes first, otherwise one still running would move the menu again after it has
      // been put back in place.
      tweens.Kill(*object);
      object->transform().SetLocalPosition(places[i]);
    }
  };
  reset(listMoveLeft, _leftPos);
  reset(listMoveRight, _rightPos);
  reset(listMoveTop, _topPos);
  reset(listMoveBot, _botPos);
}

// ---- analytics ----

void WorldMapController::GATournament() {
  const double hours = engine().time().time() / 3600.0;
  Data::AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
  // Adds the hours passed since timeGame and then moves timeGame up, so stretches counted by
  // successive calls do not overlap: after a call at 1800 seconds, one at 2700 adds 0.25 hours.
  analytics.AddTimeOnlineGame(static_cast<float>(hours - timeGame));
  timeGame = hours;
  analytics.SaveData();
}
