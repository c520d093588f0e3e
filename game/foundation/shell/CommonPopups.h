// The standard popups every message and question to the player goes
// through, opened by name on the popup stack with a data record (PopUpUtils
// is their front): a notice that closes itself after 2 s of game time, a
// titled notice, a yes/no question, an offer to get missing items, a
// two-choice question and the reward gifts. Each is the root component of
// the scene of the same name; RegisterScenes builds those scenes.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct RequirePopupData {
  std::string details;
  std::string title;
  std::string btnOkName;
  std::string btnExitName;
  std::function<void(bool isOk)> callback;
};

namespace UI {

struct NotifyRequirePopupData {
  std::string title;
  std::string content;
};

struct RequireBuyItemData {
  std::string require;
  std::function<void(bool isOk)> callback;
  std::vector<RewardEntry> items;
  bool ShowExitBtn = false;
};

enum class RequireChoiceCallbackType { RewardVideo, Gem, Exit, None };

struct RequireChoicePopupData {
  RewardEntry leftItem;
  RewardEntry rightItem;
  std::function<void(RequireChoiceCallbackType)> callback;
  std::string message;
};

}  // namespace UI

// Lays out one tile per entry under `layout`, growing the tiles from the
// template when there are too few; tiles past the entries are deactivated.
void LayoutRewardTiles(engine::GameObject* layout, const RewardItemUI* giftPrefab,
                       std::vector<engine::Handle<RewardItemUI>>& tiles, const std::vector<RewardEntry>& entries);

class NotifyPopupScene final : public engine::ComponentT<NotifyPopupScene, SSController> {
 public:
  static constexpr float kShowSeconds = 2;
  engine::Handle<engine::Text> lbText;
  engine::Handle<engine::Image> imgBg;

  void OnSet(const std::any& data) override;
  // The back key only plays its sound here.
  void OnBackKeyPressed() override {}
  // A close by any other way cancels the pending self-close, which would close the next popup.
  void OnHide() override;
  // Closes this notice wherever it is in the popup stack; also the tap action.
  void Hide();
};

namespace UI {

class NotifyRequirePopupScene final : public engine::ComponentT<NotifyRequirePopupScene, SSController> {
 public:
  engine::Handle<engine::Text> lbText;
  engine::Handle<engine::Text> titleLb;
  void OnSet(const std::any& data) override;
};

}  // namespace UI

class RequirePopupScene final : public engine::ComponentT<RequirePopupScene, SSController> {
 public:
  engine::Handle<engine::Text> lbBtnExit, lbBtnOk, lbTitle, lbContent;
  std::optional<RequirePopupData> data;
  bool isOk = false;

  void OnSet(const std::any& value) override;
  void OnClickBtn(bool ok);
  // The stack deactivates the popup after its close: the answer goes out then
  // (false after a close by the back key).
  void OnDisable() override;
};

namespace UI {

class RequireBuyItemScene final : public engine::ComponentT<RequireBuyItemScene, SSController> {
 public:
  engine::Handle<engine::Text> RequireLb;
  engine::Handle<RewardItemUI> giftPrefab;
  std::vector<engine::Handle<RewardItemUI>> Items;
  engine::Handle<engine::GameObject> layout;
  std::optional<RequireBuyItemData> data;
  bool isOk = false;

  void OnSet(const std::any& value) override;
  void OnClickBtn(bool ok);
  // The answer goes out as the close starts.
  void OnHide() override;
};

class RequireChoicePopupScene final : public engine::ComponentT<RequireChoicePopupScene, SSController> {
 public:
  engine::Handle<engine::Text> ContentLb;
  engine::Handle<RewardItemUI> leftItem, rightItem;
  engine::Handle<engine::Button> leftBtn, rightBtn;
  std::function<void(RequireChoiceCallbackType)> callback;
  RequireChoiceCallbackType callbackType = RequireChoiceCallbackType::None;

  void OnSet(const std::any& value) override;
  // 0 the rewarded video, 1 gems, anything else exit.
  void OnClickBtn(int index);
  void OnDisable() override;
};

}  // namespace UI

class RewardGiftPopupScene final : public engine::ComponentT<RewardGiftPopupScene, SSController> {
 public:
  std::vector<engine::SpriteRef> spriteGifts;
  std::vector<engine::Handle<RewardItemUI>> Items;
  engine::Handle<RewardItemUI> giftPrefab;
  engine::Handle<engine::GameObject> layout;
  engine::Vec2 gemItemSize{120, 120}, powerItemSize{110, 110}, crystalItemSize{120, 120}, keyRuneItemSize{100, 100},
      sizeGift{100, 100};
  engine::Vec3 posGift;

  // Shows the rewards of the data, equal ones merged (the caller's list is not changed).
  void OnSet(const std::any& data) override;
  engine::Vec3 GetPositionGift() const { return posGift; }
  // The rewards on show.
  const std::vector<RewardEntry>& shown() const { return shown_; }

 private:
  engine::Vec2 PictureSize(int itemType) const;
  std::vector<RewardEntry> shown_;
};

class RatingPopupScene final : public engine::ComponentT<RatingPopupScene, SSController> {};

// Builds the popup scenes: "NotifyPopupScene", "NotifyRequirePopupScene",
// "RequirePopupScene", "RequireBuyItemScene", "RequireChoicePopupScene",
// "RewardGiftPopupScene" and "RatingPopupScene" (those not registered yet).
void RegisterCommonPopupScenes(engine::Engine& engine);
