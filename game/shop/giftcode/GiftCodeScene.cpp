#include "game/shop/giftcode/GiftCodeScene.h"

#include <any>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/giftcode/GiftCodeReward.h"
#include "game/worldmap/settings/WorldMapSettingScene.h"

namespace {

namespace PW = Gameplay::PopupWidgets;

}  // namespace

void GiftCodeScene::OnShow() {
  busy_ = false;
  ClearInput();
}

void GiftCodeScene::ClearInput() {
  if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify("");
}

void GiftCodeScene::OnClickBtn() {
  if (busy_) return;
  engine::InputField* field = inputField.Get();
  if (!field) return;
  busy_ = true;
  const std::string code = field->text();
  engine::Handle<GiftCodeScene> self(this);
  CheckGiftCode(code, [self, code](bool ok) {
    GiftCodeScene* scene = self.Get();
    if (!scene) return;
    if (!ok || !GameClient::Instance) {
      scene->busy_ = false;
      return;
    }
    GameClient::Instance->giftCodeClient().ClaimGiftCode(
        code,
        [self](const std::string& text, int status) {
          if (GiftCodeScene* s = self.Get()) s->OnClaimGiftCode(text, status);
        },
        true);
  });
}

void GiftCodeScene::CheckGiftCode(const std::string& code, std::function<void(bool)> callback) {
  if (code.empty()) {
    callback(false);
    return;
  }
  DataService::Instance().CheckVerifyVersion([code, callback = std::move(callback)](bool allowed) {
    if (!allowed) {
      PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/notify_update_client"));
      callback(false);
      return;
    }
    const std::size_t length = engine::Utf8Length(code);
    if (length < static_cast<std::size_t>(kMinLength) || length > static_cast<std::size_t>(kMaxLength)) {
      PopUpUtils::ShowNotifyPopup(kLengthInvalid);
      callback(false);
      return;
    }
    callback(true);
  });
}

void GiftCodeScene::OnClaimGiftCode(const std::string& text, int status) {
  busy_ = false;
  ClearInput();
  if (status != 200) {
    // The client has read the reply's code into the server message (no reply: the network's).
    PopUpUtils::ShowNotifyPopup(text);
    return;
  }
  std::string error;
  const std::optional<GiftCode::GiftCodeReward> reward = GiftCode::GiftCodeReward::Read(text, error);
  if (!reward) {
    Log::Error("[GiftCode] Reply refused, nothing given: " + error);
    PopUpUtils::ShowNotifyError();
    return;
  }
  const std::vector<Data::BaseItemRef> items = reward->Items();
  const bool stored = ProfileClaim::Run("gift code", [&](ProfileClaim&) { RewardUtils::AddData(items, true); });
  if (!stored) {
    PopUpUtils::ShowNotifyError();
    return;
  }
  if (!items.empty()) WorldMapSettingScene::SetCallbackType(Gameplay::PopupCallbackType::ReloadWorldMap);
  std::vector<RewardEntry> gifts;
  for (const Data::BaseItemRef& item : items) gifts.push_back(RewardEntry::From(*item));
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  stack->Close(false, [gifts = std::move(gifts)] { PopUpUtils::ShowGiftPopup(std::any(gifts)); });
}

void GiftCodeScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 45, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<GiftCodeScene>();
    engine::Handle<GiftCodeScene> self(&scene);

    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 20}, {720, 400}, ShopWidgets::kPanel);
    engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 158}, {720, 84}, {0.32f, 0.2f, 0.45f, 1});
    PW::Label(e, "Title", header, {0, 0}, {680, 70}, LocalizeUtils::GetText("settings/gift_code"), 40);
    ShopWidgets::Picture(e, "Gift", panel, {-260, 30}, {120, 120}, "ShopIcons/video_chest_1");
    PW::Label(e, "Hint", panel, {70, 70}, {500, 40}, LocalizeUtils::GetText("giftcode/enter_code"), 26);

    engine::GameObject& box = PW::Panel(e, "Field", panel, {70, 10}, {500, 64}, {0.05f, 0.06f, 0.1f, 1});
    engine::Text& placeholder = PW::Label(e, "Placeholder", box, {0, 0}, {480, 56},
                                          LocalizeUtils::GetText("giftcode/placeholder"), 26);
    placeholder.SetColor({0.55f, 0.58f, 0.65f, 1});
    placeholder.SetRaycastTarget(false);
    engine::Text& typed = PW::Label(e, std::string("Text"), box, {0, 0}, {480, 56}, 28);
    typed.SetRaycastTarget(false);
    auto& field = box.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(64);
    scene.inputField = &field;

    ShopWidgets::Button(e, "ButtonClaim", panel, {0, -120}, {260, 76}, LocalizeUtils::GetText("giftcode/claim"),
                        ShopWidgets::kGreen, [self] {
                          if (GiftCodeScene* s = self.Get()) s->OnClickBtn();
                        });
    AddCloseButton(e, root, {540, -318});
  });
}
