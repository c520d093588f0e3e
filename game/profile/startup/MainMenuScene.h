// The screen "MainMenu": the game's title, the loading bar, then the play
// button with the news and language buttons. Every opening runs the start-up
// chain again: region and clock, login, the player's name, the client
// version, then the local data (tables and profile). Network steps are
// skipped offline; the bar's time-out bounds the chain, after which the data
// are read anyway. When the bar completes the play button shows.
#pragma once

#include <any>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

class MainMenuScene final : public engine::ComponentT<MainMenuScene, SSController> {
 public:
  static constexpr float kLoadingTimeOut = 10;
  static constexpr const char* kNewsPath = "news/newsfeed.txt";

  engine::Handle<engine::GameObject> readyGo;
  // The news text shown by "NewsFeedScene"; read from kNewsPath when the scene is built.
  std::string text;
  engine::Handle<engine::Button> languageButton;
  bool canPlay = false;
  bool isComplete = false;

  void OnSet(const std::any& data) override;
  void Update() override;
  // The play button: asks to update when it must, else the world map once the data are read.
  void PlayGame();
  // The news button.
  void OnClickShowNewFeeds() { ShowNewsFeed(); }

  // Registers the scene "MainMenu" unless one is registered already.
  static void RegisterScene(engine::Engine& engine);

  // The saved profile could not be read and was kept aside as `keptAs` (the
  // application reports it after opening the store): the next time the menu's
  // loading completes, a notice tells the player once, naming that file.
  static void ReportDamagedProfile(std::string keptAs) { damagedProfile_ = std::move(keptAs); }
  static const std::string& PendingDamagedProfile() { return damagedProfile_; }

 private:
  void StartLoadingGame();
  void UpdateCurrentTime();
  void Login();
  void UpdateUserNameFromServer();
  void VerifyGameVersion();
  void ReadData();
  void HandleOnLoadingComplete();
  void CheckAndShowNewsFeed();
  void ShowDamagedProfileNotice();
  void ShowNewsFeed();
  // Every chain callback goes through here: a callback of an earlier opening does nothing.
  template <class F>
  auto Guarded(F step);

  static inline std::string damagedProfile_;
  unsigned run_ = 0;
  bool waitStartGame_ = false;
};
