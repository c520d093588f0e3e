// The widgets of the hero and difficulty selection: a hero button of the
// grid, a battle slot that holds one of them, a difficulty button, and the
// grid's order.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Data {
class HeroItem;
}

class ButtonSelectHeroUI;

// One hero of the grid: portrait, level and a tick while a slot holds it.
// A locked hero is drawn grey and asks to go to the hero room.
class ButtonHeroUI final : public engine::ComponentT<ButtonHeroUI, BaseButtonUI> {
 public:
  engine::Handle<engine::Text> lbLevel;
  engine::Handle<engine::Image> img;
  engine::Handle<engine::GameObject> checkGo;
  int id = -1;
  std::function<void(ButtonHeroUI&)> callback;
  engine::Handle<ButtonSelectHeroUI> btnSelected;
  // Closes the selection before the hero room opens (set by the selection).
  std::function<void(int heroId)> goToHeroScene;

  void SetData(int heroId);
  void OnClickBtn() override;
  // The unlocked branch of a tap, without its sound.
  void ToggleSelectHeroButton();
  void SelectHeroButton();
  void GoToHeroScene();
  bool IsUnlocked() const;
};

// One battle slot; a slot is free exactly while its object is inactive.
class ButtonSelectHeroUI final : public engine::ComponentT<ButtonSelectHeroUI, BaseButtonUI> {
 public:
  engine::Handle<engine::Image> img;
  engine::Handle<engine::Text> lbLevel;
  engine::Handle<engine::GameObject> border;
  engine::Handle<ButtonHeroUI> btnHero;

  void Select(ButtonHeroUI& hero);
  void Deselect();
  void OnClickBtn() override;
  bool IsFree() const;
};

// One difficulty: normal, nightmare or hell (its index is the DifficultyType).
class ButtonSelectModeUI final : public engine::ComponentT<ButtonSelectModeUI, BaseButtonUI> {
 public:
  engine::Handle<engine::GameObject> selectGo;
  engine::Handle<engine::GameObject> outlineGo;
  engine::Handle<engine::GameObject> lockGo;
  engine::Handle<engine::Text> lbText;
  // Told of the tap (set by the selection).
  std::function<void()> onTap;

  void Select(bool selected);
  // A locked difficulty stays tappable: the tap explains what it needs.
  void Lock(bool locked);
  // As Lock, and not tappable while locked (the tournament's fixed difficulty).
  void TournamentLock(bool locked);
  void OnClickBtn() override;
};

// The grid's order: heroes of the last Play first, then unlocked ones, lower ids first.
struct ISortHeroSelected {
  const std::vector<int>* listIdHero = nullptr;
  // -1 when y's score is below x's, 1 when above, 0 when equal.
  int Compare(const Data::HeroItem& x, const Data::HeroItem& y) const;
  int Score(const Data::HeroItem& hero) const;
};
