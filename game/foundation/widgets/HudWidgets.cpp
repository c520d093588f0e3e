/*
 * Drives small on-screen displays that mostly run on timers once started. A badge listens for its
 * kind's notification, shows or hides its dot, and keeps rescheduling its own pulse. Floating
 * texts circulate through a pool: the manager takes one out, the text rises and fades, then a
 * delayed call hands it back to be hidden and reused. The reward tile fills in a quantity and a
 * picture, and the particle effect polls itself until it has played out.
 */
#include "game/foundation/widgets/HudWidgets.h"

#include <any>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/shell/ShellHooks.h"

// ---- badges ----

void BadgeUI::Awake() {
  // Creates the centre if no one has yet, so a badge can subscribe whatever order the objects wake
  // in.
  if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
  // A badge whose kind was never set follows nothing: no badge receives a None post.
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter(); centre && Type != BadgeType::None)
    centre->AddObserver(this, "UpdateBadge" + BadgeTypeName(Type));
  ScheduleAnim();
}

void BadgeUI::OnDestroy() {
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter())
    centre->RemoveObserver(this, "UpdateBadge" + BadgeTypeName(Type));
}

void BadgeUI::ScheduleAnim() {
  Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &BadgeUI::PlayAnim,
                                                       static_cast<float>(RandomUtils::Range(0, 10)));
}

void BadgeUI::ReceiveNotification(const NotificationCenter::Notification& notification) {
  // The name is checked again here, so a notification meant for another kind cannot change this
  // dot.
  if (Type != BadgeType::None && notification.name == "UpdateBadge" + BadgeTypeName(Type)) UpdateBadge(notification);
}

void BadgeUI::UpdateBadge(const NotificationCenter::Notification& notification) {
  // A notification without data, without "count", or whose "count" is not exactly an int leaves 0
  // and so hides the dot. A count posted as size_t, for example, does not match the cast.
  int count = 0;
  if (notification.data) {
    auto it = notification.data->find("count");
    if (it != notification.data->end())
      if (const int* value = std::any_cast<int>(&it->second)) count = *value;
  }
  UpdateBadge(count > 0);
}

void BadgeUI::UpdateBadge(bool show) {
  if (Go) Go->SetActive(show);
}

bool BadgeUI::IsActive() const { return Go && Go->activeInHierarchy(); }

void BadgeUI::PlayAnim() {
  if (IsActive()) {
    engine::Handle<engine::GameObject> dot = Go;
    engine().Service<engine::TweenManager>().PunchScale(*Go, SCALE, 0.5f, 3, 1).OnComplete([dot] {
      if (dot) dot->transform().SetLocalScale(engine::Vec3{1, 1, 1});
    });
  }
  // Rescheduled even when the dot is hidden, because this chain is the only source of pulses:
  // stopping it would leave a dot shown later without any.
  ScheduleAnim();
}

void BadgeUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("Go", Go);
  visitor.Field("Type", Type);
}

// ---- floating texts ----

void HudTextItemUI::SetData(const std::string& text, engine::Vec3 position, float rise, float seconds, float delay) {
  transform().SetPosition(position);
  if (lbText) {
    lbText->SetText(text);
    lbText->SetAlpha(1);
  }
  MoveUp(rise, seconds, delay);
}

void HudTextItemUI::MoveUp(float rise, float seconds, float delay) {
  gameObject().SetActive(true);
  // Only the label is hidden during the wait; the object stays active because it runs the
  // coroutine. The coroutine calls MoveUp again with delay 0, which takes the path below.
  if (delay != 0) {
    if (lbText) lbText->gameObject().SetActive(false);
    StartCoroutine(IEMoveUpLater(rise, seconds, delay));
    return;
  }
  if (lbText) lbText->gameObject().SetActive(true);
  auto& tweens = engine().Service<engine::TweenManager>();
  // The target height is relative to the current position, so SetData must place the text before
  // calling MoveUp.
  tweens.MoveY(gameObject(), transform().position().y + rise, seconds).SetEase(engine::Ease::OutCubic).SetUpdate(true);
  if (lbText) {
    // With seconds = 1 the fade starts at 0.5 and lasts 0.6, ending at 1.1, the same delay as the
    // return to the pool below; the rise itself ends at 1.
    engine::TweenAlpha(tweens, *lbText, 0, seconds * 0.5f + 0.1f)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(seconds * 0.5f)
        .SetUpdate(true);
  }
  Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &HudTextItemUI::IPush, seconds + 0.1f);
}

engine::Routine HudTextItemUI::IEMoveUpLater(float rise, float seconds, float delay) {
  co_await engine::WaitSeconds(delay);
  MoveUp(rise, seconds, 0);
}

// Without a manager there is no pool to return to, so the text just hides itself.
void HudTextItemUI::IPush() {
  if (HudTextManager::Instance)
    HudTextManager::Instance->Push(*this);
  else
    gameObject().SetActive(false);
}

void HudTextItemUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("lbText", lbText); }

void HudTextManager::Awake() {
  Log::Info("Init HudTextManager");
  Instance = this;
  // Puts one text in the pool ahead of the first request.
  if (HudTextItemUI* text = NewText()) list.emplace_back(text);
}

void HudTextManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

HudTextItemUI* HudTextManager::NewText() {
  if (!hudTextPrefab) return nullptr;
  engine::GameObject* parent = canvas ? &canvas->gameObject() : &gameObject();
  engine::GameObject& copy = engine().Instantiate(hudTextPrefab->gameObject(), parent, false);
  copy.transform().SetLocalScale(engine::Vec3{1, 1, 1});
  copy.transform().SetLocalPosition({0, 0, 0});
  return copy.GetComponent<HudTextItemUI>();
}

// Takes the longest-waiting text and drops handles whose text has been destroyed. A new one is
// made only when the pool is empty, so the result is null only if NewText fails.
HudTextItemUI* HudTextManager::Get() {
  while (!list.empty()) {
    HudTextItemUI* text = list.front().Get();
    list.erase(list.begin());
    if (text) return text;
  }
  return NewText();
}

// Push a text once per Get: a second entry in the list would let two lines share the same text.
void HudTextManager::Push(HudTextItemUI& item) {
  item.gameObject().SetActive(false);
  list.emplace_back(&item);
}

engine::Vec3 HudTextManager::Where(engine::Vec3 position) const {
  // Exactly zero stands for "not given", and it is returned unchanged when there is no main
  // camera.
  if (position != engine::Vec3{}) return position;
  engine::Camera* camera = engine::Camera::main(engine());
  return camera ? camera->WorldToScreenPoint({0, 0, 0}) : position;
}

void HudTextManager::ShowGiftText(const std::string& text, engine::Vec3 position, float rise, float seconds) {
  if (text.empty()) return;
  if (HudTextItemUI* item = Get()) item->SetData(text, Where(position), rise, seconds);
}

void HudTextManager::ShowGiftText(const std::vector<std::string>& texts, engine::Vec3 position, float rise,
                                  float seconds) {
  const engine::Vec3 where = Where(position);
  const size_t n = texts.size();
  for (size_t i = 0; i < n; ++i) {
    HudTextItemUI* item = Get();
    if (!item) return;
    // Earlier lines rise higher and start sooner, which keeps the batch in reading order. Three
    // lines with rise 150 climb 180, 170 and 160 after delays of 0, 0.1 and 0.2 s, ending 10 apart
    // from one shared start.
    item->SetData(texts[i], where, rise + static_cast<float>(n - i) * HeightText, seconds,
                  static_cast<float>(i) * TimeShowDelay);
  }
}

// ---- quest reward tile ----

void QuestGiftItemUI::SetData(int id, int quantity, int itemType) {
  if (lbQuantity) lbQuantity->SetText(std::to_string(quantity));
  if (!img || !ShellHooks::gameAssets) return;
  // Other kinds keep whatever picture the tile already shows.
  if (itemType == static_cast<int>(ItemKind::Power))
    img->SetSprite(ShellHooks::gameAssets->GetImage(static_cast<int>(PictureSet::PowerItem), id));
  else if (itemType == static_cast<int>(ItemKind::Gem))
    img->SetSprite(ShellHooks::gameAssets->GetImage(static_cast<int>(PictureSet::Gem), id));
}

void QuestGiftItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("lbQuantity", lbQuantity);
  visitor.Field("img", img);
}

// ---- self-removing effect ----

void Effect_AutoDestructShuriken::OnEnable() {
  particle = GetComponent<engine::ParticleSystem>();
  // Started on each enable, since the check ends when it deactivates the object; a reused effect
  // needs a new one.
  StartCoroutine(CheckIfAlive());
}

engine::Routine Effect_AutoDestructShuriken::CheckIfAlive() {
  while (true) {
    co_await engine::WaitSeconds(0.5);
    // The wait comes first, giving the effect 0.5 s to begin before it is judged. An object
    // without a particle system counts as finished at the first check.
    if (particle && particle->IsAlive(true)) continue;
    if (OnlyDeactivate)
      gameObject().SetActive(false);
    else
      engine().Destroy(gameObject());
    co_return;
  }
}

void Effect_AutoDestructShuriken::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("OnlyDeactivate", OnlyDeactivate);
}
