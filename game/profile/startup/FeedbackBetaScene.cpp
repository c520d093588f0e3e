/*
 * Shows the version and the player's id with the login provider, and gives control back to the
 * opener when the popup goes away. RegisterScene hands the engine a builder that makes the canvas,
 * labels and buttons and ties the buttons to the component. OnSet then fills the labels and keeps
 * the opener's datum, and OnDisable calls the resume function inside it. The quit handler never
 * calls resume itself; it only asks the scene stack to hide the menu.
 */
#include "game/profile/startup/FeedbackBetaScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/StartupHooks.h"

void FeedbackBetaScene::OnSet(const std::any& datum) {
  // The pointer form of any_cast yields null for an empty any or another type instead of throwing.
  // Opening without a FeedbackBetaData therefore resets data, and a resume kept from an earlier
  // opening cannot run for this one.
  const auto* given = std::any_cast<FeedbackBetaData>(&datum);
  data = given ? std::optional<FeedbackBetaData>(*given) : std::nullopt;
  if (versionLabel) versionLabel->SetText(GlobalFunction::GetVersionText());
  if (userIdLabel)
    userIdLabel->SetText("ID: " + BaseUser::Instance().UserInfoData().token_id + " (" +
                         StartupHooks::Get().LoginProviderName() + ")");
}

void FeedbackBetaScene::OnDisable() {
  // Both tests are needed: data is empty when the opener passed nothing usable, and calling an
  // empty std::function throws.
  if (data && data->resume) data->resume();
}

void FeedbackBetaScene::OnClickQuit() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideMenu();
}

void FeedbackBetaScene::OnClickFbFanpage() { StartupHooks::Get().OpenFanPage(); }

namespace {

engine::Text& AddLabel(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position) {
  return UiBuild::AddText(e, parent, name, position, {560, 44}, 26);
}

}  // namespace

void FeedbackBetaScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("FeedbackBetaScene")) return;
  engine.scenes().Register("FeedbackBetaScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "FeedbackBetaScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, {640, 420});
    panel.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
    panel.AddComponent<SSuGUIScaleAnimation>();
    auto& popup = root.AddComponent<FeedbackBetaScene>();
    popup.versionLabel = &AddLabel(e, panel, "Version", {0, 120});
    popup.userIdLabel = &AddLabel(e, panel, "UserId", {0, 60});
    // The listeners capture this handle and test it at click time, so a click that arrives after
    // the component is gone does nothing.
    engine::Handle<FeedbackBetaScene> self(&popup);
    UiBuild::AddButton(e, panel, "ButtonFanpage", {0, -40}, {200, 70}, UiBuild::ButtonRole::Click,
                       LocalizeUtils::GetText("mainmenu/fanpage"), nullptr, 26)
        .onClick()
        .AddListener([self] {
          if (self) self->OnClickFbFanpage();
        });
    // Quitting closes the popup as well as hiding the stack's menu.
    UiBuild::AddButton(e, panel, "ButtonQuit", {0, -140}, {200, 70}, UiBuild::ButtonRole::Exit,
                       LocalizeUtils::GetText("mainmenu/quit"), nullptr, 26)
        .onClick()
        .AddListener([self] {
          if (self) self->OnClickQuit();
        });
  });
}
