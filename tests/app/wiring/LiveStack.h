// A wired battle behind the live screen stack instead of the recorder: the
// common popups and blank main menu and world map, so that the battle's end
// opens its real popups, and taps on any scene's objects by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"

class BlankScreen : public engine::ComponentT<BlankScreen, SSController> {};

template <class Battle>
class LiveStack : public Battle {
 protected:
  LiveStack() {
    Gameplay::BattleScreens::registered = nullptr;  // the live stack, not the recorder
    RegisterCommonPopupScenes(this->engine());
    for (const char* name : {"MainMenu", "WorldMap"}) {
      this->engine().scenes().Register(name, [name](engine::Engine& e, engine::Scene&) {
        engine::GameObject& root = engine::CreateCanvas(e, name).gameObject();
        root.AddComponent<SSRoot>();
        root.AddComponent<BlankScreen>();
      });
    }
    stack = &this->engine().CreateObject("RootScene").template AddComponent<SSSceneManager>();
    Settle();
    stack->SetCanKeyBack(true);
  }
  ~LiveStack() override {
    SSApplication::Clear();
    ServiceHooks::Clear();
  }

  // Frames until the stack has been idle for half a second.
  void Settle() {
    for (int idle = 0, i = 0; idle < 25 && i < 600; ++i) {
      this->Frames(1);
      idle = stack->IsBusy() || stack->IsShowLoading() ? 0 : idle + 1;
    }
  }
  void Press(std::string_view name) {
    engine::GameObject* object = this->engine().scenes().Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name;
    this->Tap(object->template GetComponent<engine::RectTransform>()->worldCenter());
    Settle();
  }
  // A tap on an object by its path below a scene's root.
  void PressIn(const char* scene, const std::string& path) {
    engine::GameObject* root = stack->GetRoot(scene);
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    ASSERT_NE(object, nullptr) << scene << "/" << path;
    ASSERT_TRUE(object->activeInHierarchy()) << scene << "/" << path;
    this->Tap(object->template GetComponent<engine::RectTransform>()->worldCenter());
    Settle();
  }

  SSSceneManager* stack = nullptr;
};
