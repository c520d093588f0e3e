/*
 * Turns enemy spawns into a short queue of HUD notices. At battle start the controller rebuilds
 * its table of known kinds from the player's guide data, and it listens for spawns only if some
 * kind is still new. A spawn of a new kind joins the waiting list, and UpdateQueueEnemy moves the
 * front entry into a free slot. When a slot hides, by tap, timer or lack of a picture, its
 * callback returns to HandleOnHide, which frees the place and pulls in the next entry. A slot
 * counts as free when its object is inactive, so that flag is shared state between both classes.
 */
#include "game/battle/ui/notices/NewEnemyController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/NoticeHooks.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Guide.h"

namespace NewEnemy {

// ---- a notice ----

void NewEnemyItemUI::SetData(int id, std::function<void(bool, int)> hide) {
  enemyId = id;
  onHide = std::move(hide);
  StopPulse();
  // StopPulse has just put the scale back to 1, so the tween starts from full size. It runs 1 to
  // 0.9 in 0.5 s and back in another 0.5 s, one beat per second, until it is killed.
  pulse_ = engine().Service<engine::TweenManager>()
               .Scale(gameObject(), kPulseScale, kPulseSeconds)
               .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Handle<NewEnemyItemUI> self(this);
  pulse_.OnComplete([self] {
    if (self) self->transform().SetLocalScale({1, 1, 1});
  });
  const Gameplay::IEnemyAvatars* avatars = Gameplay::NoticeHooks::avatars;
  const std::optional<std::string> avatar = avatars ? avatars->Avatar(id) : std::nullopt;
  if (avatar) {
    // A template whose renderer names no picture shows the kind's portrait.
    if (enemyIcon) enemyIcon->SetSpritePath(avatar->empty() ? PathUtils::GuideEnemyIcon(id) : *avatar);
    // Activated before the timer starts, since an inactive slot loses its auto-hide. A timer left
    // from an earlier notice is stopped first, or it would cut this one short.
    gameObject().SetActive(true);
    if (autoHide_) StopCoroutine(autoHide_);
    autoHide_ = StartCoroutine(AutoHide());
  } else {
    // With no avatar the slot hides at once, still inside SetData. The callback then drops this
    // entry and tries the next one, so a single call may run through several waiting kinds.
    Hide(false);
  }
}

engine::Routine NewEnemyItemUI::AutoHide() {
  co_await engine::WaitSeconds(kAutoHideSeconds);
  // Cleared before Hide, whose callback may refill this slot: SetData would otherwise stop the
  // very routine that is still running here.
  autoHide_ = 0;
  Hide(false);
}

void NewEnemyItemUI::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  // While the popup is already open or stacked the tap is ignored, and the notice stays with its
  // timer running.
  if (Gameplay::BattleScreens::Get().IsSceneInAnyStack(NewEnemyScene::kName)) return;
  if (autoHide_) StopCoroutine(autoHide_);
  autoHide_ = 0;
  Hide(true);
}

void NewEnemyItemUI::Hide(bool isShowPopup) {
  // Deactivating ends the auto-hide too.
  gameObject().SetActive(false);
  autoHide_ = 0;
  StopPulse();
  // The callback may hand this slot the next enemy at once: call a copy.
  const auto hide = onHide;
  const int id = enemyId;
  if (hide) hide(isShowPopup, id);
}

void NewEnemyItemUI::StopPulse() {
  pulse_.Kill();
  transform().SetLocalScale({1, 1, 1});
}

void NewEnemyItemUI::OnDestroy() { pulse_.Kill(); }

// ---- the controller ----

void NewEnemyController::Awake() {
  EventManager::StartGame.Remove(this, &NewEnemyController::HandleStartGame);
  EventManager::StartGame.Add(this, &NewEnemyController::HandleStartGame);
  // Run once directly, so the table and slots are ready even if no StartGame event follows.
  HandleStartGame();
}

void NewEnemyController::OnDestroy() {
  Listen(false);
  EventManager::StartGame.Remove(this, &NewEnemyController::HandleStartGame);
}

void NewEnemyController::Listen(bool on) {
  // Removed first: never subscribed twice. The battle's end drops the
  // listener of every battle-scoped event, so each start subscribes again.
  EventManager::NewEnemySpawned.Remove(this, &NewEnemyController::HandleNewEnemySpawned);
  if (on) EventManager::NewEnemySpawned.Add(this, &NewEnemyController::HandleNewEnemySpawned);
  listening_ = on;
}

void NewEnemyController::HandleStartGame() {
  listActive.clear();
  listAllEnemy.clear();
  // Slots are switched off directly rather than through Hide, so no callback touches the lists
  // just cleared.
  for (auto& slot : listEnemyUI)
    if (slot) slot->gameObject().SetActive(false);
  enemies.clear();
  const int kinds = Data::BaseData::Instance().configGuide.MaxNumberEnemy;
  // Each table id starts as 0, not met, and the guide entries then overwrite it. If an id appears
  // twice in the guide data, the later entry wins.
  for (int id = 0; id < kinds; ++id) enemies[id] = 0;
  for (const Data::UnitItem& entry : Data::BaseUser::Instance().GuideData().Enemies()) {
    auto it = enemies.find(entry.Id);
    if (it == enemies.end()) {
      Log::Warning("[NewEnemy] guide entry for enemy " + std::to_string(entry.Id) + " outside the table; ignored");
      continue;
    }
    it->second = entry.Unlock;
  }
  // With an empty table any_of gives false, so nothing is listened for.
  const bool anyNew = std::any_of(enemies.begin(), enemies.end(), [](const auto& e) { return e.second == 0; });
  Listen(anyNew);
}

void NewEnemyController::HandleNewEnemySpawned(BaseEnemy* enemy) {
  const Gameplay::IBattleEnemy* view = Gameplay::BattleHooks::Enemy(enemy);
  if (!view) return;
  const int id = view->Id();
  int& known = enemies[id];
  if (known > 0) return;
  // Marked on spawn, not on display: a second enemy of the same kind arriving while the first
  // still waits is not queued again.
  known = 1;
  listAllEnemy.push_back({enemy, id});
  UpdateQueueEnemy();
}

void NewEnemyController::UpdateQueueEnemy() {
  // Starts at most one notice itself. With three active a fourth kind stays in listAllEnemy until
  // a hide brings the active count down to two.
  if (listActive.size() >= kMaxShown || listAllEnemy.empty()) return;
  NewEnemyItemUI* free = nullptr;
  for (auto& slot : listEnemyUI) {
    if (slot && !slot->gameObject().activeSelf()) {
      free = slot.Get();
      break;
    }
  }
  if (!free) {
    Log::Error("New enemy null");
    return;
  }
  const Entry next = listAllEnemy.front();
  listAllEnemy.erase(listAllEnemy.begin());
  // Listed as active before SetData, which can hide the slot at once. HandleOnHide must find the
  // entry to remove it, or it would hold a place for good.
  listActive.push_back(next);
  engine::Handle<NewEnemyController> self(this);
  free->SetData(next.id, [self](bool isShowPopup, int enemyId) {
    if (self) self->HandleOnHide(isShowPopup, enemyId);
  });
}

void NewEnemyController::HandleOnHide(bool isShowPopup, int enemyId) {
  if (isShowPopup) {
    engine::Time& time = engine().time();
    // Speed to restore on closing, never below 1: a battle at 2 resumes at 2, while one at 0 or
    // 0.5 resumes at 1.
    const float resume = std::max(time.timeScale(), 1.0f);
    engine::Engine* e = &engine();
    Gameplay::BattleScreens::Get().PopUpWithCallbacks(
        NewEnemyScene::kName, enemyId, [e] { e->time().SetTimeScale(0); },
        [e, resume] { e->time().SetTimeScale(resume); });
  }
  const auto same = [enemyId](const Entry& entry) { return entry.id == enemyId; };
  std::erase_if(listActive, same);
  std::erase_if(listAllEnemy, same);
  UpdateQueueEnemy();
}

NewEnemyController& NewEnemyController::Build(engine::Engine& e, engine::GameObject& hud) {
  engine::GameObject& holder = Gameplay::PopupWidgets::Place(e, "NewEnemyController", hud, {0, 0}, {0, 0});
  auto& controller = holder.AddComponent<NewEnemyController>();
  for (size_t i = 0; i < kMaxShown; ++i) {
    // Slots sit at y 530, 440 and 350. The step of 90 leaves a gap of 10 between frames 80 high.
    const float y = 530 - 90.0f * static_cast<float>(i);
    // A column by the right edge, kept together on any screen shape.
    engine::GameObject& slot = Gameplay::PopupWidgets::Anchored(e, "NewEnemyItem_" + std::to_string(i), hud,
                                                                {1225, y}, {80, 80}, {1, 0.5f});
    auto& frame = slot.AddComponent<engine::Image>();
    frame.SetSpritePath("UI/Battle/panel");
    frame.SetType(engine::ImageType::Sliced);
    auto& icon = Gameplay::PopupWidgets::Part(e, "Icon", slot, {0, 0}, {62, 62}).AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    // The picture lies over the button, so it must let taps through.
    icon.SetRaycastTarget(false);
    // The button first: the base binds its click when it wakes.
    auto& button = slot.AddComponent<engine::Button>();
    auto& item = slot.AddComponent<NewEnemyItemUI>();
    item.btn = &button;
    item.enemyIcon = &icon;
    slot.SetActive(false);
    controller.listEnemyUI.emplace_back(&item);
  }
  return controller;
}

}  // namespace NewEnemy
