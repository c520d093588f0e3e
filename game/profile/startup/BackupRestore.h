// The cloud backup and restore flows and their popup. A manual backup needs
// a star on map index 3, a login, a connection and today's allowance; a
// restore the same but the map, then replaces the profile by the download
// and reopens "MainMenu", whose start-up chain makes it live. Every path
// closes the flow's own loading overlay use (a reply, or its 10 s time-out).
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
