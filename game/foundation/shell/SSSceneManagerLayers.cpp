// The layering, shields, loading overlay and cameras of the screen manager.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/shell/LoadingScene.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/ShellHooks.h"

namespace {

constexpr float kShieldTopFadeOut = 0.2f;

// No overlay waits longer: a time-out read from settings may be anything, and
// one that never ends (infinity, not a number) would block the screen for good.
constexpr float kLongestLoadingTimeOut = 120;

// The raycaster on the root and the picture stretched below it together catch touches. The picture
// starts fully transparent, so a shield switched on without a fade darkens nothing.
void BuildShield(engine::Engine&, engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::GraphicRaycaster>();
  engine::GameObject& picture = root.engine().CreateObject("Image", &root);
  picture.AddComponent<engine::RectTransform>().StretchToParent();
  picture.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
}

void BuildCamera(engine::Engine&, engine::GameObject& root) { root.AddComponent<engine::Camera>(); }

}  // namespace

void SSSceneManager::RegisterShellAssets(engine::Engine& engine) {
  if (!engine.scenes().IsRegistered("SSEmpty")) {
    engine.scenes().Register("SSEmpty", [](engine::Engine& e, engine::Scene&) {
      e.CreateObject("SSEmpty").AddComponent<SSRootAutoDestroy>();
    });
  }
  LoadingScene::RegisterScene(engine);
  engine::TemplateLibrary& templates = engine.templates();
  if (!templates.Exists("uGUIShield")) templates.Register("uGUIShield", BuildShield);
  if (!templates.Exists("SolidCamera")) templates.Register("SolidCamera", BuildCamera);
  if (!templates.Exists("EffectCamera")) templates.Register("EffectCamera", BuildCamera);
}

engine::GameObject& SSSceneManager::CreateCamera(const char* templatePath) {
  engine::Engine& e = engine();
  // Load may find no template. A bare object then takes its place, and a missing Camera component
  // is added below, so the caller gets a camera object in either case.
  engine::GameObject* prefab = e.templates().Load(templatePath);
  engine::GameObject& camera =
      prefab ? e.Instantiate(*prefab, &gameObject(), false) : e.CreateObject(templatePath, &gameObject());
  if (!camera.GetComponent<engine::Camera>()) camera.AddComponent<engine::Camera>();
  camera.SetName(templatePath);
  camera.transform().SetLocalPosition({0, 0, 0});
  return camera;
}

// ---- layering ----

int SSSceneManager::LayerBase(float layer) { return static_cast<int>(std::nearbyint(10.0f * layer)); }

// Renumbers the cameras listed by the root's SSRoot in their existing depth order, starting just
// above the layer's base. A root without an SSRoot is left as it is.
void SSSceneManager::SetCameras(engine::GameObject* root, float layer) {
  SSRoot* ssRoot = root ? root->GetComponent<SSRoot>() : nullptr;
  if (!ssRoot) return;
  std::vector<engine::Camera*> cameras;
  for (const auto& handle : ssRoot->cameras()) cameras.push_back(handle.Get());
  // Missing cameras sort last: numbering stops there.
  std::stable_sort(cameras.begin(), cameras.end(), [](engine::Camera* a, engine::Camera* b) {
    if (!a || !b) return a && !b;
    return a->depth() < b->depth();
  });
  // Layer 0.8 gives base 8, so two cameras get depths 9 and 10; at layer 0 they get 1 and 2.
  const int base = LayerBase(layer);
  int k = 0;
  for (engine::Camera* camera : cameras) {
    if (!camera) return;
    ++k;
    if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
    // Above layer 0 a camera clears depth only, which keeps the picture of the layers below it
    // visible. A screen at exactly layer 0 uses the flags recorded in its SSRoot, so a scene that
    // was stacked higher before gets its own background clearing back.
    engine::CameraClearFlags flags = engine::CameraClearFlags::Depth;
    if (layer == 0) {
      auto stored = ssRoot->AllCameraClearFlags.find(camera->GetInstanceID());
      flags = stored != ssRoot->AllCameraClearFlags.end() ? stored->second : camera->clearFlags();
    }
    camera->SetClearFlags(flags);
    camera->SetDepth(static_cast<float>(k + base));
  }
}

void SSSceneManager::SetCanvases(engine::GameObject* root, float layer) {
  if (!root) return;
  std::vector<engine::Canvas*> canvases;
  root->GetComponentsInChildren<engine::Canvas>(canvases, true);
  if (canvases.empty()) return;
  // Only the relative order inside the scene survives: orders 5, 2, 5 at layer 0 become 2, 1, 3.
  // Equal orders keep the sequence in which they were found, so moving the scene to another layer
  // later does not shuffle its canvases.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](engine::Canvas* a, engine::Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  // Only the lowest canvas is given the solid camera, and only when it has no camera of its own.
  if (!canvases.front()->worldCamera() && run_.m_SolidCamera) canvases.front()->SetWorldCamera(run_.m_SolidCamera.Get());
  // The first popup, layer 1, has base 10: its canvases start at 11, just above shield 0 at order
  // 10. Nine canvases reach 19; a tenth would get 20, the order of shield 1.
  const int base = LayerBase(layer);
  int k = 0;
  for (engine::Canvas* canvas : canvases) {
    canvas->SetSortingOrder(++k + base);
    // Each canvas ends up enabled, including one that was disabled before the call.
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
  }
}

// The depth is ignored: layers are told apart by camera depth and canvas order, so each root sits
// at the local origin.
void SSSceneManager::SetPosition(engine::GameObject* root, int /*depth*/) {
  if (root) root->transform().SetLocalPosition({0, 0, 0});
}

// ---- shields ----

engine::GameObject& SSSceneManager::CreateShield(int index) {
  engine::Engine& e = engine();
  engine::GameObject* prefab = e.templates().Load("uGUIShield");
  engine::GameObject* parent = run_.m_Shields ? run_.m_Shields.Get() : &gameObject();
  engine::GameObject* shield = nullptr;
  if (prefab) {
    shield = &e.Instantiate(*prefab, parent, true);
  } else {
    shield = &e.CreateObject("uGUIShield", parent);
    BuildShield(e, *shield);
  }
  // Name and order both follow from the index: index 0 gives "Shield0" at order 10, index 7 gives
  // "Shield7" at order 80.
  shield->SetName("Shield" + std::to_string(index));
  if (auto* canvas = shield->GetComponentInChildren<engine::Canvas>(true))
    canvas->SetSortingOrder(DEPTH_DISTANCE * (index + 1));
  return *shield;
}

engine::GameObject* SSSceneManager::GetShield(int index) const {
  // Null for an index outside the list and also for a shield whose object has been destroyed, so
  // callers need one test for both.
  if (index < 0 || index >= static_cast<int>(run_.m_ListShield.size())) return nullptr;
  return run_.m_ListShield[static_cast<size_t>(index)].Get();
}

bool SSSceneManager::IsShieldActive(int index) const {
  engine::GameObject* shield = GetShield(index);
  return shield && shield->activeInHierarchy();
}

void SSSceneManager::ShieldOn(int index, bool isColor, bool isTargetRaycast) {
  ShieldOn(index, isColor ? m_DefaultShieldColor : m_DefaultShieldColor0, isTargetRaycast);
}

void SSSceneManager::ShieldOn(int index, engine::Color color, bool isTargetRaycast) {
  if (index < 0) return;
  // Levels below this one get their (inactive) shield first, so shield n is always at index n.
  while (static_cast<int>(run_.m_ListShield.size()) < index) {
    // With an empty list and index 2, this makes shields 0 and 1 switched off, and the code below
    // then appends shield 2.
    engine::GameObject& gap = CreateShield(static_cast<int>(run_.m_ListShield.size()));
    gap.SetActive(false);
    run_.m_ListShield.emplace_back(&gap);
  }
  engine::GameObject* shield = GetShield(index);
  if (shield) {
    shield->SetActive(true);
  } else {
    // Reached when the index is one past the end or when the listed shield was destroyed. A
    // destroyed one is replaced in its own slot, so the indexes of the others do not shift.
    shield = &CreateShield(index);
    if (index < static_cast<int>(run_.m_ListShield.size()))
      run_.m_ListShield[static_cast<size_t>(index)] = shield;
    else
      run_.m_ListShield.emplace_back(shield);
  }
  SetShieldColor(*shield, color, isTargetRaycast);
  if (color != m_DefaultShieldColor0) SetShieldAnimation(*shield, true, SHIELD_FADE_TIME);
}

void SSSceneManager::ShieldOff() {
  // The stack size serves as the index, so the popup's name must leave the stack before this call.
  // Closing the second popup takes the size from 2 to 1 and switches off shield 1.
  if (engine::GameObject* shield = GetShield(static_cast<int>(run_.m_StackPopUp.size()))) shield->SetActive(false);
}

engine::Image* SSSceneManager::ShieldPicture(engine::GameObject& shield) {
  // The picture is searched for once per shield and kept by instance id. The handle becomes empty
  // when the picture is destroyed, and the next call searches again.
  auto& cached = run_.ShieldImage[shield.GetInstanceID()];
  if (!cached) cached = shield.GetComponentInChildren<engine::Image>(true);
  return cached.Get();
}

void SSSceneManager::SetShieldColor(engine::GameObject& shield, engine::Color /*color*/, bool isTargetRaycast) {
  // Only the touch catching: a shield's colour changes through its fades.
  if (engine::Image* picture = ShieldPicture(shield)) picture->SetRaycastTarget(isTargetRaycast);
}

void SSSceneManager::SetShieldAnimation(engine::GameObject& shield, bool isFadeIn, float seconds,
                                        std::function<void()> callback) {
  engine::Image* picture = ShieldPicture(shield);
  // Without a picture no fade plays and the callback does not run.
  if (!picture) return;
  auto& tweens = engine().Service<engine::TweenManager>();
  // A fade still running on this picture has to end first, or two tweens would write its colour in
  // turn. A fade in then restarts from transparent, while a fade out continues from the current
  // colour.
  tweens.Kill(*picture);
  if (isFadeIn) picture->SetColor(m_DefaultShieldColor0);
  engine::Tween tween =
      engine::TweenColor(tweens, *picture, isFadeIn ? m_DefaultShieldColor : m_DefaultShieldColor0, seconds);
  if (callback) tween.OnComplete(std::move(callback));
}

void SSSceneManager::ShieldTopOn(float alpha) {
  if (run_.m_ShieldTop)
    run_.m_ShieldTop->SetActive(true);
  else
    run_.m_ShieldTop = &CreateShield(SHIELD_TOP_INDEX - 1);
  SetShieldColor(*run_.m_ShieldTop, m_DefaultShieldColor, true);
  // Alpha acts only as a switch here: 0.3 and 1 start the same fade to the default shield colour.
  if (alpha > 0 && m_DefaultShieldColor != m_DefaultShieldColor0)
    SetShieldAnimation(*run_.m_ShieldTop, true, SHIELD_FADE_TIME);
}

void SSSceneManager::ShieldTopOff() {
  if (!run_.m_ShieldTop) return;
  run_.m_ShieldTop->SetActive(false);
  engine::Handle<engine::GameObject> shield = run_.m_ShieldTop;
  SetShieldAnimation(*run_.m_ShieldTop, false, kShieldTopFadeOut, [shield] {
    if (shield) shield->SetActive(false);
  });
}

void SSSceneManager::ShowEmptyShield() {
  if (run_.m_ShieldEmpty)
    run_.m_ShieldEmpty->SetActive(true);
  else
    run_.m_ShieldEmpty = &CreateShield(SHIELD_TOP_INDEX - 2);
  SetShieldColor(*run_.m_ShieldEmpty, m_DefaultShieldColor0, true);
  // Overlapping transitions share this one shield, so each show needs its own hide: after two
  // shows the first hide leaves it up and the second switches it off.
  ++run_.m_ShieldEmptyCount;
}

void SSSceneManager::HideEmptyShield() {
  if (!run_.m_ShieldEmpty) return;
  // Never below 0: an extra hide must not keep the next transition's shield up.
  run_.m_ShieldEmptyCount = std::max(0, run_.m_ShieldEmptyCount - 1);
  if (run_.m_ShieldEmptyCount == 0) run_.m_ShieldEmpty->SetActive(false);
}

// ---- loading overlay ----

void SSSceneManager::CreateLoadingTop(engine::GameObject& root) {
  run_.m_LoadingTop = &root;
  root.SetName(root.name() + "Top");
  root.transform().SetLocalPosition({0, 0, 0});
  // Layer 9 has base 90, so the overlay's canvases start at 91, just above the top shield at 90.
  SetCameras(&root, SHIELD_TOP_INDEX);
  SetCanvases(&root, SHIELD_TOP_INDEX);
  // Under the manager's object the overlay outlives scene loads.
  root.transform().SetParent(&transform(), false);
  root.SetActive(false);
  // The search must include inactive objects, because the root has just been switched off.
  run_.m_LoadingScene = root.GetComponentInChildren<LoadingScene>(true);
}

void SSSceneManager::ShowLoading(float alpha, float timeOut, bool isShowLoading, std::function<void()> callback) {
  canKeyBack = false;
  // Before the overlay scene has been set up only the back key changes; no use is counted and the
  // callback is dropped.
  if (!run_.m_LoadingTop) return;
  ShieldTopOn(alpha);
  if (run_.m_LoadingScene) run_.m_LoadingScene->SetShowImage(isShowLoading);
  run_.m_LoadingTop->SetActive(true);
  ++run_.m_LoadingCount;
  // NaN needs its own test because every comparison with it is false. A time-out of 300 or
  // infinity becomes 120; zero or less starts no timer.
  if (std::isnan(timeOut) || timeOut > kLongestLoadingTimeOut) timeOut = kLongestLoadingTimeOut;
  if (timeOut > 0) {
    // There is one timer for all uses: a new time-out replaces the running one, whose callback
    // then never runs.
    if (run_.loadingRoutine) StopCoroutine(run_.loadingRoutine);
    run_.loadingRoutine = StartCoroutine(IELoadingTimeOut(CallbackData{timeOut, std::move(callback)}));
  }
}

// Real time: a paused battle (time scale 0) must not keep the overlay up for ever.
engine::Routine SSSceneManager::IELoadingTimeOut(CallbackData data) {
  co_await engine::WaitRealSeconds(data.TimeOut);
  // Cleared before HideLoading, which would otherwise stop the very routine that is calling it.
  run_.loadingRoutine = 0;
  HideLoading(false);
  // The callback comes last, when the count and the routine id are settled, so it may call
  // ShowLoading again.
  if (data.Callback) Guard("Loading time-out callback", "LoadingScene", data.Callback);
}

void SSSceneManager::HideLoading(bool isForce) {
  canKeyBack = true;
  // A hide without a matching show stops here, so the count cannot drop below 0 and swallow a
  // later show.
  if (!run_.m_LoadingTop || !run_.m_LoadingTop->activeSelf()) return;
  --run_.m_LoadingCount;
  if (run_.m_LoadingCount <= 0 || isForce) {
    run_.m_LoadingCount = 0;
    ShieldTopOff();
    run_.m_LoadingTop->SetActive(false);
  }
  // This runs even while other uses remain, and the cancelled timer's callback is not called.
  if (run_.loadingRoutine) {
    StopCoroutine(run_.loadingRoutine);
    run_.loadingRoutine = 0;
  }
}

bool SSSceneManager::IsShowLoading() const {
  // The loading bar installed through the hook counts as loading too, even while the overlay
  // itself is off.
  if (ShellHooks::loadingBar && ShellHooks::loadingBar->IsShowLoading()) return true;
  return run_.m_LoadingTop && run_.m_LoadingTop->activeSelf();
}

// ---- cameras ----

engine::Camera* SSSceneManager::GetSolidCamera() const {
  return run_.m_SolidCamera ? run_.m_SolidCamera->GetComponent<engine::Camera>() : nullptr;
}

engine::Camera* SSSceneManager::GetEffectCamera() const {
  return run_.m_EffectCamera ? run_.m_EffectCamera->GetComponent<engine::Camera>() : nullptr;
}

void SSSceneManager::ShowCamera() {
  if (run_.m_SolidCamera) run_.m_SolidCamera->SetActive(true);
}
void SSSceneManager::HideCamera() {
  if (run_.m_SolidCamera) run_.m_SolidCamera->SetActive(false);
}
void SSSceneManager::ShowEffectCamera() {
  if (run_.m_EffectCamera) run_.m_EffectCamera->SetActive(true);
}
void SSSceneManager::HideEffectCamera() {
  if (run_.m_EffectCamera) run_.m_EffectCamera->SetActive(false);
}
void SSSceneManager::SetTagCameraMainTutorial(bool isMain) {
  if (run_.m_SolidCamera) run_.m_SolidCamera->SetTag(isMain ? "MainCamera" : "Untagged");
}

void SSSceneManager::Clear(NoParamCallback callback) {
  SSApplication::LoadLevel("SSEmpty", false, false, [callback = std::move(callback)](engine::GameObject*) {
    if (callback) callback();
  });
}
