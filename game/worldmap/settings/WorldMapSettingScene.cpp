/*
 * Builds the settings panel from a table, offers three graphics qualities and reports one result
 * code on closing. OnSet clears the shared static code and stores the opener's callback; screens
 * opened from the panel may then set the code, and OnDisable hands it over. A quality button
 * writes the level to the profile, and both Refresh and ApplyQuality read it back from there, so
 * the buttons and the device follow one value. RegisterScene fills the handles that OnSet and
 * Refresh rely on.
 */
#include "game/worldmap/settings/WorldMapSettingScene.h"

#include <any>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/DeviceUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Setting.h"
#include "game/worldmap/settings/SettingButton.h"
#include "game/worldmap/settings/SettingPopupScene.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

using Gameplay::PopupCallbackType;

void WorldMapSettingScene::OnSet(const std::any& value) {
  // The code is static and outlives the panel. Without this reset SetCallbackType, which keeps the
  // first code it gets, would ignore every code of the new opening.
  callbackType = PopupCallbackType::None;
  // Data of another type leaves Callback as it was, which is empty once OnDisable has run for the
  // last opening.
  if (const auto* data = std::any_cast<WorldMapSettingData>(&value)) Callback = data->Callback;
  isAuthenticate = WorldMap::WorldMapHooks::IsAuthenticated();
  tokenId = WorldMap::WorldMapHooks::GetUserID();
  // With no LockScene the gift code button shows; with one, its OpenGiftCode flag decides.
  if (giftCodeButton) giftCodeButton->SetActive(!LockScene::Instance || LockScene::Instance->OpenGiftCode);
  if (achievementButton) achievementButton->SetActive(isAuthenticate);
  if (restoreButton) restoreButton->SetActive(false);
  if (maintenanceButton) maintenanceButton->SetActive(SettingPopupScene::IsAllowed());
}

void WorldMapSettingScene::OnDisable() {
  // One code per opening, whatever closed the panel.
  if (!Callback) return;
  // Moved out and emptied before the call, so a callback that opens the panel again can store a
  // new one without losing it, and a second disable reports nothing. If no screen set a code, the
  // opener receives None.
  auto callback = std::move(Callback);
  Callback = nullptr;
  callback(callbackType);
}

void WorldMapSettingScene::OnDestroy() {
  // A quality change may still be waiting with this object as its target; cancelling keeps it from
  // running on a destroyed panel.
  if (Invoke::InvokeCallbackUtils::Instance) Invoke::InvokeCallbackUtils::Instance->CancelInvoke(this);
}

void WorldMapSettingScene::Refresh() {
  // The array index is the stored quality level: 0 low, 1 medium, 2 high.
  engine::Button* buttons[] = {lowQuality.Get(), mediumQuality.Get(), highQuality.Get()};
  // All three are freed first, since the button of the previous level is still locked.
  for (engine::Button* button : buttons)
    if (button) button->SetInteractable(true);
  const int level = Data::BaseUser::Instance().SettingData().QualityLevel();
  // The chosen level's button is locked, which also marks it. A stored level outside 0 to 2, such
  // as -1, locks none; the range test must stay ahead of the array access.
  if (level >= 0 && level <= 2 && buttons[level]) buttons[level]->SetInteractable(false);
}

// Stores the level at once but applies it later, after the loading cover has been asked for. The
// store must come before Refresh, which reads the profile to pick the button to lock. Without the
// invoke helper the level is applied straight away.
void WorldMapSettingScene::OnQualitySettingsChanged(int level) {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->ShowLoading(0.5f, 1, true);
  Data::BaseUser::Instance().SettingData().SetQualityLevel(level);
  Refresh();
  if (Invoke::InvokeCallbackUtils::Instance)
    Invoke::InvokeCallbackUtils::Instance->Invoke(this, &WorldMapSettingScene::ApplyQuality, kQualityDelay);
  else
    ApplyQuality();
}

void WorldMapSettingScene::ApplyQuality() {
  // Reads the profile instead of taking a level, so after taps on 0 and then 2 within the delay,
  // whatever is still pending applies 2.
  DeviceUtils::SetUpQualityLevel(Data::BaseUser::Instance().SettingData().QualityLevel());
}

namespace {

// One button of the grid; its position in the table decides its position on the screen.
struct Entry {
  TypeBtnSetting type;
  const char* name;
  const char* picture;
  const char* text;
};

// Every kind but None, four a row.
constexpr Entry kEntries[] = {
    {TypeBtnSetting::Sound, "ButtonSound", "UI/Battle/wave_icon_0", "settings/sound"},
    {TypeBtnSetting::Music, "ButtonMusic", "UI/Battle/wave_icon_1", "settings/music"},
    {TypeBtnSetting::Shake, "ButtonShake", "SkillIcons/ground_smash", "settings/shake"},
    {TypeBtnSetting::BatterySaver, "ButtonBattery", "UI/Battle/wave_timer", "settings/battery_saver"},
    {TypeBtnSetting::Language, "ButtonLanguage", "WorldMap/icon_guide", "settings/language"},
    {TypeBtnSetting::Home, "ButtonHome", "Backgrounds/main_menu", "settings/home"},
    {TypeBtnSetting::Backup, "ButtonBackup", "WorldMap/icon_backup", "settings/backup"},
    {TypeBtnSetting::Achievement, "ButtonAchievement", "ShopIcons/achieved", "settings/achievement"},
    {TypeBtnSetting::Community, "ButtonCommunity", "WorldMap/icon_social", "settings/community"},
    {TypeBtnSetting::Credit, "ButtonCredit", "Icons/sword", "settings/credit"},
    {TypeBtnSetting::MoreGame, "ButtonMoreGame", "WorldMap/icon_more", "settings/more_game"},
    {TypeBtnSetting::CheckIn, "ButtonCheckIn", "WorldMap/icon_daily", "settings/check_in"},
    {TypeBtnSetting::GiftCode, "ButtonGiftCode", "ShopIcons/gift_halo", "settings/gift_code"},
    {TypeBtnSetting::Feedback, "ButtonFeedback", "WorldMap/icon_quest", "settings/feedback"},
    {TypeBtnSetting::Rate, "ButtonRate", "Icons/star", "settings/rate"},
    {TypeBtnSetting::NewsFeed, "ButtonNewsFeed", "WorldMap/icon_event", "settings/news_feed"},
};

constexpr const char* kNewsPath = "news/newsfeed.txt";

}  // namespace

void WorldMapSettingScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    namespace W = WorldMapWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 35);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<WorldMapSettingScene>();
    engine::Handle<WorldMapSettingScene> self(&popup);
    engine::GameObject& panel = W::Frame(e, "Panel", root, {0, 0}, {1000, 680});
    W::Caption(e, "Title", panel, {0, 300}, {700, 50}, LocalizeUtils::GetText("settings/title"), 34).SetColor(W::kGold);
    // Read once while the scene is built; a text that cannot be loaded becomes an empty one.
    const std::string news = e.resources().LoadText(kNewsPath).value_or("");
    for (size_t i = 0; i < std::size(kEntries); ++i) {
      const Entry& entry = kEntries[i];
      // Column is i % 4 and row is i / 4. Home, i = 5, lands in column 1 of row 1: x = -345 + 230
      // = -115, y = 200 - 120 = 80. The sixteen entries end at y = -160; a fifth row would fall at
      // -280, onto the quality buttons at -260.
      const engine::Vec2 at{-345.0f + 230.0f * static_cast<float>(i % 4), 200.0f - 120.0f * static_cast<float>(i / 4)};
      auto& button = W::PictureButton<SettingButton>(e, entry.name, panel, at, {210, 108}, entry.picture,
                                                     LocalizeUtils::GetText(entry.text));
      button.type = entry.type;
      if (entry.type == TypeBtnSetting::NewsFeed) button.newsFeedText = news;
      engine::GameObject& object = button.gameObject();
      // Label and icon are looked up by child name; if one is not found, the button's handle stays
      // empty.
      if (engine::GameObject* label = object.Find("Caption")) button.LbName = label->GetComponent<engine::Text>();
      if (engine::GameObject* icon = object.Find("Icon")) button.IconImg = icon->GetComponent<engine::Image>();
      // Only the four stored switches get an off mark; for the other kinds offGo stays empty.
      if (entry.type == TypeBtnSetting::Sound || entry.type == TypeBtnSetting::Music ||
          entry.type == TypeBtnSetting::Shake || entry.type == TypeBtnSetting::BatterySaver) {
        engine::GameObject& off = W::Frame(e, "Off", object, {62, 34}, {76, 32}, {0.3f, 0.06f, 0.05f, 0.9f});
        // The mark lies on the button and must not catch the tap meant for the switch.
        off.GetComponent<engine::Image>()->SetRaycastTarget(false);
        W::Caption(e, "OffText", off, {0, 0}, {76, 32}, LocalizeUtils::GetText("settings/off"), 18);
        button.offGo = &off;
      }
      // Kept so that OnSet can show or hide these two at each opening.
      if (entry.type == TypeBtnSetting::GiftCode) popup.giftCodeButton = &object;
      if (entry.type == TypeBtnSetting::Achievement) popup.achievementButton = &object;
    }
    W::Caption(e, "QualityTitle", panel, {-300, -260}, {260, 40}, LocalizeUtils::GetText("settings/quality"), 24);
    const char* qualities[] = {"settings/quality_low", "settings/quality_medium", "settings/quality_high"};
    const char* names[] = {"ButtonQualityLow", "ButtonQualityMedium", "ButtonQualityHigh"};
    // Same order as the array in Refresh. Swapping two entries would lock the wrong button.
    engine::Handle<engine::Button>* slots[] = {&popup.lowQuality, &popup.mediumQuality, &popup.highQuality};
    for (int level = 0; level < 3; ++level) {
      engine::Button& button = W::TextButton(
          e, names[level], panel, {-90.0f + 170.0f * static_cast<float>(level), -260}, {156, 56},
          LocalizeUtils::GetText(qualities[level]), W::kGreen, [self, level] {
            if (self) self->OnQualitySettingsChanged(level);
          }, 22);
      *slots[level] = &button;
    }
    // OnSet hides this button wherever the maintenance popup is not allowed.
    popup.maintenanceButton = &W::TextButton(e, "ButtonMaintenance", panel, {-380, 300}, {190, 48},
                                             LocalizeUtils::GetText("settings/maintenance"), W::kGreen, [] {
                                               if (SSSceneManager* stack = SSSceneManager::Instance())
                                                 stack->PopUp(SettingPopupScene::kName);
                                             }, 20)
                                  .gameObject();
    W::TextButton<UI::ButtonExit>(e, "ButtonClose", panel, {440, 300}, {64, 56}, "X", W::kRed, {}, 28);
  });
}
