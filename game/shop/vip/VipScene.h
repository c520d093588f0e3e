// The VIP screen ("VipScene"): the points collected, the points missing for
// the next level with a bar and the progress within the level, the next
// level's number, and one cell per VIP level above 0 with its bonuses,
// scrolled so that the player's level is in view; a button opens the shop.
// Each showing refills it and clears the world map's VIP badge (the level
// last seen here). VipInfo (a level number) and VipBonusUI (an offer's bonus
// line) serve other screens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

// A VIP level number.
class VipInfo final : public engine::ComponentT<VipInfo> {
 public:
  engine::Handle<engine::Text> VipLb;

  // The player's level, whenever the widget is enabled.
  void OnEnable() override { LoadUI(); }
  void LoadUI();
  // The level clamped to 0 .. the build's VIP limit.
  void LoadUI(float vip);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// An offer's bonus line, with the player's level when it has a level label.
class VipBonusUI final : public engine::ComponentT<VipBonusUI> {
 public:
  engine::Handle<engine::Text> bonusLb;
  engine::Handle<engine::Image> bonusImg;
  engine::Handle<engine::Text> vipLb;

  void SetData(const std::string& bonus);
  // "social/get_name" and the bonus.
  void SetData(float bonus);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// One line of a bonus list.
class VipBuffItemUI final : public engine::ComponentT<VipBuffItemUI> {
 public:
  engine::Handle<engine::Text> ContentLb;
  void SetData(const std::string& text);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// One level's cell.
class VipItemUI final : public engine::ComponentT<VipItemUI> {
 public:
  engine::Handle<engine::GameObject> vipCurrentGo, myTfScale, contentGo, achievedGo;
  engine::Handle<engine::Text> detailsLb, buyLb;
  std::vector<engine::Handle<engine::Text>> vipIndexLb;
  engine::Color normalColor{0.92f, 0.92f, 0.95f, 1};
  engine::Color currentColor{1, 0.85f, 0.3f, 1};

  // Nothing without a row or bonus rows.
  void SetData(const std::shared_ptr<LocalData::VipItemData>& data, float vipCurrent, int indexCurrent);
  // One line per bonus, then the mine's percentage of the level (when above 0).
  static std::vector<std::string> GetTexts(const std::vector<std::shared_ptr<LocalData::VipBuffItemData>>& buffs,
                                           int indexCurrent);
  // The kind's text filled with the value as written; empty for an unknown kind.
  static std::string GetText(const LocalData::VipBuffItemData& buff);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class VipScene final : public engine::ComponentT<VipScene, SSController> {
 public:
  // The name the world map and the settings open it by.
  static constexpr const char* kName = SceneNameConstants::VIP.data();

  engine::Handle<engine::Text> totalSpentLb, chargeLb, progressLb;
  engine::Handle<engine::GameObject> fillAmountImg;
  engine::Handle<engine::GameObject> contentGo;
  engine::Handle<VipItemUI> cellTemplate;
  std::vector<engine::Handle<VipItemUI>> listUI;
  engine::Handle<engine::ScrollRect> scroller;
  engine::Handle<VipInfo> vipInfo;
  std::vector<std::shared_ptr<LocalData::VipItemData>> list;

  void OnShow() override { LoadUI(); }
  void LoadUI();
  // The bar's x scale: current over target, clamped to 0..1 (0 for a target of 0).
  void SetFillAmount(float current, float target);
  // Opens the shop on no particular tab.
  void GoToShop();

  static void RegisterScene(engine::Engine& engine);

 private:
  bool fetched_ = false;
};
