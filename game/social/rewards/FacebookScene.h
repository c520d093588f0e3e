// The social-network rewards popup ("FacebookScene"): four actions, each a
// row with its count, its limit, the reward of the next one and a button:
// a like of the maker's fan page and joining its group (rewarded a limited
// number of times in the whole game), sharing the store link and inviting
// friends (a limited number of times a day). Rows, limits and rewards come
// from the social table (row index = FBType).
//
// A like or a join counts at once and pays when the player comes back to the
// game (the sweep 0.2 s later, or when the popup shows). Every payment is one
// profile claim: the received flags and the rewards are stored together, so
// a kill at any moment pays each reward exactly once. Main thread only.
#pragma once

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/social/FacebookService.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace Data {
class FacebookData;
class DailyFacebook;
}  // namespace Data
namespace LocalData {
class FBItemData;
}

// A profile-side copy of a social table row.
class FBItem {
 public:
  int Id = 0;
  int Type = 0;
  int Quantity = 0;
  std::vector<int> Gifts;

  explicit FBItem(const LocalData::FBItemData& row);
  // Entry `index` of the reward list; outside it the last entry when `clamp`, else 0.
  int GetQuantityGift(int index, bool clamp) const;
  int GetTypeGift() const { return Type; }
};

// One reward cell of the share and invite rows.
class FBGiftItemUI final : public engine::ComponentT<FBGiftItemUI> {
 public:
  engine::Handle<engine::Text> lbQuantity, lbName, lb;
  engine::Handle<engine::Image> image;
  engine::Color colorText{1, 1, 1, 1};

  void SetData(int quantity, const std::string& nameKey, bool received);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// One action's row.
class FBItemUI final : public engine::ComponentT<FBItemUI> {
 public:
  engine::Handle<engine::Text> lbQuantity, lbCount;
  engine::Handle<engine::GameObject> receiveGo;
  std::vector<engine::Handle<FBGiftItemUI>> Gifts;

  void SetData(FBType type);
  void OnClickBtn() {}
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class FacebookScene final : public engine::ComponentT<FacebookScene, SSController> {
 public:
  static constexpr float kSweepDelay = 0.2f;

  std::vector<engine::Handle<FBItemUI>> Items;
  Data::FacebookData* data = nullptr;
  Data::DailyFacebook* daily = nullptr;
  std::vector<FBType> types;
  std::vector<Data::RewardItem> gifts;
  bool isRefreshData = false;

  static void RegisterScene(engine::Engine& engine);

  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnApplicationPause(bool paused) override;

  // The action's limit (its row's quantity; 0 without a row).
  static int Limit(FBType type);
  bool CheckCanReceive(FBType type) const;
  static bool CheckLimitCount(FBType type, int count);
  void SetDataCanReceive(FBType type, int added);
  void SetDataReceived(FBType type);
  void SetDataReceived(const std::vector<FBType>& list);
  void CheckReceive();
  void UpdateReward(const std::vector<FBType>& list, const std::vector<Data::RewardItem>& rewards);
  void UpdateReward(FBType type, const Data::RewardItem& gift);

  void OnClickLikeButton();
  void OnClickJoinGroupButton();
  void OnClickShareButton();
  void OnClickInviteButton();
  void OnClickLoginFacebook();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Create();
  void RefreshRows(const std::vector<FBType>& list);
  void RefreshAll();
  void HandleRestoreData() { isRefreshData = true; }
  void OnShareAnswer(FBType type, FacebookResultCode code);
  void OnInviteAnswer(FBType type, FacebookResultCode code);
  bool created_ = false;
};
