// The currency bar (Data::GameData): labels for gems, normal and nightmare
// stars, crystals, rune keys, VIP points and power-item counts, each label
// optional. While enabled it observes "UpdateData" and reloads every label
// (a notification with data may set gems, stars or crystals first).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/events/NotificationCenter.h"

namespace engine {
class Text;
}

namespace Data {

class GameData final : public engine::ComponentT<GameData>, public INotificationReceiver {
 public:
  engine::Handle<engine::Text> lbGem, lbStar, lbStarHard, crystalLb, runeKeyLb, vipPointLb;
  std::vector<engine::Handle<engine::Text>> powerUpLbs;

  void OnEnable() override;
  void OnDisable() override;
  void ReceiveNotification(const NotificationCenter::Notification& notification) override;

  void LoadData();
  void UpdateData(const NotificationCenter::Notification& notification);
  void GoToShop(int index);
  void OnClickBtnGem() { GoToShop(0); }
  void OnClickBtnCrystal() { GoToShop(1); }
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Data
