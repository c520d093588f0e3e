/*
 * Runs cloud backup and restore as chains of checks, questions and network replies, and builds the
 * two popups that start them. The controllers are singletons that outlive the popups, so the
 * popups pass callbacks holding handles and test these before touching a widget. Both flows share
 * the daily counts, which are read again after each step that can change the profile. A restore
 * reads its counts before the download replaces the profile and saves them before other code hears
 * of the restore.
 */
#include "game/profile/startup/BackupRestore.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/OverlayUse.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/StartupHooks.h"

namespace {

constexpr float kOverlayTimeOut = 10;

void Notice(std::string_view key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

// Notice returns nothing, so the comma shows the popup and then yields false. With a limit of 3,
// counts 0 to 2 pass and 3 is refused.
bool CheckCan(int count, int limit) {
  if (count >= limit) return Notice("worldmap/max_number"), false;
  if (!ProfileHooks::IsSignedIn()) return Notice("social/not_autheticate"), false;
  if (!GlobalFunction::IsConnect()) return Notice("social/connect_internet"), false;
  return true;
}

// Null while no GameClient exists; both flows answer that with the connection notice instead of
// starting a request.
BackUpHttpClient* Client() { return GameClient::Instance ? &GameClient::Instance->backUpClient() : nullptr; }

Data::DailyBackupAndRestore& Counts() { return BaseUser::Instance().Daily().BackupRestore(); }

// The fallback of 3 applies while no LockScene exists, so the limits can be asked for at any time.
int LimitBackUp() { return LockScene::Instance ? LockScene::Instance->LimitBackUp : 3; }
int LimitRestore() { return LockScene::Instance ? LockScene::Instance->LimitRestore : 3; }

}  // namespace

namespace Data {

bool CheckCanBackup(const DailyBackupAndRestore& counts) { return CheckCan(counts.number_backup, LimitBackUp()); }
bool CheckCanRestore(const DailyBackupAndRestore& counts) { return CheckCan(counts.number_restore, LimitRestore()); }

BackupController& BackupController::Instance() {
  static BackupController instance;
  return instance;
}

void BackupController::Backup(std::function<void()> callback) {
  // One callback is held at a time: a new call replaces the one before, even when this attempt
  // then stops at a check. It runs only after a reply of 200.
  _callback = std::move(callback);
  // Map ids count from zero while the message counts from one, so id 3 is shown to the player as
  // 4. Change both together.
  if (!BaseUser::Instance().InfoData().CheckUnlockMap(3)) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("popup/backup_condition", {4}));
    return;
  }
  if (!CheckCanBackup(Counts())) return;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_backup"), [this](bool yes) {
    if (!yes) return;
    BackUpHttpClient* client = Client();
    if (!client) return Notice("social/connect_internet");
    auto overlay = OverlayUse::Show(kOverlayTimeOut);
    // The count goes up before the request is sent, and the old value travels with the reply to
    // undo it. Starting at 1, it reads 2 while the upload runs; a 500 puts it back to 1, a 200
    // leaves it at 2.
    const int before = Counts().number_backup;
    Counts().IncreaseBackUpNumber();
    client->SaveToCloud(BackUpType::MANUAL, DESCRIPTION, [this, overlay, before](const std::string&, int code) {
      overlay->Hide();
      if (code != 200) Counts().SetNumberBackUp(before);  // a failed backup keeps the day's allowance
      // Saved on success and on failure alike, so the stored count matches the one in memory after
      // the rollback too.
      BaseUser::Instance().Daily().SaveData();
      if (code != 200) return PopUpUtils::ShowNotifyError(code);
      Notice("social/backup_finish");
      if (_callback) _callback();
    }, false);
  });
}

RestoreController& RestoreController::Instance() {
  static RestoreController instance;
  return instance;
}

void RestoreController::Restore(std::function<void()> callback) {
  _callback = std::move(callback);
  if (!CheckCanRestore(Counts())) return;
  // The check above has already turned away a signed-out player, so Login normally goes straight
  // on to the question. The download needs a yes there because it replaces the local profile.
  Authentication::LoginController::Instance().Login([this] {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_restore"), [this](bool yes) {
      if (yes) Download();
    });
  });
}

void RestoreController::Download() {
  BackUpHttpClient* client = Client();
  if (!client) return Notice("social/connect_internet");
  auto overlay = OverlayUse::Show(kOverlayTimeOut);
  client->LoadFromCloud([this, overlay](const std::string& text, int code) {
    // The player was let go when the overlay gave up: a late copy must not
    // replace the profile under whatever screen they went on to.
    if (overlay->TimedOut()) return Log::Warning("[Restore] The download came after the wait ended; ignored");
    // Hidden before the result is handled, so each outcome below, including the early returns,
    // leaves no loading overlay behind.
    overlay->Hide();
    OnDownloaded(text, code);
  }, false);
}

void RestoreController::OnDownloaded(const std::string& text, int code) {
  // Both counts are copied as numbers before SetDataFromCloud, because afterwards the daily
  // section holds what the download brought. For the same reason Counts() is called again below
  // instead of keeping a reference across the replacement.
  const int restoresBefore = Counts().number_restore;
  const int backupsBefore = Counts().number_backup;
  // With a code other than 200 the text is the message to show; with 200 it is the profile itself.
  if (code != 200) return PopUpUtils::ShowNotifyPopup(text);
  // An empty reply with code 200 means there is nothing to restore, and it must stop here before
  // it reaches the parser.
  if (text.empty()) return Notice("social/data_empty");
  std::string error;
  if (!BaseUser::Instance().SetDataFromCloud(text, &error)) {
    // The local profile and today's counts stay as they were.
    Log::Error("[Restore] Downloaded profile unreadable: " + error);
    return Notice("social/error");
  }
  DailyBackupAndRestore& counts = Counts();
  // The count from before the download is passed in, so today's restores are counted from this
  // device's number and not from the one in the restored profile.
  counts.IncreaseRestoreNumber(restoresBefore);
  // The restored profile's refresh may have reset today's counts before the
  // restore was known; a restore never hands back today's backups.
  counts.SetNumberBackUp(std::max(counts.number_backup, backupsBefore));
  // The corrected counts are stored before the event goes out, so listeners that read the daily
  // section find the final numbers.
  BaseUser::Instance().Daily().SaveData();
  EventManager::RestoreData();
  Notice("social/restore_finish");
  // The move to the menu waits for Close to report back. The stack is looked up again inside that
  // callback, since the pointer taken here may no longer be valid by then.
  if (SSSceneManager* stack = SSSceneManager::Instance())
    stack->Close(false, [] {
      SSSceneManager* s = SSSceneManager::Instance();
      if (!s) return;
      // Opened over the menu itself, the menu is reset (built and opened again).
      if (s->StackScreenBottom() == "MainMenu")
        s->Reset();
      else
        s->Screen("MainMenu");
    });
  // The screens have been told to close by now, so the callback must cope with its popup being
  // gone.
  if (_callback) _callback();
}

}  // namespace Data

namespace Authentication {

LoginController& LoginController::Instance() {
  static LoginController instance;
  return instance;
}

void LoginController::Login(std::function<void()> callback) {
  // There is a single slot here as well: a second Login before the player answers replaces the
  // callback that was waiting.
  _callback = std::move(callback);
  if (ProfileHooks::IsSignedIn()) {
    // Runs inside this call when signed in, so a caller must have its own state ready before
    // calling Login.
    if (_callback) _callback();
    return;
  }
  const std::string question =
      LocalizeUtils::GetFormattedText("social/require_login", {StartupHooks::Get().LoginProviderName()});
  PopUpUtils::ShowRequirePopup(question, [this](bool yes) {
    // Refusing the question ends the flow silently, while a failed sign-in shows a notice. Neither
    // runs the callback, so steps chained behind Login can rely on a signed-in player.
    if (!yes) return;
    StartupHooks::Get().SignIn([this](bool signedIn) {
      if (!signedIn) return Notice("social/not_autheticate");
      if (_callback) _callback();
    });
  });
}

}  // namespace Authentication

// When no backup time is stored, true blanks the label, while false still writes the caption
// followed by whatever GetString gives for the missing key.
void BackupRestorePopupScene::ShowTimeBackup(bool emptyWhenMissing) {
  if (!lbTimeBackup) return;
  if (emptyWhenMissing && !PlayerPrefs::HasKey("time_backup")) return lbTimeBackup->SetText("");
  lbTimeBackup->SetText(LocalizeUtils::GetText("worldmap/time_backup_late") + ": " +
                        PlayerPrefs::GetString("time_backup"));
}

void BackupRestorePopupScene::OnEnable() {
  ShowTimeBackup(false);
  if (versionLabel) versionLabel->SetText(GlobalFunction::GetVersionText());
  if (userIdLabel)
    userIdLabel->SetText("ID: " + BaseUser::Instance().UserInfoData().token_id + " (" +
                         StartupHooks::Get().LoginProviderName() + ")");
}

void BackupRestorePopupScene::OnShow() {
  // The card is filled from the local profile first, so it shows even when the player refuses to
  // sign in. A later sign-in here does not fill it again.
  FillContents();
  if (ProfileHooks::IsSignedIn()) return;
  const std::string question =
      LocalizeUtils::GetFormattedText("social/require_login", {StartupHooks::Get().LoginProviderName()});
  PopUpUtils::ShowRequirePopup(question, [](bool yes) {
    if (!yes) return Notice("social/not_autheticate");
    StartupHooks::Get().SignIn([](bool signedIn) {
      if (!signedIn) Notice("social/not_autheticate");
    });
  });
}

namespace {

// The player card both popups show: rank, heroes, flag and name.
void FillPlayerCard(engine::Text* rank, engine::Text* heroes, engine::Image* flag, engine::Text* name) {
  const Data::Info& info = BaseUser::Instance().InfoData();
  const Data::UserInfo& user = BaseUser::Instance().UserInfoData();
  // The rank number becomes part of the text key: rank 3 reads "social/tournament_rank_3", so each
  // rank needs its own entry. Each widget is tested by itself, so a popup may leave some out.
  if (rank)
    rank->SetText(LocalizeUtils::GetText("social/tournament_rank_" + std::to_string(StartupHooks::Get().RankCurrent())));
  if (heroes) heroes->SetText(std::to_string(info.GetNumberUnlockHero()) + "/" + std::to_string(info.GetNumberHero()));
  // A copy, so the fallback below affects the picture only and leaves the profile's country unset.
  std::string country = user.country;
  if (country.empty()) {
    country = ProfileHooks::CountryCode();
    // Taking an unsigned char matters because std::tolower is undefined for negative values. A
    // platform code "US" becomes "us" and gives the path "CountryImage/us".
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
  }
  if (flag) flag->SetSprite(Data::BaseData::Instance().GetImageFromResources("CountryImage/" + country, true));
  // Names come from the server and the player: shown as plain text.
  if (name) name->SetText(user.name.empty() ? user.google_name : user.name);
}

}  // namespace

void BackupRestorePopupScene::FillContents() {
  ShowTimeBackup(true);
  FillPlayerCard(TournamentRanklb.Get(), HeroNumberLb.Get(), CountryImg.Get(), NameUserlb.Get());
}

void BackupRestorePopupScene::OnClickBackupBtn() {
  // The question and the upload may outlast this popup. The handle is tested when the callback
  // runs, where a captured raw pointer could dangle.
  engine::Handle<BackupRestorePopupScene> self(this);
  Data::BackupController::Instance().Backup([self] {
    if (self) self->ShowTimeBackup(false);
  });
}

// No callback is needed, as a successful restore closes the open screens; OnDownloaded tests for
// an empty one.
void BackupRestorePopupScene::OnClickRestorBtn() { Data::RestoreController::Instance().Restore({}); }

void BackupRestorePopupScene::OnClickSetNameBtn() {
  // The tournament's name popup, once that part registers it.
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->PopUp("TournamentSetNameScene");
}

namespace {

constexpr engine::Vec2 kRowSize{560, 44};
constexpr engine::Vec2 kButtonSize{180, 70};

engine::Text& AddText(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position) {
  return UiBuild::AddText(e, parent, name, position, kRowSize, 26);
}

// The exits flag selects the role that leaves the popup, which is why the close buttons get no
// listener of their own.
engine::Button& AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          const char* textKey, bool exits = false) {
  return UiBuild::AddButton(e, parent, name, position, kButtonSize,
                            exits ? UiBuild::ButtonRole::Exit : UiBuild::ButtonRole::Click,
                            LocalizeUtils::GetText(textKey), nullptr, 26);
}

}  // namespace

void BackupRestorePopupScene::RegisterScene(engine::Engine& engine) {
  // Makes a repeated call harmless: the name is registered once.
  if (engine.scenes().IsRegistered("BackupRestorePopupScene")) return;
  engine.scenes().Register("BackupRestorePopupScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "BackupRestorePopupScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, {680, 560});
    panel.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
    panel.AddComponent<SSuGUIScaleAnimation>();
    auto& popup = root.AddComponent<BackupRestorePopupScene>();
    popup.NameUserlb = &AddText(e, panel, "Name", {60, 220});
    engine::GameObject& flag = engine::CreateUiObject(e, "Flag", &panel, {64, 44});
    flag.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-280, 220});
    popup.CountryImg = &flag.AddComponent<engine::Image>();
    popup.TournamentRanklb = &AddText(e, panel, "Rank", {0, 160});
    popup.HeroNumberLb = &AddText(e, panel, "Heroes", {0, 100});
    popup.lbTimeBackup = &AddText(e, panel, "TimeBackup", {0, 40});
    popup.versionLabel = &AddText(e, panel, "Version", {0, -20});
    popup.userIdLabel = &AddText(e, panel, "UserId", {0, -70});
    engine::Handle<BackupRestorePopupScene> self(&popup);
    // The three buttons are 200 apart and 180 wide, which leaves gaps of 20. A wider kButtonSize
    // would make them overlap.
    AddButton(e, panel, "ButtonBackup", {-200, -170}, "mainmenu/backup").onClick().AddListener([self] {
      if (self) self->OnClickBackupBtn();
    });
    AddButton(e, panel, "ButtonRestore", {0, -170}, "mainmenu/restore").onClick().AddListener([self] {
      if (self) self->OnClickRestorBtn();
    });
    AddButton(e, panel, "ButtonSetName", {200, -170}, "mainmenu/rename").onClick().AddListener([self] {
      if (self) self->OnClickSetNameBtn();
    });
    AddButton(e, panel, "ButtonExit", {0, -250}, "mainmenu/close", true);
  });
}

void RestorePopupScene::OnShow() {
  engine::Handle<RestorePopupScene> self(this);
  // Login may answer at once or after a long sign-in, so the popup is reached through a handle. If
  // the player refuses, the card stays unfilled.
  Authentication::LoginController::Instance().Login([self] {
    if (self) self->FillContents();
  });
}

void RestorePopupScene::FillContents() {
  FillPlayerCard(_tournamentRankText.Get(), _heroQuantityText.Get(), _countryImage.Get(), _userNameText.Get());
}

void RestorePopupScene::OnRestoreButtonClick() {
  engine::Handle<RestorePopupScene> self(this);
  Data::RestoreController::Instance().Restore([self] {
    // Restore has already asked the stack to close when this runs, so the refill happens only if
    // the popup still exists.
    if (self) self->FillContents();
  });
}

void RestorePopupScene::OnReNameButtonClick() {
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->PopUp("TournamentSetNameScene");
}

void RestorePopupScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("RestorePopupScene")) return;
  engine.scenes().Register("RestorePopupScene", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "RestorePopupScene");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& panel = engine::CreateUiObject(e, "Panel", &root, {680, 460});
    panel.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.16f, 1});
    panel.AddComponent<SSuGUIScaleAnimation>();
    // The handles are filled from the widgets built around this line; FillPlayerCard skips one
    // left empty, so a forgotten assignment shows as a blank field and not as a crash.
    auto& popup = root.AddComponent<RestorePopupScene>();
    popup._userNameText = &AddText(e, panel, "Name", {60, 160});
    engine::GameObject& flag = engine::CreateUiObject(e, "Flag", &panel, {64, 44});
    flag.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-280, 160});
    popup._countryImage = &flag.AddComponent<engine::Image>();
    popup._tournamentRankText = &AddText(e, panel, "Rank", {0, 100});
    popup._heroQuantityText = &AddText(e, panel, "Heroes", {0, 40});
    engine::Handle<RestorePopupScene> self(&popup);
    AddButton(e, panel, "ButtonRestore", {-110, -90}, "mainmenu/restore").onClick().AddListener([self] {
      if (self) self->OnRestoreButtonClick();
    });
    AddButton(e, panel, "ButtonRename", {110, -90}, "mainmenu/rename").onClick().AddListener([self] {
      if (self) self->OnReNameButtonClick();
    });
    AddButton(e, panel, "ButtonExit", {0, -180}, "mainmenu/close", true);
  });
}
