// The cloud backup and restore flows and their popups. A manual backup needs
// a star on map index 3, a login, a connection and today's allowance; a
// restore the same but the map, then replaces the profile by the download
// and reopens "MainMenu", whose start-up chain makes it live. Every path
// closes the flow's own loading overlay use (a reply, or its 10 s time-out);
// a download that comes after that time-out belongs to a flow that has ended
// and changes nothing.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace Data {
class DailyBackupAndRestore;

// Today's allowance, the login and the connection, in this order; the first
// failure shows its notice and answers false.
bool CheckCanBackup(const DailyBackupAndRestore& counts);
bool CheckCanRestore(const DailyBackupAndRestore& counts);

class BackupController {
 public:
  static constexpr const char* DESCRIPTION = "Click back up in Back Up/Restore scene";
  static BackupController& Instance();
  // The manual backup; the callback runs after a successful one.
  void Backup(std::function<void()> callback);

 private:
  std::function<void()> _callback;
};

class RestoreController {
 public:
  static RestoreController& Instance();
  // The restore; the callback (may be empty) runs after a successful one.
  void Restore(std::function<void()> callback);

 private:
  void Download();
  void OnDownloaded(const std::string& text, int code);
  std::function<void()> _callback;
};

}  // namespace Data

namespace Authentication {
class LoginController {
 public:
  static LoginController& Instance();
  // At once when signed in; otherwise asks to sign in first.
  void Login(std::function<void()> callback);

 private:
  std::function<void()> _callback;
};
}  // namespace Authentication

class BackupRestorePopupScene final : public engine::ComponentT<BackupRestorePopupScene, SSController> {
 public:
  engine::Handle<engine::Text> lbTimeBackup;
  engine::Handle<engine::Text> TournamentRanklb;
  engine::Handle<engine::Text> HeroNumberLb;
  engine::Handle<engine::Text> NameUserlb;
  engine::Handle<engine::Image> CountryImg;
  engine::Handle<engine::Text> versionLabel;
  engine::Handle<engine::Text> userIdLabel;

  void OnEnable() override;
  void OnShow() override;
  void OnClickBackupBtn();
  void OnClickRestorBtn();
  void OnClickSetNameBtn();
  void FillContents();

  static void RegisterScene(engine::Engine& engine);

 private:
  void ShowTimeBackup(bool emptyWhenMissing);
};

// The restore-only popup: the same player card and a restore button whose
// success refills it. Opened by name only (nothing in the start-up opens it).
class RestorePopupScene final : public engine::ComponentT<RestorePopupScene, SSController> {
 public:
  engine::Handle<engine::Text> _tournamentRankText;
  engine::Handle<engine::Text> _heroQuantityText;
  engine::Handle<engine::Text> _userNameText;
  engine::Handle<engine::Image> _countryImage;

  // Fills the card once signed in (asking to sign in first when not).
  void OnShow() override;
  void OnRestoreButtonClick();
  void OnReNameButtonClick();
  void FillContents();

  static void RegisterScene(engine::Engine& engine);
};
