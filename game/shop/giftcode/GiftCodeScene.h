// The gift-code popup "GiftCodeScene", opened from the world map's settings:
// a code typed in is checked here (not empty, the client version allowed, 4
// to 32 characters as typed), sent to the gift-code server trimmed, and the
// items of its reply are checked whole (GiftCodeReward) and given in one
// claim, then shown in the reward popup. Taps are ignored while a check or a
// claim runs, so a double tap sends one claim. The field is emptied after
// every reply.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class InputField;
}  // namespace engine

class GiftCodeScene final : public engine::ComponentT<GiftCodeScene, SSController> {
 public:
  static constexpr const char* kName = SceneNameConstants::GIFTCODE.data();
  static constexpr int kMinLength = 4;
  static constexpr int kMaxLength = 32;
  // The length notice is a fixed text, not a localisation key.
  static constexpr const char* kLengthInvalid = "Giftcode length is invalid";

  engine::Handle<engine::InputField> inputField;

  void OnShow() override;
  // The claim button.
  void OnClickBtn();
  // The local checks; the callback receives whether the code may be sent.
  void CheckGiftCode(const std::string& code, std::function<void(bool)> callback);
  // The reply of the claim: (text, HTTP status).
  void OnClaimGiftCode(const std::string& text, int status);
  bool IsBusy() const { return busy_; }

  static void RegisterScene(engine::Engine& engine);

 private:
  void ClearInput();
  bool busy_ = false;
};
