// The world map's two themes (lands): one button per theme shows that
// theme's node holder and scenery and hides the other's. The choice is kept
// in the key-value store ("worldmap_select_index"). The second theme opens
// with a star on map index 19; until then its button is drawn grey, yet a
// tap still opens it. Its badge shows from that star until the theme was
// opened once.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Image;
}
class BadgeUI;

enum class WorldmapType { Worldmap0 = 0, Worldmap1 = 1, None = 2 };

class WorldmapSelectThemeUI final : public engine::ComponentT<WorldmapSelectThemeUI, BaseButtonUI> {
 public:
  engine::Handle<engine::GameObject> selectedGo;
  WorldmapType worldmapType = WorldmapType::Worldmap0;
  // The theme's objects: its node holder and scenery.
  std::vector<engine::Handle<engine::GameObject>> worldmapGo;
  engine::Handle<engine::Image> myImage;
  std::function<void(WorldmapType)> onClick;

  void SetData(engine::SpriteRef picture, std::function<void(WorldmapType)> action, bool open);
  // An open theme is drawn plainly, a locked one grey.
  void SetImage(bool open);
  void OnClickBtn() override;
  void Select();
  void Deselect();
  bool IsSelected() const;
};

class WorldmapThemeController final : public engine::ComponentT<WorldmapThemeController> {
 public:
  std::vector<engine::Handle<WorldmapSelectThemeUI>> btns;
  // Badge 0 is always off; badge 1 marks the second theme.
  std::vector<engine::Handle<BadgeUI>> badges;
  std::vector<engine::SpriteRef> sprites;
  // Told of every theme opened (the world map scrolls to the theme's first map).
  std::function<void(WorldmapType)> onOpened;

  void Start() override;
  void OnEnable() override;

  void SetData();
  void RefreshData();
  void UpdateBadge();
  void OpenWorldmap(WorldmapType type);
  void HandleOnClick(WorldmapType type) { OpenWorldmap(type); }
  static bool CheckConditionOpenWorldmap(WorldmapType type);
  // Null for an index without a picture.
  engine::SpriteRef GetSprite(int index) const;
  WorldmapType Selected() const { return selected_; }

 private:
  WorldmapType selected_ = WorldmapType::None;
};
