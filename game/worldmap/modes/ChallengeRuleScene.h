// The popup "ChallengeRuleScene" that a hell battle's challenge button opens
// with a list of ChallengeRuleItem (each rule's text, whether the battle
// keeps it so far, and its kind). The battle stands still while it is up:
// it saves the time scale when enabled, sets 0, and gives the saved scale
// back when disabled, however it was closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

class ChallengeRuleItemUI final : public engine::ComponentT<ChallengeRuleItemUI> {
 public:
  engine::Handle<engine::Text> detailsLb;
  engine::Handle<engine::GameObject> isPassGo;  // the broken-rule sign

  // The lives rule shows no sign: a life lost mid-battle is no broken rule yet.
  void SetData(const std::string& details, bool isPass, ChallengeConditionType type);
};

class ChallengeRuleScene final : public engine::ComponentT<ChallengeRuleScene, SSController> {
 public:
  static constexpr const char* kName = "ChallengeRuleScene";

  std::vector<engine::Handle<ChallengeRuleItemUI>> conditionsUI;
  float timeScale = 1;

  void OnEnable() override;
  void OnDisable() override;
  // A list of ChallengeRuleItem fills the lines (the rest hidden); anything else changes nothing.
  void OnSet(const std::any& value) override;

  static void RegisterScene(engine::Engine& engine);
};
