// The daily gift calendar ("RollupScene"): 28 gifts claimed one a day, in
// order, in four tabs of seven days. A day not claimed is not lost: the next
// gift waits. Gem and crystal gifts carry the player's VIP bonus. The screen
// opens on the week of the next gift; offline it waits for a connection and
// closes when the wait ends without one.
//
// A claim is tested again when tapped (today's gift not yet claimed, this the
// next gift) and its mark and its gift are one claim (ProfileClaim.h): a kill
// at any moment leaves the day either claimed with its gift or not claimed.
// The gift cell also shows an invest package (the invest screen's form).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/config/meta/ProfileItem.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace LocalData {
class DailyGiftLocalData;
class InvestItemData;
}  // namespace LocalData
class CheckWaitConnect;
class ShopTabbarWidget;

// One gift of the calendar (or one invest package).
class RollupItemUI final : public engine::ComponentT<RollupItemUI, BaseButtonUI> {
 public:
  engine::Handle<engine::Text> lbQuantity, lbDay;
  engine::Handle<engine::Image> imgType;
  engine::Handle<engine::GameObject> check, BadgeImg;

  Data::BaseItemRef gift;
  int index_ = 0;
  bool canReceive = false;
  bool isReceived = false;
  std::function<void(bool)> OnReceived;

  // The calendar form; nothing without a row or when the row gives no item.
  void SetData(const std::shared_ptr<LocalData::DailyGiftLocalData>& row, int index, std::function<void(bool)> callback);
  // The invest form: the package's first gift, claimable look, no tap action.
  void SetData(const std::shared_ptr<LocalData::InvestItemData>& package, int index);
  // The quantity with the VIP bonus of gems or crystals, rounded half to even.
  static int GetValueBonusFromVip(int quantity, VipBuffType type);
  static int GetValueBonusFromVip(const Data::BaseItem& item);
  engine::SpriteRef GetSprite(int itemType, int id) const;
  void SetStateUI(bool isReceive, bool isShowNotify);
  void OnClickBtn() override;
  // The claim: the mark and the gift, stored together; false when nothing was given.
  bool UpdateReceivedData(const Data::BaseItemRef& item);
  void UpdateReceiveUI(const Data::BaseItem& item);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A week's tab.
class DailyGiftTabUI final : public engine::ComponentT<DailyGiftTabUI, BaseButtonUI> {
 public:
  engine::Handle<engine::Text> Namelb;
  engine::Handle<engine::GameObject> NotifyGo;

  void SetTabName(const std::string& name);
  void SetNotify(bool shown);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The tabs' content: the seven cells of the shown week.
class DailyGiftContentUI final : public engine::ComponentT<DailyGiftContentUI> {
 public:
  static constexpr int kDaysPerTab = 7;
  static constexpr int kTabs = 4;

  std::vector<engine::Handle<DailyGiftTabUI>> Tabs;
  std::vector<engine::Handle<RollupItemUI>> GiftsUI;
  int indexTab = 0;
  std::vector<std::shared_ptr<LocalData::DailyGiftLocalData>> data;

  // Titles the tabs and shows the current one.
  void OnEnable() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int index);
  void SetData(const std::vector<std::shared_ptr<LocalData::DailyGiftLocalData>>& rows, int startIndex);
  // The badge on the tab of the next gift; none once today's is claimed.
  void SetStateTab();
  void HandleOnReceived(bool received);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class RollupScene final : public engine::ComponentT<RollupScene, SSController> {
 public:
  // The name the world map and the settings open it by.
  static constexpr const char* kName = SceneNameConstants::ROLLUP_POPUP.data();

  engine::Handle<CheckWaitConnect> checkWait;
  engine::Handle<ShopTabbarWidget> tabbar;

  // Each opening: the connection check, then LoadData (or a close without a connection).
  void OnSet(const std::any& data) override;
  // Selects the week of the next gift (the last one after all 28).
  void LoadData();
  static int TabOfNextGift();

  static void RegisterScene(engine::Engine& engine);
};
