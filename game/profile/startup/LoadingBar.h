// The full-screen loading bar shown while the main menu reads its data and
// before a battle. It measures nothing: it paces a fake progress towards a
// target in random steps, the callers move the target and re-time the rest,
// and it completes (100%, hidden, callback) one second after a time-out finds
// it shown. Every showing has its own generation, so time-outs armed for an
// earlier showing never complete a later one, and a showing completes once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Vector.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/foundation/shell/ShellHooks.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One hero of the battle-entry hero row: large picture and level.
class LoadingHeroItemUI final : public engine::ComponentT<LoadingHeroItemUI> {
 public:
  engine::Handle<engine::Image> imgHero;
  engine::Handle<engine::Text> lbLevel;
  engine::Handle<engine::GameObject> heroGo;

  // A negative id hides the hero; otherwise its picture and the owned hero's level.
  void SetData(int heroId);
};

class LoadingBar final : public engine::ComponentT<LoadingBar>, public ILoadingBar {
 public:
  static inline LoadingBar* Instance = nullptr;
  static constexpr float kCompleteDelay = 1;
  static constexpr float kFadeSeconds = 0.2f;

  engine::Handle<engine::Image> imageBg;
  engine::Handle<engine::Image> imgLoadingBar;
  engine::Handle<engine::Text> lbText;
  engine::Handle<engine::Text> lbInfo;
  engine::Handle<engine::GameObject> layoutHeroGo;
  engine::Handle<engine::GameObject> rootGo;
  engine::Handle<engine::GameObject> logoGo;
  engine::Handle<engine::Image> layoutHeroBg;
  std::function<void()> OnLoadingComplete;
  engine::Color colorBg = engine::Color::White();
  int progress = 0;
  int progressCurrent = 0;
  float progressPrevious = 0;
  int maxRandomProgress = 0;
  float time = 0;
  float timeCurrent = 0;
  float timeFake = 0;

  LoadingBar() = default;
  // A copy is a new bar with nothing shown or armed.
  LoadingBar(const LoadingBar& other) : engine::ComponentT<LoadingBar>(other) {}
  ~LoadingBar() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowLoadingMainMenu(float pacing, float timeOut, std::function<void()> onComplete);
  void ShowLoadingGamePlay(float pacing, float timeOut, std::function<void()> onComplete);
  void UpdateProgress(int target) { progress = target; }
  void UpdateTimeRemain(float remain);
  bool IsShowLoading() const override;
  // The bar's horizontal fill, 0 to 1.
  float FillScale() const;
  // The showing in progress; each showing gets the next number.
  uint32_t Generation() const { return generation_; }

  // Makes the bar on its own canvas kept across scene loads, unless one exists.
  static LoadingBar& Create(engine::Engine& engine);

 private:
  void BeginShowing(std::function<void()> onComplete);
  void StartProgress(float pacing, float timeOut, bool showText);
  void ArmTimeOut(float seconds);
  void ShowFill(float scale, int percent);
  void Complete(uint32_t generation);
  engine::Routine IEProgress();
  engine::Routine IETimeOut(uint32_t generation, float seconds);

  uint32_t generation_ = 0;
  uint32_t completionArmed_ = 0;  // the generation whose completion is scheduled
  engine::RoutineId progressRoutine_ = 0;
};
