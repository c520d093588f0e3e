// Small display components of the meta screens: the red-dot badge that
// follows the badge notifications, the floating texts that rise over a
// screen when rewards arrive, the tiny reward tile of the quest list, and a
// particle effect that removes itself once it has played out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/widgets/RewardItemUI.h"

namespace engine {
class Canvas;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// Shows its dot while the count of its badge kind is above 0, and pulses the
// dot at random whole-second intervals (0 to 9 s, game time) while visible.
class BadgeUI final : public engine::ComponentT<BadgeUI>, public INotificationReceiver {
 public:
  static constexpr engine::Vec3 SCALE{0.2f, 0.2f, 0.2f};

  engine::Handle<engine::GameObject> Go;
  BadgeType Type = BadgeType::None;

  // Observes "UpdateBadge" + the kind's name (nothing for None) and schedules the first pulse.
  void Awake() override;
  void OnDestroy() override;
  void ReceiveNotification(const NotificationCenter::Notification& notification) override;

  // Shows the dot when the notification's "count" is above 0.
  void UpdateBadge(const NotificationCenter::Notification& notification);
  void UpdateBadge(bool show);
  bool IsActive() const;
  void PlayAnim();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void ScheduleAnim();
};

class HudTextItemUI final : public engine::ComponentT<HudTextItemUI> {
 public:
  engine::Handle<engine::Text> lbText;

  // At the screen position with alpha 1, then MoveUp.
  void SetData(const std::string& text, engine::Vec3 position, float rise, float seconds = 1, float delay = 0);
  // After `delay` game seconds (hidden until then): rises by `rise` over
  // `seconds` (out-cubic) and fades out over the second half plus 0.1 s
  // (out-sine), both on unscaled time; back in the pool seconds + 0.1 s later.
  void MoveUp(float rise, float seconds, float delay);
  void IPush();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEMoveUpLater(float rise, float seconds, float delay);
};

class HudTextManager final : public engine::ComponentT<HudTextManager> {
 public:
  static inline HudTextManager* Instance = nullptr;
  static constexpr float TimeShowDelay = 0.1f;
  static constexpr float HeightText = 10;

  engine::Handle<engine::Canvas> canvas;
  engine::Handle<HudTextItemUI> hudTextPrefab;
  std::vector<engine::Handle<HudTextItemUI>> list;

  void Awake() override;
  void OnDestroy() override;

  // A zero position means the screen point of the world origin seen by the main camera.
  void ShowGiftText(const std::string& text, engine::Vec3 position = {}, float rise = 150, float seconds = 1);
  // Line i rises by rise + (n - i) x HeightText and starts i x TimeShowDelay later.
  void ShowGiftText(const std::vector<std::string>& texts, engine::Vec3 position = {}, float rise = 150,
                    float seconds = 1);
  // An item's reward line (its name, " x" and the quantity).
  template <class Item>
  requires(!std::is_convertible_v<Item, std::string>) void ShowGiftText(const Item& item) {
    ShowGiftText(LocalizeUtils::GetItemName(item));
  }
  // The reward lines of the items, as one batch; items without a line are skipped.
  template <class Item>
  void ShowGiftText(const std::vector<Item>& items) {
    std::vector<std::string> lines;
    for (const Item& item : items)
      if (std::string line = LocalizeUtils::GetItemName(item); !line.empty()) lines.push_back(std::move(line));
    if (!lines.empty()) ShowGiftText(lines);
  }
  HudTextItemUI* Get();
  void Push(HudTextItemUI& item);

 private:
  HudTextItemUI* NewText();
  engine::Vec3 Where(engine::Vec3 position) const;
};

class QuestGiftItemUI final : public engine::ComponentT<QuestGiftItemUI> {
 public:
  engine::Handle<engine::Text> lbQuantity;
  engine::Handle<engine::Image> img;

  // The quantity; for a power-up or gems the picture of its id from their picture sets.
  void SetData(int id, int quantity, int itemType);
  template <class Item>
  void SetData(const Item& item) {
    const RewardEntry entry = RewardEntry::From(item);
    SetData(entry.Id, entry.Quantity, entry.Type);
  }
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Checks every 0.5 s of game time whether its particles (children included)
// still play; when not, deactivates (OnlyDeactivate) or destroys its object.
class Effect_AutoDestructShuriken final : public engine::ComponentT<Effect_AutoDestructShuriken> {
 public:
  bool OnlyDeactivate = false;
  engine::Handle<engine::ParticleSystem> particle;

  void OnEnable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine CheckIfAlive();
};
