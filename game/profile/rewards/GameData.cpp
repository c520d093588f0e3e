/*
 * Keeps a row of labels in step with the profile's balances and item counts. Enabling subscribes
 * the component to UPDATE_DATA and fills the labels at once; disabling unsubscribes it. A
 * notification without data rereads everything from BaseUser, while one with data writes the
 * values it carries into the Money section and then refreshes just their labels. The component
 * keeps no amounts of its own: each text is formatted from what the profile returns.
 */
#include "game/profile/rewards/GameData.h"

#include <any>
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"
#include "engine/ui/Text.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Money.h"

namespace Data {

namespace {

// The shortest text that reads back as the value (1500, 12.5).
std::string Number(float value) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  // std::to_chars writes no terminating null, so the string is built from the start and end
  // pointers.
  return std::string(text, written.ptr);
}

// "12/30". Built by appending: GCC 12 warns falsely on "/" + text.
std::string StarsText(int stars, int maxStars) {
  std::string text = std::to_string(stars);
  text += '/';
  text += std::to_string(maxStars);
  return text;
}

void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
  // A handle that yields no label is skipped, which is what makes each label optional.
  if (engine::Text* l = label.Get()) l->SetText(text);
}

template <class T>
const T* Member(const NotificationCenter::DataTable& data, const char* name) {
  auto it = data.find(name);
  // The pointer form of any_cast gives null on a type mismatch, so an int stored under "gem",
  // which is read as int64_t, is ignored like a missing name instead of throwing.
  return it == data.end() ? nullptr : std::any_cast<T>(&it->second);
}

}  // namespace

void GameData::OnEnable() {
  if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter()) centre->AddObserver(this, PushKeyConstants::UPDATE_DATA);
  // Notifications sent while the component was disabled did not reach it, so everything is read
  // again.
  LoadData();
}

void GameData::OnDisable() {
  // Unlike OnEnable, this creates no centre: without one there is nothing to leave.
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter())
    centre->RemoveObserver(this, PushKeyConstants::UPDATE_DATA);
}

void GameData::ReceiveNotification(const NotificationCenter::Notification& notification) {
  if (notification.name == PushKeyConstants::UPDATE_DATA) UpdateData(notification);
}

void GameData::LoadData() {
  BaseUser& user = BaseUser::Instance();
  Money& money = user.MoneyData();
  Show(lbGem, Number(money.Gem()));
  Show(crystalLb, Number(money.Crystal()));
  Show(runeKeyLb, Number(money.RuneKeyNumber()));
  Show(vipPointLb, Number(money.VipPoint()));
  Show(lbStar, StarsText(money.Star(), money.MaxStar()));
  Show(lbStarHard, StarsText(money.NightmareStar(), money.MaxStar()));
  const std::vector<PowerItem>& items = user.InfoData().Items;
  // The shorter list sets the end: with 4 labels and 6 items the last 2 items are not shown, and
  // with 6 labels and 4 items the last 2 labels keep their text.
  for (size_t i = 0; i < powerUpLbs.size() && i < items.size(); ++i) Show(powerUpLbs[i], std::to_string(items[i].Quantity));
}

void GameData::UpdateData(const NotificationCenter::Notification& notification) {
  if (!notification.data) {
    LoadData();
    return;
  }
  Money& money = BaseUser::Instance().MoneyData();
  const NotificationCenter::DataTable& data = *notification.data;
  if (const int64_t* gem = Member<int64_t>(data, "gem")) {
    money.SetGem(static_cast<float>(*gem));
    // Read back from the section rather than taken from the message, so the label shows what the
    // section holds after the set.
    Show(lbGem, Number(money.Gem()));
  }
  if (const int* star = Member<int>(data, "star")) {
    money.SetStar(*star);
    Show(lbStar, StarsText(money.Star(), money.MaxStar()));
  }
  if (const int* crystal = Member<int>(data, "crystal")) {
    money.SetCrystal(static_cast<float>(*crystal));
    Show(crystalLb, Number(money.Crystal()));
  }
}

void GameData::GoToShop(int index) { SceneUtils::GoToShop(index); }

void GameData::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("lbGem", lbGem);
  visitor.Field("lbStar", lbStar);
  visitor.Field("lbStarHard", lbStarHard);
  visitor.Field("crystalLb", crystalLb);
  visitor.Field("runeKeyLb", runeKeyLb);
  visitor.Field("vipPointLb", vipPointLb);
  visitor.Field("powerUpLbs", powerUpLbs);
}

}  // namespace Data
