// One level cell of the upgrade screen: the level's picture, its star cost
// and the bought sign. A level already bought shows the sign; the next level
// is drawn normal when the spendable stars cover it and grey otherwise, as is
// every later level. Choosing the cell reports its line, level and picture.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/config/units/ResearchData.h"
#include "game/foundation/widgets/BaseWidgets.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
class ToggleGroup;
}  // namespace engine

namespace HeroRoom {

class UpgradeItemUI final : public engine::ComponentT<UpgradeItemUI, BaseToggleUI> {
 public:
  using Callback = std::function<void(int line, int level, engine::SpriteRef picture)>;

  engine::Handle<engine::GameObject> starGo, unlockGo, highLightAnimation;
  engine::Handle<engine::Image> imgStar, img;
  engine::Handle<engine::Text> lbStar;
  Callback callback;
  int index = 0;      // the line
  int indexItem = 0;  // the level index
  bool grey = false;  // drawn grey (not affordable or not the next level)

  // `bought` is the line's bought level (-1 for a locked line), `spendable` the stars left.
  void SetData(int line, int level, int bought, const LocalData::UpgradeItemData::UpgradeData* cost, int spendable,
               Callback onChosen, engine::ToggleGroup* group);
  void OnValueChanged(bool isSelect) override;
  void Select() override;
  void Lock();

  static UpgradeItemUI& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, const std::string& picture,
                              const std::string& star);

 private:
  void Tint(bool normal, bool withLabel);
};

}  // namespace HeroRoom
