// The hero room's skin panel: one cell per skin of the chosen hero's
// template, in a toggle group. A skin the hero owns (skin 0 always) can be
// selected; one held back (isLock) offers select too, which keeps skin 0
// until it is owned; any other is taken for free after a question.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/heroes/anim/BaseHeroSkinModule.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class ToggleGroup;
}  // namespace engine

namespace Data {
class HeroItem;
}

namespace HeroRoom {

class HeroScene;

// What a skin cell reports when it is chosen.
struct ContentSkinData {
  int idHero = -1;
  int indexSkin = 0;
  bool isLock = false;
  bool isOwner = false;
};

class SkinHeroItemUI final : public engine::ComponentT<SkinHeroItemUI, BaseToggleUI> {
 public:
  engine::Handle<engine::Image> Img;
  std::function<void(const ContentSkinData&)> callback;
  SkinHero skin;
  int data = -1;  // the hero's id

  void SetData(const SkinHero& skinHero, const Data::HeroItem& hero, engine::ToggleGroup* group,
               std::function<void(const ContentSkinData&)> onChange);
  void OnValueChanged(bool isSelect) override;
  void Select() override { OnValueChanged(true); }
  // The picture is a child: a copied cell must point at its own.
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ContentSkinHero final : public engine::ComponentT<ContentSkinHero> {
 public:
  engine::Handle<engine::ToggleGroup> toggleGroup;
  engine::Handle<engine::GameObject> cellTemplate, layout;
  engine::Handle<HeroScene> heroScene;
  engine::Handle<engine::Button> btnBuySkin, btnSelectSkin;
  std::vector<engine::Handle<SkinHeroItemUI>> listUI;
  ContentSkinData dataCallback;
  int data = -1;  // the hero's id

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tab);
  // One cell per skin of the hero's template; none (an empty panel) without skins.
  void SetData(Data::HeroItem* hero);
  void OnChange(const ContentSkinData& d);
  void OnClickBtnBuySkin();
  void OnClickBtnSelectSkin();
  void UpdateData(bool yes);

  // The skins on the hero's template, or none (logged) when it has none.
  static std::vector<SkinHero> SkinsOf(engine::Engine& e, int heroId);
  static ContentSkinHero& Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene);
};

}  // namespace HeroRoom
