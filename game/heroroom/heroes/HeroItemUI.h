// The hero room's parts below the screen: the hero cell (also a row of the
// rune screen's hero list), the level-up, top-level and unlock buttons, and
// the voice clips played when a hero is chosen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/ui/RecyclingList.h"
#include "game/config/meta/ShopData.h"
#include "game/profile/sections/Info.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace HeroRoom {

// One hero cell of the list: icon, level, lock, skill-point badge and the
// selection frame. Cells are reused, so the shown hero is read from `data`.
class HeroItemUI final : public engine::ComponentT<HeroItemUI, engine::RecyclingListCell> {
 public:
  engine::Handle<engine::Image> img, imgLock, ImgBadge;
  engine::Handle<engine::Text> lbLevel;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::GameObject> IsSelectedGo;
  std::function<void(int)> OnSelect;
  // The id of the hero shown, -1 for none. The record is looked up in the
  // profile each time: a restore replaces the hero list.
  int dataId = -1;

  Data::HeroItem* data() const;

  void Awake() override;
  void OnDisable() override { UpdateSelect(false); }
  // The hero room's form: the icon given, badge by skill points.
  void SetData(Data::HeroItem* hero, engine::SpriteRef icon, std::function<void(int)> callback, int ignored);
  // The rune screen's form: the button works only for an owned hero, no badge.
  void SetData(Data::HeroItem* hero, std::function<void(int)> callback, int ignored);
  void RefreshData();
  void UpdateBadge(int count);
  void UpdateSelect(bool on);
  void Select();
  void Deselect() { UpdateSelect(false); }
  void UpdateSelectRune(int heroId);
  void HandleRuneSelectedHero(int heroId) { UpdateSelectRune(heroId); }
  void OnClickBtn();
  bool CheckHeroExists(int heroId) const { return dataId >= 0 && dataId == heroId; }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void DrawLevelAndLock(const Data::HeroItem& hero);
};

// Buys the next level: its price and currency icon; shown for an owned hero below the top level.
class LevelUpButtonUI final : public engine::ComponentT<LevelUpButtonUI> {
 public:
  engine::Handle<engine::Text> priceLb;
  engine::Handle<engine::Image> iconImg;
  void SetData(const Data::HeroItem* hero, const LocalData::ShopItemData* row, int price);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The top-level sign: shown at or above the level limit.
class MaxLevelUpButtonUI final : public engine::ComponentT<MaxLevelUpButtonUI> {
 public:
  void SetData(const Data::HeroItem* hero);
};

// Unlocks a hero: shown while the hero is locked, with the row's price and currency.
class UnlockButtonUI final : public engine::ComponentT<UnlockButtonUI> {
 public:
  engine::Handle<engine::Text> priceLb, priceOnlyBuyLb;
  engine::Handle<engine::Image> spentImg, spentOnlyBuyImg;
  void SetData(const Data::HeroItem* hero, const LocalData::ShopUnlockHeroItemData* row);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

struct HeroVoice {
  std::vector<engine::AudioClipRef> voices;
  // One clip drawn at random, or none without clips.
  engine::AudioClipRef GetRandomVoice() const;
};

// The clips of every hero, by hero id, read from the voice list in the data
// folder ("config/hero_voices.json": one list of sound names per hero). A
// hero without clips is silent.
class HeroVoices final : public engine::ComponentT<HeroVoices> {
 public:
  std::vector<HeroVoice> heroVoice;
  // Entry id, or entry 0 for an id outside the list.
  engine::AudioClipRef GetRandomVoice(int heroId) const;
  // Fills the clips from the list; a missing or broken list is logged and leaves none.
  void Load(engine::Engine& e);
};

}  // namespace HeroRoom
