/*
 * Turns wave events into two cut scenes around one boss while the battle's victory is held. The
 * last wave's start arms two timers: the short one lets Update poll for a clear field, the long
 * one forces the scene, and both lead to StartAppear, whose flag lets a single BossAppear routine
 * run. That routine spawns the boss and subscribes to the kill and gate events. A kill starts
 * BossVanish, while a walk through the gate ends the script's part at once. Both routines wait in
 * real time because they stop game time, and they read their handles again after waiting.
 */
#include "game/worldmap/scripts/MapEvent9.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/VisualEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace MapScripts {

namespace {

using Gameplay::CameraController;
using CameraState = CameraController::CAMERA_STATE;

// The view the cut scenes return to. CloseView keeps the same depth of -10, so the camera slides
// within one plane.
constexpr engine::Vec3 kHome{0, 0, -10};

void SetCamera(CameraState state) {
  if (CameraController* camera = CameraController::Instance) camera->cameraState = state;
}

// The HUD's touch: off while a cut scene plays.
void HudTouch(bool on) {
  auto* screen = Gameplay::GamePlayScene::Instance;
  if (!screen || !screen->managerUI) return;
  // The raycaster sits on a parent of the HUD, so switching it off silences every widget under
  // that canvas at once.
  if (auto* raycaster = screen->managerUI->gameObject().GetComponentInParent<engine::GraphicRaycaster>())
    raycaster->SetEnabled(on);
}

void CloseHudPanel() {
  if (Gameplay::UIManager* hud = Gameplay::UIManager::Instance) hud->CloseCurrentUI(false);
}

// The camera moved to `to` and zoomed to `size` in real time, linearly.
void CameraTo(engine::Engine& e, engine::Vec3 to, float size, float seconds) {
  CameraController* camera = CameraController::Instance;
  if (!camera) return;
  auto& tweens = e.Service<engine::TweenManager>();
  // A move still running on this object would pull against the new one, so it is ended first. The
  // zoom below is registered on the same object for that reason.
  tweens.Kill(&camera->gameObject());
  tweens.Move(camera->gameObject(), to, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
  if (engine::Camera* lens = camera->myCamera.Get()) {
    // The tween can outlive the lens, so both lambdas go through a handle: with the lens gone the
    // getter answers 0 and the setter does nothing.
    engine::Handle<engine::Camera> handle(lens);
    tweens
        .To<float>(
            &camera->gameObject(), [handle] { return handle ? handle->orthographicSize() : 0.0f; },
            [handle](float v) {
              if (handle) handle->SetOrthographicSize(v);
            },
            size, seconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
  }
}

// Where the camera looks at `p` from close by, kept inside the map.
engine::Vec3 CloseView(engine::Vec3 p) {
  CameraController* camera = CameraController::Instance;
  if (!camera) return kHome;
  const std::vector<float> b = camera->GetBound(MapEvent9::kCloseSize);  // left, right, top, bottom
  // With bounds -3 to 3 a target at x 5 gives 3. When the view is wider than the map the bounds
  // cross, say 1 and -1, and clamp must not be called with its low end above its high end, so the
  // middle, 0, is taken. The y line does the same with bottom as the low end.
  const float x = b[0] <= b[1] ? std::clamp(p.x, b[0], b[1]) : (b[0] + b[1]) / 2;
  const float y = b[3] <= b[2] ? std::clamp(p.y, b[3], b[2]) : (b[2] + b[3]) / 2;
  return {x, y, -10};
}

// On unscaled time an animator keeps playing while the time scale is 0. Whoever switches it on
// must switch it back, or the unit goes on ignoring later pauses.
void UnscaledAnimator(engine::Animator* anim, bool unscaled) {
  if (anim)
    anim->SetUpdateMode(unscaled ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal);
}

}  // namespace

// Both cut scenes run under this tag, so OnDestroy can end whichever is running without touching
// another object's routines.
std::string MapEvent9::Tag() const { return std::to_string(GetInstanceID()); }

void MapEvent9::Init() {
  // Removing first keeps a repeated Init from subscribing twice; holding_ does the same for the
  // victory hold below.
  EventManager::NewWaveStarted.Remove(this, &MapEvent9::EventManager_NewWaveStarted);
  EventManager::NewWaveStarted.Add(this, &MapEvent9::EventManager_NewWaveStarted);
  if (auto* controller = Gameplay::GameController::Instance; controller && !holding_) {
    controller->HoldVictory();
    holding_ = true;
  }
  // The boss is in no wave, so the set-up did not read its numbers: ready it now, not mid cut scene.
  if (Gameplay::IEnemyPool* pool = Gameplay::BattleHooks::enemyPool) pool->PreLoadEnemy(kBossEnemy);
}

void MapEvent9::Unsubscribe() {
  EventManager::NewWaveStarted.Remove(this, &MapEvent9::EventManager_NewWaveStarted);
  EventManager::UnitKillAnEnemy.Remove(this, &MapEvent9::EventManager_UnitKillAnEnemy);
  EventManager::EnemyPassGate.Remove(this, &MapEvent9::EventManager_EnemyPassGate);
}

void MapEvent9::OnDestroy() {
  Unsubscribe();
  if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(this);
  // A killed routine never reaches its own EndCutScene, which is why the time scale is put back by
  // hand below.
  engine().routines().KillRoutines(Tag());
  // Gone mid cut scene: time must not stay stopped.
  if (cutScene_) engine().time().SetTimeScale(1);
}

void MapEvent9::Release() {
  // The flag makes a second call do nothing, so one hold is matched by at most one release
  // whichever way the boss's part ends.
  if (!holding_) return;
  holding_ = false;
  if (auto* controller = Gameplay::GameController::Instance) controller->ReleaseVictory();
}

void MapEvent9::EventManager_NewWaveStarted(int wave) {
  if (wave == 0)
    if (Environments::BossNotaria* figure = boss.Get()) figure->Init();
  // Waves count from 0: with a TotalWave of 10 the last one arrives as 9. In a battle of a single
  // wave the same call readies the figure and arms the timers.
  if (wave + 1 != Gameplay::GameData::Instance().TotalWave) return;
  if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) {
    scheduler->Invoke(this, &MapEvent9::LastWave, kArmAfter);
    scheduler->Invoke(this, &MapEvent9::ForceAppear, kForceAfter);
  }
  EventManager::NewWaveStarted.Remove(this, &MapEvent9::EventManager_NewWaveStarted);
}

void MapEvent9::Update() {
  if (!isLastWave) return;
  // The field is clear once the last wave has sent everything and nobody is left.
  const auto* controller = Gameplay::GameController::Instance;
  // An empty field alone is not enough, since it can also occur between two spawns of the wave;
  // lastEnemy has to be set as well.
  if (!controller || !controller->lastEnemy || controller->activeEnemy > 0) return;
  Environments::BossNotaria* figure = boss.Get();
  if (figure) {
    // A figure in the middle of a cast or a speech finishes it first.
    engine::Animator* anim = figure->myAnim.Get();
    // With no figure or no animator there is nothing to wait for and the scene starts at once.
    // ForceAppear skips this check, so a figure that stays busy cannot delay the boss past the
    // limit.
    if (anim && !anim->GetCurrentAnimatorStateInfo(0).IsTag("idle")) return;
  }
  isLastWave = false;
  StartAppear();
}

void MapEvent9::ForceAppear() {
  // Ends the polling in Update, which would otherwise go on asking for a clear field after the
  // scene has been forced.
  isLastWave = false;
  StartAppear();
}

void MapEvent9::StartAppear() {
  if (appeared) return;
  appeared = true;
  // The figure's cast cycle and speech end here, and the forced call is no longer needed.
  if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) {
    if (Environments::BossNotaria* figure = boss.Get()) scheduler->CancelInvoke(figure);
    scheduler->CancelInvoke(this, &MapEvent9::ForceAppear);
  }
  // Set before the routine's first wait, so that OnDestroy restores the time scale wherever the
  // routine is cut off.
  cutScene_ = true;
  engine().routines().Run(BossAppear(), Tag());
}

// Time is not stopped here because the callers differ: BossAppear stops it directly afterwards,
// BossVanish two seconds later.
void MapEvent9::BeginCutScene() {
  CloseHudPanel();
  SetCamera(CameraState::LOCK);
  HudTouch(false);
}

void MapEvent9::EndCutScene() {
  if (CameraController* camera = CameraController::Instance) camera->SetToDefaultPosition();
  HudTouch(true);
  SetCamera(CameraState::FREE);
  engine().time().SetTimeScale(1);
  cutScene_ = false;
}

DialogEffect* MapEvent9::Bubble(engine::Vec3 at, const std::string& text, int position) {
  BaseEffect* effect = EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(kDialogEffect) : nullptr;
  // The cast gives null both for a missing effect and for one of another class. In the second case
  // the effect is handed back before returning, and callers have to cope with a null bubble.
  auto* bubble = dynamic_cast<DialogEffect*>(effect);
  if (!bubble) {
    Log::Error("[MapEvent9] effect " + std::to_string(kDialogEffect) + " is no speech bubble");
    if (effect) effect->PushEffect();
    return nullptr;
  }
  bubble->SetPosition(at);
  bubble->liveTime = 0;  // it stays until the scene takes it back
  bubble->Init(text, textColor, textColor, static_cast<DialogEffect::DIALOG_POSITION>(position));
  return bubble;
}

// With a figure the scene lasts 8 real seconds: 3 of delay, 2 of speech, 1 for the jump, 1 with
// the boss standing and 1 for the camera's return. Without a figure the speech and jump drop out,
// leaving 5, and the camera looks at the landing point instead.
engine::Routine MapEvent9::BossAppear() {
  co_await engine::WaitRealSeconds(3);
  BeginCutScene();
  Environments::BossNotaria* figure = boss.Get();
  const engine::Vec3 figureAt = figure ? figure->transform().position() : landPoint;
  CameraTo(engine(), CloseView(figureAt), kCloseSize, 1);
  engine().time().SetTimeScale(0);
  engine::Handle<DialogEffect> bubble;
  if (figure) {
    UnscaledAnimator(figure->myAnim.Get(), true);
    bubble = engine::Handle<DialogEffect>(
        Bubble(figureAt, LocalizeUtils::GetText("boss/landing"), static_cast<int>(DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT)));
    co_await engine::WaitRealSeconds(2);
    if (DialogEffect* b = bubble.Get()) b->PushEffect();
    // The pointer from before the wait may be stale, so the handle is read again here and once
    // more before the figure is destroyed.
    if ((figure = boss.Get())) figure->StartJumpDown();
    co_await engine::WaitRealSeconds(1);
    if ((figure = boss.Get())) engine().Destroy(figure->gameObject());
  }
  // The boss: a new enemy the battle counts like any other.
  Gameplay::IEnemyPool* pool = Gameplay::BattleHooks::enemyPool;
  BaseEnemy* spawned = pool ? pool->GetEnemy(kBossEnemy, Gameplay::EnemySpawnInfo(0, 0, kBossEnemy, kGate)) : nullptr;
  Map::MapController* map = Map::MapController::Instance;
  // Without a boss no kill or gate event could ever release the victory, so it is released here,
  // after time and touch are restored.
  if (!spawned || !map) {
    Log::Error("[MapEvent9] no boss enemy " + std::to_string(kBossEnemy) + " to send; the battle goes on without it");
    EndCutScene();
    Release();
    co_return;
  }
  // The handle must be set before subscribing: both events also report other enemies, and the
  // handlers pick out the boss by comparing with it.
  enemy = LifeHandle<BaseEnemy>(spawned);
  EventManager::UnitKillAnEnemy.Add(this, &MapEvent9::EventManager_UnitKillAnEnemy);
  EventManager::EnemyPassGate.Add(this, &MapEvent9::EventManager_EnemyPassGate);
  const Map::WayPoint& lane = map->GetWayPoint(kGate, 0);
  spawned->SetGate(kGate);
  spawned->Init(lane);
  EventManager::OnNewEnemySpawned(spawned);
  // It stands where it landed, facing the road, until the camera is back.
  spawned->AIState = BaseEnemy::AI_STATE::NONE;
  spawned->transform().SetPosition(landPoint);
  UnscaledAnimator(spawned->myAnim.Get(), true);
  co_await engine::WaitRealSeconds(1);
  CameraTo(engine(), kHome, kWideSize, 1);
  co_await engine::WaitRealSeconds(1);
  EndCutScene();
  BaseEnemy* walker = enemy.Get();
  // A boss that died in the meantime belongs to BossVanish; setting it to MOVE below would send a
  // dead enemy down the road.
  if (!walker || walker->isDead) co_return;
  UnscaledAnimator(walker->myAnim.Get(), false);
  // Onto the road at its third point, walking toward the fourth.
  const int from = std::min(2, static_cast<int>(lane.points.size()) - 2);
  if (from >= 0) {
    walker->currentPoint = from;
    walker->nextPoint = from + 1;
    const engine::Vec3 a = lane.points[static_cast<size_t>(from)], b = lane.points[static_cast<size_t>(from + 1)];
    walker->transform().SetPosition(a);
    const engine::Vec3 d{b.x - a.x, b.y - a.y, 0};
    // The direction is scaled to length 1: from (0, 0) to (3, 4) the length is 5 and the direction
    // (0.6, 0.8). Two points in the same place give 0, and the division is skipped.
    const float n = std::hypot(d.x, d.y);
    if (n > 0) walker->SetDirection({d.x / n, d.y / n, 0});
  }
  walker->AIState = BaseEnemy::AI_STATE::MOVE;
}

void MapEvent9::EventManager_UnitKillAnEnemy(BaseEnemy* killed, BaseUnit*) {
  if (!killed || killed != enemy.Get()) return;
  // The battle has counted and paid this death; the farewell holds the victory until it ends.
  EventManager::UnitKillAnEnemy.Remove(this, &MapEvent9::EventManager_UnitKillAnEnemy);
  // The gate handler goes too, as it would release the victory in the middle of the farewell.
  EventManager::EnemyPassGate.Remove(this, &MapEvent9::EventManager_EnemyPassGate);
  cutScene_ = true;
  engine().routines().Run(BossVanish(enemy), Tag());
}

void MapEvent9::EventManager_EnemyPassGate(BaseEnemy* passed) {
  if (!passed || passed != enemy.Get()) return;
  // Unsubscribing first means that no later report about this enemy can start the farewell once
  // the victory has been let go.
  Unsubscribe();
  Release();
}

// Lasts 10.5 real seconds: 2 for the camera, three lines of 2 each, 1.5 for the fade and 1 for the
// way back. The target is taken by value, so the routine has its own handle across the waits.
engine::Routine MapEvent9::BossVanish(LifeHandle<BaseEnemy> target) {
  BeginCutScene();
  BaseEnemy* t = target.Get();
  const engine::Vec3 at = t ? t->transform().position() : landPoint;
  // The bubble hangs at the enemy's effect point, an offset from its position, while the camera
  // aims at the position itself.
  const engine::Vec3 head = t ? engine::Vec3{at.x + t->effectPoint.x, at.y + t->effectPoint.y, at.z} : at;
  CameraTo(engine(), CloseView(at), kCloseSize, 1);
  if (t) UnscaledAnimator(t->myAnim.Get(), true);
  co_await engine::WaitRealSeconds(2);
  engine().time().SetTimeScale(0);
  const int upLeft = static_cast<int>(DialogEffect::DIALOG_POSITION::UP_LEFT);
  engine::Handle<DialogEffect> bubble(Bubble(head, LocalizeUtils::GetText("boss/fallen_0"), upLeft));
  co_await engine::WaitRealSeconds(2);
  for (const char* key : {"boss/fallen_1", "boss/fallen_2"}) {
    // The same bubble is given the next line, so a single PushEffect at the end takes it away.
    if (DialogEffect* b = bubble.Get()) b->Init(LocalizeUtils::GetText(key), textColor, textColor, DialogEffect::DIALOG_POSITION::UP_LEFT);
    co_await engine::WaitRealSeconds(2);
  }
  if (DialogEffect* b = bubble.Get()) b->PushEffect();
  // The body fades away, then goes back to the pool with its colour restored.
  if ((t = target.Get())) {
    engine::SpriteRenderer* picture = t->myRenderer.Get();
    const engine::Color was = picture ? picture->color() : engine::Color::White();
    for (int step = 1; step <= 15; ++step) {
      // Alpha falls from the body's own value: at step 5 of 15 two thirds are left, at step 15
      // none. The target is checked at each step because picture is a plain pointer into it.
      if (picture && (t = target.Get())) picture->SetColor({was.r, was.g, was.b, was.a * (1 - step / 15.0f)});
      co_await engine::WaitRealSeconds(0.1);
    }
    if ((t = target.Get())) {
      // The enemy object may be used again, so it must not leave here with an animator that
      // ignores stopped time.
      UnscaledAnimator(t->myAnim.Get(), false);
      t->PushEnemy();
      if (engine::SpriteRenderer* p = t->myRenderer.Get()) p->SetColor(was);
    }
  } else {
    // As long as the 15 steps of 0.1 s, so the scene keeps its length when the body is already
    // gone.
    co_await engine::WaitRealSeconds(1.5);
  }
  CameraTo(engine(), kHome, kWideSize, 0.5f);
  co_await engine::WaitRealSeconds(1);
  EndCutScene();
  // Comes last, so the player has camera, touch and running time back before the victory can be
  // declared.
  Release();
}

}  // namespace MapScripts
