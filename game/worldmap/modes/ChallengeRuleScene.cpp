/*
 * Builds the rule popup and fills its lines from the list passed to OnSet. The scene's builder
 * makes four rows and stores their handles in conditionsUI; OnSet then walks those rows and hands
 * each rule to its row's SetData. Enabling and disabling the popup saves and restores the engine's
 * time scale, so the two must come in pairs.
 */
#include "game/worldmap/modes/ChallengeRuleScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

// Despite its name, isPassGo is shown when the rule is not kept: isPass = false turns it on,
// except for HEART, where it stays off either way.
void ChallengeRuleItemUI::SetData(const std::string& details, bool isPass, ChallengeConditionType type) {
  if (detailsLb) detailsLb->SetText(details);
  if (isPassGo) isPassGo->SetActive(!isPass && type != ChallengeConditionType::HEART);
}

void ChallengeRuleScene::OnEnable() {
  timeScale = engine().time().timeScale();
  engine().time().SetTimeScale(0);
}

void ChallengeRuleScene::OnDisable() { engine().time().SetTimeScale(timeScale); }

void ChallengeRuleScene::OnSet(const std::any& value) {
  // The pointer form of any_cast gives null for another type instead of throwing.
  const auto* items = std::any_cast<std::vector<Gameplay::ChallengeRuleItem>>(&value);
  if (!items) return;
  // The loop runs over the rows, not the rules: with two rules, rows 2 and 3 are hidden; a fifth
  // rule would have no row and be left out.
  for (size_t i = 0; i < conditionsUI.size(); ++i) {
    ChallengeRuleItemUI* line = conditionsUI[i].Get();
    if (!line) continue;
    line->gameObject().SetActive(i < items->size());
    if (i < items->size()) line->SetData((*items)[i].text, (*items)[i].isPass, (*items)[i].type);
  }
}

void ChallengeRuleScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    namespace W = WorldMapWidgets;
    namespace PW = Gameplay::PopupWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 40);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<ChallengeRuleScene>();
    engine::GameObject& panel = W::Frame(e, "Panel", root, {0, 20}, {680, 420}, {0.22f, 0.07f, 0.06f, 0.96f});
    W::Caption(e, "Title", panel, {0, 160}, {600, 50}, LocalizeUtils::GetText("worldmap/challenge_rules"), 34)
        .SetColor(W::kGold);
    // Rows sit at y = 80, 14, -52 and -118, with 10 pixels between them.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& row = W::Frame(e, "Rule_" + std::to_string(i), panel, {0, 80.0f - 66.0f * static_cast<float>(i)},
                                         {600, 56}, W::kPlate);
      auto& line = row.AddComponent<ChallengeRuleItemUI>();
      line.detailsLb = &PW::Label(e, "Text", row, {-20, 0}, {520, 50}, 22);
      line.detailsLb->SetAlignment(engine::TextAnchor::MiddleLeft);
      engine::Image& broken = W::Picture(e, "Broken", row, {270, 0}, {36, 36}, "UI/Battle/tower_lock");
      line.isPassGo = &broken.gameObject();
      popup.conditionsUI.emplace_back(&line);
    }
    W::TextButton<UI::ButtonExit>(e, "ButtonClose", panel, {0, -170}, {200, 60}, LocalizeUtils::GetText("button/btnok"),
                                  W::kGreen, {}, 26);
  });
}
