// The bases of the game's buttons, toggles and simple lists, and the short
// input blocker every button click raises against double taps.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector.h"
#include "game/foundation/SoundManager.h"

namespace engine {
class Button;
class Engine;
class Image;
class Toggle;
}  // namespace engine

namespace UI {
class BaseScrollView;
}

// Base of every button: on click the UI sound, a punch of the scale and a
// 0.1 s block of all input. Binds OnClickBtn to the button when it wakes.
class BaseButtonUI : public engine::ComponentT<BaseButtonUI> {
 public:
  enum class TypePlaySound { Up, Down };
  static constexpr engine::Vec3 MIN_SCALE{0.1f, 0.1f, 0.1f};
  static constexpr float kDoubleClickBlock = 0.1f;

  // Up when created: the base plays the sound unless a derived button changes it.
  TypePlaySound typePlaySound = TypePlaySound::Up;
  engine::Handle<engine::Button> btn;
  SoundManager::UI_SOUND TypeSound = SoundManager::UI_SOUND::CLICK;
  bool IsSound = true;
  bool IsAnimation = true;
  engine::Vec3 localScale{1, 1, 1};

  void Awake() override;
  virtual void OnClickBtn();
  virtual void PlayAnimationClick();
  virtual void ShowEffect(const std::any& /*data*/) {}
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Base of the game's toggles: sound and punch when switched on.
class BaseToggleUI : public engine::ComponentT<BaseToggleUI> {
 public:
  enum class TypePlaySound { Enter, Exit };
  static constexpr engine::Vec3 MIN_SCALE{0.1f, 0.1f, 0.1f};

  SoundManager::UI_SOUND TypeSound = SoundManager::UI_SOUND::CLICK;
  TypePlaySound typePlaySound = TypePlaySound::Exit;
  bool IsSound = true;
  bool IsAnimation = true;
  engine::Handle<engine::Toggle> toggle;
  engine::Vec3 localScale{1, 1, 1};

  // Remembers the scale and binds OnValueChanged to the toggle.
  void Awake() override;
  virtual void OnValueChanged(bool isSelect);
  virtual void Select();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A two-picture switch.
class ToggleButton final : public engine::ComponentT<ToggleButton> {
 public:
  engine::SpriteRef spriteOn, spriteOff;
  bool isOn = false;
  engine::Handle<engine::Image> image;

  void Start() override;
  void OnClick();
  void SetImage();
};

// A full-screen transparent blocker on a kept object. Timed blocks may
// overlap: the blocker goes when the latest of them ends, in real time (a
// paused game included).
class BlockDoubleClickLoading final : public engine::ComponentT<BlockDoubleClickLoading> {
 public:
  engine::Handle<engine::GameObject> loadingImg;

  static BlockDoubleClickLoading* Instance() { return _instance; }
  // A kept object with a canvas above every screen and the blocker picture.
  static BlockDoubleClickLoading& Create(engine::Engine& engine);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ShowLoading(float seconds);
  void SetWaitSecondClick(float seconds) { ShowLoading(seconds); }
  // Blocks until HideLoading.
  void ShowLoading();
  void HideLoading();
  bool IsBlocking() const;

 private:
  void Show();
  static inline BlockDoubleClickLoading* _instance = nullptr;
  bool held_ = false;
  double until_ = 0;
};

namespace UI {

// Closes the top popup or screen after the usual click.
class ButtonExit final : public engine::ComponentT<ButtonExit, BaseButtonUI> {
 public:
  void OnClickBtn() override;
};

}  // namespace UI

namespace Content {

class BaseDataUI;

// A simple list: one tile per entry, made from the template under the scroll view's content.
class BaseContentUI : public engine::ComponentT<BaseContentUI> {
 public:
  engine::Handle<UI::BaseScrollView> ScrollView;
  engine::Handle<BaseDataUI> ItemPrefab;
  std::vector<engine::Handle<BaseDataUI>> listItemUI;

  virtual void SetData(const std::vector<std::any>& list);
  void Select(int index, bool scroll = false, float seconds = 0.5f);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Base of list tiles.
class BaseDataUI : public engine::ComponentT<BaseDataUI> {
 public:
  std::function<void(const std::any&, int)> callback;
  int dataIndex = 0;

  virtual void SetData(const std::any& /*data*/, int index) { dataIndex = index; }
  virtual void Select() {}
};

}  // namespace Content
