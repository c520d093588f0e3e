// The hero panel of the rune screen: the selected hero's six rune slots of
// the set in use with its level and large picture, or the menu of a tapped
// rune in place of the details. A tapped slot opens its rune's menu and
// ticks the slot; the bag list's selection broadcast ticks the slot showing
// the same rune.
#pragma once

#include <array>

#include "engine/core/Handle.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace HeroRoom {

class RuneItemUI;
class RuneListItem;
class RuneMenuContent;

class RuneHeroContentDetails final : public engine::ComponentT<RuneHeroContentDetails> {
 public:
  engine::Handle<engine::Text> heroLevelLb;
  engine::Handle<engine::Image> heroLargeImg;
};

class RuneHeroContent final : public engine::ComponentT<RuneHeroContent, RuneContentUI> {
 public:
  static constexpr int kSlots = 6;

  std::array<engine::Handle<RuneItemUI>, kSlots> RunesUI;
  engine::Handle<RuneHeroContentDetails> details;
  engine::Handle<RuneMenuContent> menu;
  engine::Handle<RuneListItem> runeListItem;
  bool isListen = false;

  void SetData(int hero, RuneCallback onResult) override;
  void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) override;
  // True shows the menu, false the hero details.
  void SetActive(bool showMenu);
  void SetListenSelectItem(RuneListItem* list);
  void HandleOnClick(const Data::RuneItemRef& rune, int slot);
  void HandleOnClickItem(Data::RuneItemRef rune);
  void ReloadData();
  void OnDestroy() override;

  static RuneHeroContent& Build(engine::Engine& e, engine::GameObject& parent);
};

}  // namespace HeroRoom
