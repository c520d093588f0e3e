// "DialogPopupScene": a short conversation, one line at a time, between two
// portraits (one per side). The map scripts and the world map's tournament
// lesson open it and go on in its close callback. While the first-map lesson
// is not complete it also offers the lesson's skip and the cloud restore.
#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Image;
class Text;
class GameObject;
}  // namespace engine

struct DialogPopupData {
  int mapID = 0;  // 0: the first-map lesson
  int dialogID = 0;
  std::vector<std::string> characters;  // portrait pictures by character id
};

struct DialogComponent {
  int id = 0;    // character id, an index into the data's characters
  int side = 0;  // 0 left, 1 right
  std::string text;
  bool operator==(const DialogComponent&) const = default;
};

class DialogPopupScene : public engine::ComponentT<DialogPopupScene, SSController> {
 public:
  static constexpr const char* kName = "DialogPopupScene";
  static inline DialogPopupScene* Instance = nullptr;

  // What a portrait slot last played (the shared animator trigger names).
  enum class SlotState { INIT, DIALOG_APPEAR, DIALOG_SAY, DIALOG_LISTEN, DIALOG_DISAPPEAR };

  std::array<engine::Handle<engine::Image>, 2> portraits;
  engine::Handle<engine::Text> dialogText;
  engine::Handle<engine::GameObject> gamePlayGo;

  DialogPopupData d;
  std::vector<DialogComponent> dialog;
  int counter = 0;
  bool isClosing = false;
  std::array<int, 2> charID{-1, -1};
  std::array<bool, 2> isSaying{false, false};
  std::array<SlotState, 2> slot{SlotState::INIT, SlotState::INIT};
  bool isSkip = false;
  bool isHidePopup = false;

  // "id_side_text" lines split at "@"; a line of fewer fields is an empty line.
  static std::vector<DialogComponent> Parse(const std::string& text);
  static std::string Key(int mapID, int dialogID);

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  // Data of another type opens an empty conversation (logged).
  void OnSet(const std::any& data) override;
  void OnTap();
  void OnClickSkipButton();
  void OnIPlayedBeforeButtonClick();
  void Hide();
  void IEHidePopup() { Hide(); }
  void OnSkip();

  static void RegisterScene(engine::Engine& engine);

 private:
  engine::Routine Reading();
  engine::Routine HideAfter(double seconds);
  void Play(int s, SlotState state);
  void StoreSkip();
};
