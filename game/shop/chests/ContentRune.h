// The shop's rune tab ("ContentRune"): the single chest (one rune; free every
// 4 hours by the server clock and the real time since start-up, else a rune
// key, else gems) and the eleven chest (keys or gems; its first rune is star
// 2). An opening draws its runes once, is confirmed by the shop service, then
// books the runes and the charge (or the free time) in one claim, and plays
// the chest's animation (data/anims/rune_chest.json), whose event shows the
// runes under a shield that closes on a tap once the animation completed.
// Taps on the chests are ignored while the shield is up.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/config/units/RuneRows.h"
#include "game/profile/runes/RuneItem.h"
#include "game/shop/shop/ShopScene.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

enum class RuneOpenType { Free = 0, Key = 1, Gem = 2, None = 3 };
enum class RuneItemType { OpenOnce = 0, OpenMulti = 1, None = 2 };

class RuneShieldClaim final : public engine::ComponentT<RuneShieldClaim> {
 public:
  engine::Handle<engine::Image> bg;
  engine::Handle<engine::GameObject> text;
  engine::Handle<engine::Button> btn;
  std::function<void()> OnClick;
  bool isOpen = false;

  void Init();
  void Show(std::function<void()> action);
  void SetCanClick();
  void OnClickBtn();
  void Hide();
};

namespace Shop {
// One rune shown by the chest: its icon, star background and star fill.
class RuneItemUI final : public engine::ComponentT<RuneItemUI> {
 public:
  engine::Handle<engine::Image> img, imgBg;
  engine::Handle<engine::GameObject> imgStar;  // its x scale is the fill
  void SetData(const Data::RuneItem* rune);
};
}  // namespace Shop

class RuneShopItemUI : public engine::ComponentT<RuneShopItemUI, ShopItemUI> {
 public:
  engine::Handle<RuneShieldClaim> _shield;
  RuneOpenType runeOpenType = RuneOpenType::None;
  std::function<void(RuneOpenType)> OnClickOpen;
  engine::Handle<engine::Text> nameLb, priceLb;
  engine::Handle<engine::Image> image;
  float price = 0;
  int itemType = 0;

  void ReloadData() override { SetData(data); }
  void OnClickBtn();

 protected:
  // Key when the row's key price is rune keys the player has, with its price.
  bool TryKey(const LocalData::RuneSummomItemData& row);
  void ShowPrice();
};

class RuneOpenOnceItemUI final : public engine::ComponentT<RuneOpenOnceItemUI, RuneShopItemUI> {
 public:
  engine::Handle<engine::GameObject> freeButtonGo;
  engine::Handle<engine::Text> timeRemain;
  void SetData(const LocalData::BaseItemDataRef& row) override;
  void Update() override;
};

class RuneOpenMultiItemUI final : public engine::ComponentT<RuneOpenMultiItemUI, RuneShopItemUI> {
 public:
  engine::Handle<engine::Text> detailsLb;
  engine::Handle<engine::GameObject> starImg;
  void SetData(const LocalData::BaseItemDataRef& row) override;
};

class ContentRune final : public engine::ComponentT<ContentRune, ContentShopTab> {
 public:
  static constexpr int kFreeSeconds = 14400;
  static constexpr int kMultiRunes = 11;

  std::vector<engine::Handle<RuneShopItemUI>> Items;
  engine::Handle<engine::SkeletonAnimation> skeletonGrapphic;
  engine::Handle<Shop::RuneItemUI> rune;
  std::vector<engine::Handle<Shop::RuneItemUI>> runes;
  engine::Handle<engine::GameObject> runesGo;
  engine::Handle<RuneShieldClaim> shield;
  std::vector<Data::RuneItemRef> gifts;

  void OnActivated() override;
  void SetData(const std::vector<LocalData::BaseItemDataRef>* rows) override;
  void ReloadData() override;
  void HandleOnClickOpenOnce(RuneOpenType type);
  void HandleOnClickOpenMulti(RuneOpenType type);
  // The gem price of an opening: the row price cut, the VIP reduction rounded half to even.
  static std::shared_ptr<LocalData::RewardItemData> GemPrice(const LocalData::RuneSummomItemData& row);

  static ContentRune& Build(engine::Engine& e, engine::GameObject& root, engine::Vec2 size);

 private:
  // Books an opening in one claim; false when nothing was stored.
  bool Book(const std::vector<Data::RuneItemRef>& drawn, const LocalData::RewardItemData* price, bool multi);
  void Play(bool multi);
  void SetRuneActive(RuneItemType type);
  void Open(int rowIndex, RuneOpenType type);
  int eventListener_ = 0;
  int completeListener_ = 0;
};
