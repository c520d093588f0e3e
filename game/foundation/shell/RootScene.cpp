/*
 * Starts the application's long-lived services and runs the root screen stack on top of them. The
 * boot scene builder wires one kept object; RootScene::Awake then fills in the missing services,
 * loads the texts and registers the popups before the base manager starts. Once the first scene
 * loads, RootScene subscribes to the VIP and restore events, which lead to a queued notice and an
 * emptied text cache. Splash, the home shield and the frame counter are separate components that
 * work through hooks, animator messages and the UI system.
 */
#include "game/foundation/shell/RootScene.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LogView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/platform/DeviceUtils.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/text/LanguageType.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/NativeHelper.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/ShellHooks.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/platform/TimeManager.h"

namespace {

constexpr int kEffectSources = 4;
constexpr const char* kHomeShieldController = "home_shield";

// Builds the sound objects under a holder that stays inactive while it is filled. Switching it on
// last means SoundManager and the effect pool become active only when their sources are assigned.
void AddSound(engine::Engine& e, engine::GameObject& root) {
  engine::GameObject& holder = e.CreateObject("Sound", &root);
  holder.SetActive(false);
  auto source = [&](const char* name) { return &e.CreateObject(name, &holder).AddComponent<engine::AudioSource>(); };
  auto& pool = e.CreateObject("Effects", &holder).AddComponent<MultipleAudioSourceController>();
  for (int i = 0; i < kEffectSources; ++i)
    pool.audioSources.emplace_back(source(("Effect" + std::to_string(i)).c_str()));
  auto& sound = holder.AddComponent<SoundManager>();
  sound.multipleAudioSourceController = &pool;
  sound.BGM = source("BGM");
  sound.Environment = source("Environment");
  sound.Voice = source("Voice");
  // The clips are assets; until they exist every UI sound is silent rather than an error.
  sound.UI.resize(SoundManager::kUiSoundCount);
  holder.SetActive(true);
}

}  // namespace

// ---- home shield ----

void ShieldUI::Start() {
  SSSceneManager* stack = SSSceneManager::Instance();
  // Both the manager and its solid camera may be absent; the canvas then keeps the camera setting
  // it has.
  engine::Camera* camera = stack ? stack->GetSolidCamera() : nullptr;
  if (ShieldCanvas && camera) ShieldCanvas->SetWorldCamera(&camera->gameObject());
}

// Only fires the trigger. The picture itself changes when the animator's states send
// "ShieldVisible", which HandleMessage receives.
void ShieldUI::Show() {
  if (ShieldAnimator) ShieldAnimator->SetTrigger("show");
}

void ShieldUI::Hide() {
  if (ShieldAnimator) ShieldAnimator->SetTrigger("hide");
}

void ShieldUI::UpdateSortOrderCanvasHomeScene(int order) {
  // The shield sits one step above the order given: 5 puts its canvas at 6.
  if (ShieldCanvas) ShieldCanvas->SetSortingOrder(order + 1);
}

bool ShieldUI::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kVisible("ShieldVisible");
  // Other messages go on to the base class, so its own handling still works.
  if (id != kVisible) return Component::HandleMessage(id, arg);
  if (picture) picture->SetActive(arg.Int() != 0);
  return true;
}

// ---- root ----

int RootScene::LoadTexts(engine::Engine& engine) {
  engine::Localization& store = engine.Service<LocalizationService>().store;
  const int files = store.LoadFolder(engine.resources().root() / "texts");
  if (LockScene::Instance) store.SetCurrentLanguage(Language::LanguageCode(LockScene::Instance->DefaultLanguage));
  return files;
}

// Tests each service before creating it, so one that is already there is kept and a repeated call
// adds no second copy. Timer is looked for on this object, the others through their global
// instances.
void RootScene::CreateKeptComponents() {
  engine::Engine& e = engine();
  engine::GameObject& root = gameObject();
  if (!LockScene::Instance) root.AddComponent<LockScene>();
  if (!EventDispatcher::Instance) root.AddComponent<EventDispatcher>();
  if (!Invoke::InvokeCallbackUtils::Instance) root.AddComponent<Invoke::InvokeCallbackUtils>();
  if (!root.GetComponent<Timer>()) root.AddComponent<Timer>();
  if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
  if (!NativeHelper::Instance) root.AddComponent<NativeHelper>();
  if (!SoundManager::Instance) AddSound(e, root);
  if (!BlockDoubleClickLoading::Instance()) BlockDoubleClickLoading::Create(e);
  // The test matters here: a new SSEventSystemAutoDestroy destroys the one before it when it
  // wakes.
  if (!SSEventSystemAutoDestroy::instance) root.AddComponent<SSEventSystemAutoDestroy>();
}

// The order counts. LoadTexts reads the LockScene made by CreateKeptComponents, and the base Awake
// comes last because it opens the first screens, which need the texts, the popup scenes and the
// notice hook.
void RootScene::Awake() {
  CreateKeptComponents();
  const int files = LoadTexts(engine());
  Log::Info("[Root] Root scene created; " + std::to_string(files) + " text files loaded");
  RegisterCommonPopupScenes(engine());
  ServiceHooks::noticePopup = this;
  SSSceneManager::Awake();
}

void RootScene::OnDestroy() {
  EventManager::OnNewVipChange.Remove(this, &RootScene::HandleOnNewVipChange);
  EventManager::OnRestoreData.Remove(this, &RootScene::HandleOnRestoreData);
  // Cleared only if it still points here, so a hook that another object has taken over survives.
  if (ServiceHooks::noticePopup == this) ServiceHooks::noticePopup = nullptr;
  SSSceneManager::OnDestroy();
}

void RootScene::OnFirstSceneLoad() {
  SSSceneManager::OnFirstSceneLoad();
  const LockScene* lock = LockScene::Instance;
  // The GetComponent test keeps a repeated first-scene load from adding a second counter.
  if (lock && lock->ShowFPS && !GetComponent<FPS>()) {
    Log::Info("Add FPS counter");
    gameObject().AddComponent<FPS>();
  }
  // Without a LockScene the log viewer and the test log are both off.
  const bool showLog = lock && lock->ShowLog;
  if (LogGo) LogGo->SetEnabled(showLog);
  Log::IsTest = showLog;
  // Removed first, so a second first-scene load does not subscribe twice.
  EventManager::OnNewVipChange.Remove(this, &RootScene::HandleOnNewVipChange);
  EventManager::OnNewVipChange.Add(this, &RootScene::HandleOnNewVipChange);
  EventManager::OnRestoreData.Remove(this, &RootScene::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &RootScene::HandleOnRestoreData);
}

void RootScene::ShowHomeShield(const std::string&) {
  if (ShieldBg) ShieldBg->Show();
}

void RootScene::HideHomeShield(const std::string&) {
  if (ShieldBg) ShieldBg->Hide();
}

void RootScene::Init() {
  Log::Info("Root scene init");
  // Without the services hook there is nothing to reload. With it, the local data is read again
  // before the quests are set up.
  if (!ShellHooks::rootServices) return;
  ShellHooks::rootServices->ReloadLocalData();
  ShellHooks::rootServices->InitQuests();
}

void RootScene::UpdateSortOrderCanvasHomeScene(int order) {
  if (ShieldBg) ShieldBg->UpdateSortOrderCanvasHomeScene(order);
}

// Cached texts may no longer fit the restored data, so they are dropped and looked up afresh.
void RootScene::HandleOnRestoreData() { LocalizeUtils::ClearCachedLocalize(); }

// Queues one notice and passes the new level's benefits on. Further changes while a notice waits
// start no second routine, so two quick level-ups give one notice with the later level. The
// tournament update is not held back and runs on each change, provided the services exist.
void RootScene::HandleOnNewVipChange() {
  IRootServices* services = ShellHooks::rootServices;
  const float vip = services ? services->VipCurrent() : 0;
  if (!vipNoticeWaiting_) {
    vipNoticeWaiting_ = true;
    StartCoroutine(ShowVipNoticeInTurn());
  }
  if (!services) return;
  // Rounded half to even, as the free plays of the day are stored.
  services->SetNumberFreeTournament(static_cast<int>(std::nearbyint(services->FreeTournamentPlaysBonus())));
  services->SendVipToTournament(static_cast<int>(vip));
}

engine::Routine RootScene::ShowVipNoticeInTurn() {
  // The frame of the change first: the purchase that raised the level opens its popup in it.
  co_await engine::NextFrame();
  while (!StackPopUp().empty() || IsBusy()) co_await engine::NextFrame();
  // Cleared before the notice opens, so a change that comes while it is on show queues another
  // one, which waits for this popup to leave the stack.
  vipNoticeWaiting_ = false;
  IRootServices* services = ShellHooks::rootServices;
  const float vip = services ? services->VipCurrent() : 0;  // the level reached by then
  PopUpUtils::ShowNotifyRequirePopup(LocalizeUtils::GetText("mainmenu/new_vip_title"),
                                     LocalizeUtils::GetFormattedText("mainmenu/new_vip_details", {vip}));
}

void RootScene::ShowNotifyPopup(const std::string& text) { PopUpUtils::ShowNotifyPopup(text); }

// The builder runs when the scene is loaded, not here; a second registration is ignored.
void RootScene::RegisterBootScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kBootScene)) return;
  engine.scenes().Register(kBootScene, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = e.CreateObject("RootScene");
    engine::Canvas& shieldCanvas = engine::CreateCanvas(e, "ShieldBg", 0, &root);
    engine::GameObject& picture = engine::CreateUiObject(e, "Background", &shieldCanvas.gameObject());
    picture.GetComponent<engine::RectTransform>()->StretchToParent();
    picture.AddComponent<engine::Image>().SetColor({0.05f, 0.07f, 0.1f, 1});
    // Hidden until the animator reports the shield visible.
    picture.SetActive(false);
    auto& animator = shieldCanvas.gameObject().AddComponent<engine::Animator>();
    animator.SetControllerPath(kHomeShieldController);
    auto& shield = shieldCanvas.gameObject().AddComponent<ShieldUI>();
    shield.ShieldCanvas = &shieldCanvas;
    shield.ShieldAnimator = &animator;
    shield.picture = &picture;
    auto& logView = e.CreateObject("LogView", &root).AddComponent<engine::LogView>();
    root.AddComponent<Splash>();
    // LogGo and ShieldBg are assigned only after the component is added, so Awake must not rely on
    // them; the methods that use them test them first.
    auto& rootScene = root.AddComponent<RootScene>();
    rootScene.LogGo = &logView;
    rootScene.ShieldBg = &shield;
  });
}

// ---- splash, frame counter, kept objects ----

void Splash::Start() {
  // Social start-up is skipped without the services hook, but the device set-up runs either way.
  if (ShellHooks::rootServices) ShellHooks::rootServices->InitSocial();
  DeviceUtils::AutoSetupDevice();
}

// Without this the first averaging window would close at the first timed draw, since timeleft
// begins at 0.
void FPS::Start() { timeleft = updateInterval; }

// Moves a tenth of the way to the newest frame time, which damps spikes: from 0, frames of 20 ms
// give 2 ms, then 3.8 ms. Unscaled time keeps the reading going while the game is paused.
void FPS::Update() { deltaTime += (engine().time().unscaledDeltaTime() - deltaTime) * 0.1f; }

void FPS::OnEnable() { engine().Service<engine::UiSystem>().RegisterImmediateGui(*this); }

void FPS::OnDisable() {
  // FindService may return null, for example when the UI system has gone first; there is then
  // nothing to unregister from.
  if (auto* ui = engine().FindService<engine::UiSystem>()) ui->UnregisterImmediateGui(*this);
}

// Averages the rate over windows of updateInterval real seconds and redraws the running average on
// each call. The smoothed time comes from Update, so the two figures in the label are computed
// separately.
void FPS::OnGui(engine::UiSystem& ui) {
  const engine::Time& time = engine().time();
  const float frame = time.unscaledDeltaTime();
  // A frame of zero length would divide by zero below, so it is not counted.
  if (frame > 0) {
    timeleft -= frame;
    // At time scale 1 a frame of 0.02 s adds 50, and ten of them average to 50 fps. At time scale
    // 0 each adds 0, so a paused game reads 0 fps.
    accum += time.timeScale() / frame;
    frames += 1;
  }
  const auto& app = engine().app();
  const int w = app.screenWidth;
  const int h = app.screenHeight;
  engine::LabelStyle style;
  // Sized from the screen height in whole pixels: 1080 gives 32.
  style.fontSize = h * 3 / 100;
  style.bold = true;
  style.color = {0, 1, 0, 1};
  style.alignment = engine::TextAnchor::UpperLeft;
  const float height = static_cast<float>(h * 2 / 100);
  const float fps = frames > 0 ? accum / frames : 0;
  label_ = GlobalFunction::Format("{0:0.0} ms ({1:0.} fps)", {deltaTime * 1000.0f, fps});
  ui.DrawLabel({0, static_cast<float>(h) - height, static_cast<float>(w), height}, label_, style);
  // Checked after drawing, so the closing window's full average is shown before the sums restart.
  if (timeleft <= 0) {
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
  }
}

void DontDestroyOnLoad::Awake() { engine().scenes().DontDestroyOnLoad(gameObject()); }
