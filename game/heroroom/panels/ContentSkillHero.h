// The hero room's skill panel: the chosen hero's four skills (the active one
// first), the chosen skill's name, description and cooldown, the unspent
// points, training one point into the chosen skill (the active skill's second
// and third levels need hero levels 5 and 10) and a reset of every skill for
// 50 gems. A description whose placeholders do not parse keeps the last text
// and is logged, and reported once per text and language.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Data {
class HeroItem;
class Skill;
}  // namespace Data

namespace HeroRoom {

class HeroScene;

class SkillHeroItemUI final : public engine::ComponentT<SkillHeroItemUI> {
 public:
  engine::Handle<engine::Image> imgSkill, imgUpgrade;
  engine::Handle<engine::Toggle> toggle;
  std::vector<engine::Handle<engine::GameObject>> listUpgrade;
  std::function<void(int)> OnChange;
  int level = 0;  // the shown skill's level
  int index = 0;

  void InitData(std::function<void(int)> callback, int skillIndex);
  void SetData(const Data::Skill* skill, engine::SpriteRef icon);
  // One level more, kept to the skill limit, on the hero's record.
  void UpgradeSkill(Data::HeroItem& hero);
  void OnToggleChange(bool on);
  void Select() { OnToggleChange(true); }
};

class ContentSkillHero final : public engine::ComponentT<ContentSkillHero> {
 public:
  static constexpr float gemResetSkill = 50;

  engine::Handle<engine::Text> lbNameSkill, lbDetailsSkill, lbSkillCooldown, lbSkillPoint;
  engine::Handle<engine::GameObject> upgradeContent;
  engine::Handle<engine::Button> btnTrain, btnResetSkill;
  engine::Handle<HeroScene> heroScene;
  engine::Handle<engine::ToggleGroup> group;
  std::vector<engine::Handle<SkillHeroItemUI>> listSkill;
  std::map<int, std::string> mapDetails;
  int data = -1;  // the id of the hero shown
  int indexSkill = 0;
  int pointCurrent = 0;

  void Awake() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tab);
  void SetData(Data::HeroItem* hero);
  void OnChange(int index);
  void TrainSkill();
  void OnClickBtnResetSkill();
  static void SetStateButtonReset(engine::Button& button, bool on);

  static ContentSkillHero& Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene);

 private:
  Data::HeroItem* Hero() const;
  static inline std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace HeroRoom
