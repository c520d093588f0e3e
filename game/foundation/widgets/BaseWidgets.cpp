/*
 * Binds engine buttons and toggles to overridable handlers that play a sound, punch the widget's
 * scale and, for buttons, raise a shared input blocker. Each widget records its resting scale and
 * registers its listener on waking, and every punch ends by returning to that recorded scale. The
 * blocker is a kept object reached through a static pointer, and its own update lowers it once a
 * timed block has run out. The simple lists build tiles from a template and refill them when new
 * data comes.
 */
#include "game/foundation/widgets/BaseWidgets.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/GameObjectUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/widgets/ScrollWidgets.h"

namespace {

// Above every screen, popup and the loading overlay.
constexpr int kBlockerSortingOrder = 100;

// Sets the scale to the given value outright when the 0.2 s punch completes, so that punches
// overlapping after quick clicks still end at the resting size. The handle makes the callback do
// nothing if the object was destroyed meanwhile.
void PunchScale(engine::Component& widget, engine::Vec3 punch, engine::Vec3 restore) {
  engine::Handle<engine::GameObject> object(&widget.gameObject());
  widget.engine()
      .Service<engine::TweenManager>()
      .PunchScale(widget.gameObject(), punch, 0.2f, 10, 1)
      .OnComplete([object, restore] {
        if (object) object->transform().SetLocalScale(restore);
      });
}

}  // namespace

// ---- buttons ----

void BaseButtonUI::Awake() {
  localScale = transform().localScale();
  if (!btn) btn = GetComponent<engine::Button>();
  if (!btn) return;
  engine::Handle<BaseButtonUI> self(this);
  // The call is virtual, so an override such as the exit button's runs through this one binding.
  btn->onClick().AddListener([self] {
    if (self) self->OnClickBtn();
  });
}

void BaseButtonUI::OnClickBtn() {
  // A derived button that sets Down keeps this sound from playing.
  if (IsSound && typePlaySound == TypePlaySound::Up && SoundManager::Instance)
    SoundManager::Instance->PlayUISound(TypeSound);
  if (IsAnimation) PlayAnimationClick();
  if (BlockDoubleClickLoading* blocker = BlockDoubleClickLoading::Instance()) blocker->ShowLoading(kDoubleClickBlock);
}

void BaseButtonUI::PlayAnimationClick() { PunchScale(*this, MIN_SCALE, localScale); }

void BaseButtonUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("btn", btn);
  visitor.Field("TypeSound", TypeSound);
  visitor.Field("IsSound", IsSound);
  visitor.Field("IsAnimation", IsAnimation);
}

void UI::ButtonExit::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->Close();
}

// ---- toggles ----

void BaseToggleUI::Awake() {
  localScale = transform().localScale();
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  engine::Handle<BaseToggleUI> self(this);
  toggle->onValueChanged().AddListener([self](bool isOn) {
    if (self) self->OnValueChanged(isOn);
  });
}

void BaseToggleUI::OnValueChanged(bool isSelect) {
  // Switching off has no effects, so when one toggle replaces another only the newly chosen one
  // sounds and punches.
  if (!isSelect) return;
  if (IsSound && typePlaySound == TypePlaySound::Exit && SoundManager::Instance)
    SoundManager::Instance->PlayUISound(TypeSound);
  if (IsAnimation) PunchScale(*this, MIN_SCALE, localScale);
}

// Runs the switch-on handling directly; the toggle's own state is not changed here.
void BaseToggleUI::Select() {
  if (toggle) OnValueChanged(true);
}

void BaseToggleUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("toggle", toggle);
  visitor.Field("TypeSound", TypeSound);
  visitor.Field("IsSound", IsSound);
  visitor.Field("IsAnimation", IsAnimation);
}

void ToggleButton::Start() {
  image = GetComponent<engine::Image>();
  SetImage();
}

void ToggleButton::OnClick() {
  isOn = !isOn;
  SetImage();
}

void ToggleButton::SetImage() {
  if (image) image->SetSprite(isOn ? spriteOn : spriteOff);
}

// ---- the double-click blocker ----

BlockDoubleClickLoading& BlockDoubleClickLoading::Create(engine::Engine& engine) {
  engine::Canvas& canvas = engine::CreateCanvas(engine, "BlockDoubleClickLoading", kBlockerSortingOrder);
  engine::GameObject& root = canvas.gameObject();
  engine::GameObject& picture = engine::CreateUiObject(engine, "Blocker", &root);
  picture.GetComponent<engine::RectTransform>()->StretchToParent();
  picture.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
  // The root is inactive while the component is added so that Awake runs only after loadingImg is
  // set. Awake needs the picture in order to hide it; otherwise the blocker would start out
  // raised.
  root.SetActive(false);
  auto& blocker = root.AddComponent<BlockDoubleClickLoading>();
  blocker.loadingImg = &picture;
  root.SetActive(true);
  return blocker;
}

void BlockDoubleClickLoading::Awake() {
  _instance = this;
  engine().scenes().DontDestroyOnLoad(gameObject());
  if (loadingImg) loadingImg->SetActive(false);
}

void BlockDoubleClickLoading::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void BlockDoubleClickLoading::Show() {
  if (loadingImg) loadingImg->SetActive(true);
}

void BlockDoubleClickLoading::ShowLoading(float seconds) {
  Show();
  // A shorter block never cuts a longer one: 0.5 s asked at 10.0 ends at 10.5, and 0.1 s asked at
  // 10.2 would end at 10.3, so 10.5 stays.
  until_ = std::max(until_, engine().time().realtimeSinceStartup() + seconds);
}

void BlockDoubleClickLoading::ShowLoading() {
  Show();
  held_ = true;
}

void BlockDoubleClickLoading::HideLoading() {
  held_ = false;
  until_ = 0;
  if (loadingImg) loadingImg->SetActive(false);
}

bool BlockDoubleClickLoading::IsBlocking() const { return loadingImg && loadingImg->activeSelf(); }

void BlockDoubleClickLoading::Update() {
  // An untimed hold outlasts any timed end, and an end of 0 means that no timed block is pending.
  // HideLoading clears both, so it also cuts short a timed block.
  if (held_ || until_ == 0 || engine().time().realtimeSinceStartup() < until_) return;
  HideLoading();
}

// ---- simple lists ----

namespace Content {

void BaseContentUI::SetData(const std::vector<std::any>& list) {
  engine::ScrollRect* scroll = ScrollView ? ScrollView->ScrollRect() : nullptr;
  engine::GameObject* content = scroll && scroll->content() ? &scroll->content()->gameObject() : nullptr;
  // Tiles are rebuilt only when there are too few. With 5 tiles, 8 entries replace them all with 8
  // new ones, while 3 entries refill the first three and deactivate the other two.
  if (listItemUI.size() < list.size() && content && ItemPrefab) {
    GameObjectUtils::DestroyAllChildren(*content);
    listItemUI.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      engine::GameObject& copy = engine().Instantiate(ItemPrefab->gameObject(), content, false);
      copy.SetActive(true);
      listItemUI.emplace_back(copy.GetComponent<BaseDataUI>());
    }
  }
  for (size_t i = 0; i < listItemUI.size(); ++i) {
    BaseDataUI* tile = listItemUI[i].Get();
    // The slot of a lost tile, or of a copy without a BaseDataUI, is skipped but kept, so tile i
    // still matches entry i.
    if (!tile) continue;
    const bool used = i < list.size();
    tile->gameObject().SetActive(used);
    if (used) tile->SetData(list[i], static_cast<int>(i));
  }
}

void BaseContentUI::Select(int index, bool scroll, float seconds) {
  // An index without a tile slot does nothing, not even scroll; a slot whose tile is gone still
  // scrolls.
  if (index < 0 || index >= static_cast<int>(listItemUI.size())) return;
  if (BaseDataUI* tile = listItemUI[static_cast<size_t>(index)].Get()) tile->Select();
  if (scroll && ScrollView) ScrollView->Scroll(index, seconds);
}

void BaseContentUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("ScrollView", ScrollView);
  visitor.Field("ItemPrefab", ItemPrefab);
}

}  // namespace Content
