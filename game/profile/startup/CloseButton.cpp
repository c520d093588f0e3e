#include "game/profile/startup/CloseButton.h"

#include "engine/ui/Button.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/UiBuild.h"

engine::GameObject& AddCloseButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 position) {
  return UiBuild::AddButton(e, parent, "ButtonExit", position, {200, 80}, UiBuild::ButtonRole::Exit,
                            LocalizeUtils::GetText("mainmenu/close"), nullptr, 30)
      .gameObject();
}
