/*
 * Builds an exit-role button whose font follows its height: the default height of 80 gets size 30,
 * anything lower gets 26.
 */
#include "game/profile/startup/CloseButton.h"

#include "engine/ui/Button.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/UiBuild.h"

engine::GameObject& AddCloseButton(engine::Engine& e, engine::GameObject& parent, engine::Vec2 position,
                                   engine::Vec2 size) {
  return UiBuild::AddButton(e, parent, "ButtonExit", position, size, UiBuild::ButtonRole::Exit,
                            LocalizeUtils::GetText("mainmenu/close"), nullptr, size.y < 80 ? 26 : 30)
      .gameObject();
}
