// The hero room's information panel: the chosen hero's stats at its level,
// each with the bonus that research, runes, rune sets, VIP and skills add
// (green, shown only when it helps). Attack speed is shown as attacks per
// second; a shorter respawn time shows its cut after a minus sign.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace HeroRoom {

class HeroScene;

class ContentInfoHero final : public engine::ComponentT<ContentInfoHero> {
 public:
  engine::Handle<engine::Text> lbHp, lbAtkMax, lbDef, lbRes, lbAtkSpd, lbAtkRange, lbCritRate, lbCritDamage, lbHpRegen,
      lbLifeSteal, lbMoveSpd, lbRespawnTime, lbCooldownReduction;
  engine::Handle<HeroScene> heroScene;
  int heroData = -1;  // the id of the hero shown last

  void OnTabbarChanged(int tab);
  void Refresh();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  // The texts of one stat: total and the base layer.
  static std::string Plain(float total, float base);
  static std::string Percent(float total, float base);
  static std::string Damage(float minTotal, float maxTotal, float minBase);
  static std::string AttacksPerSecond(float intervalTotal, float intervalBase, const std::string& word);
  static std::string WithWord(float total, float base, const std::string& word);
  static std::string Respawn(float total, float base);

  static ContentInfoHero& Build(engine::Engine& e, engine::GameObject& parent, HeroScene& scene);
};

}  // namespace HeroRoom
