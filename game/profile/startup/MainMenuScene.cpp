/*
 * Takes the player from opening the main menu to a playable state through a chain of steps:
 * region, login, player name, version check and local data. Each network step goes on to the next
 * when its reply arrives, and is passed over when offline. The chain races the loading bar: if the
 * data is read first, Update hurries the bar to its end, and if the bar times out first,
 * HandleOnLoadingComplete reads the local data itself. canPlay marks the data as read and stops
 * whichever side comes second, while run_ discards replies meant for an earlier opening.
 */
#include "game/profile/startup/MainMenuScene.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/DataService.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/RegionHttpClient.h"
#include "game/profile/sections/Setting.h"
#include "game/profile/sections/TutorialData.h"
#include "game/profile/sections/UserInfo.h"
#include "game/profile/startup/LoadingBar.h"
#include "game/profile/startup/MainMenuController.h"
#include "game/profile/startup/StartupHooks.h"

namespace {

constexpr const char* kCountNewsFeed = "count_newsfeed_check";
constexpr const char* kVerifyClientCode = "verify_client_code";
constexpr const char* kUpdateQuestion = "social/require_update_client";
constexpr const char* kDamagedProfileText = "mainmenu/profile_unreadable";

// Falls back to 15 when there is no client, so the bar can be timed offline too.
float ClientTimeOut() { return GameClient::Instance ? GameClient::Instance->TimeOut() : 15; }
// Network steps need a connection and a client to send with.
bool IsOnline() { return GlobalFunction::IsConnect() && GameClient::Instance; }

LoadingBar& Bar(engine::Engine& e) { return LoadingBar::Instance ? *LoadingBar::Instance : LoadingBar::Create(e); }

// Characters, not bytes: the stored news length counts code points.
int CharacterCount(const std::string& text) {
  int count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. An "é" is stored as C3 A9: C3
  // counts, A9 does not, so the result is 1.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

engine::Button& AddButton(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 position,
                          engine::Vec2 size, const char* textKey) {
  engine::Button& button = UiBuild::AddButton(e, parent, name, position, size, UiBuild::ButtonRole::Click,
                                              LocalizeUtils::GetText(textKey), nullptr, 30);
  button.gameObject().AddComponent<engine::Outline>().SetEffectDistance({2, -2});
  return button;
}

}  // namespace

template <class F>
auto MainMenuScene::Guarded(F step) {
  // Wraps a step so that it runs only if the screen still exists and has not been opened again
  // since. Each OnSet raises run_, so a reply requested in run 1 is ignored once run 2 has begun.
  // The step gets the screen as its first argument and so needs no capture of this.
  return [self = engine::Handle<MainMenuScene>(this), run = run_, step = std::move(step)](auto&&... args) {
    if (!self || self->run_ != run) return;
    step(*self, std::forward<decltype(args)>(args)...);
  };
}

void MainMenuScene::OnSet(const std::any&) {
  ++run_;
  // Covers only what runs during this call; replies arriving later are outside it. If a step
  // throws after the bar is shown, the bar's time-out still leads to HandleOnLoadingComplete,
  // which reads the data locally.
  try {
    if (readyGo) readyGo->SetActive(false);
    LoadingBar& bar = Bar(engine());
    bar.ShowLoadingMainMenu(ClientTimeOut(), kLoadingTimeOut, Guarded([](MainMenuScene& s) { s.HandleOnLoadingComplete(); }));
    // Has to follow the Show call, which resets the target to its own starting value.
    bar.UpdateProgress(60);
    BaseUser::Instance().LoadVersionData();
    if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
    StartLoadingGame();
  } catch (const std::exception& error) {
    Log::Error(std::string("[MainMenu] Opening failed: ") + error.what());
  }
  StartupHooks::Get().RequestAds();
}

void MainMenuScene::StartLoadingGame() {
  // Cleared before the chain starts, because offline the chain may reach ReadData within this very
  // call. On a second opening, a canPlay left true would make ReadData return without loading.
  canPlay = false;
  isComplete = false;
  Log::Info("[MainMenu] IEWaitStartGame");
  waitStartGame_ = true;
  UpdateCurrentTime();
}

// Watched once per frame: the stack may (de)activate the screen while it opens,
// which would end a routine started from OnSet.
void MainMenuScene::Update() {
  // Acts once per opening. The bar then ends about two seconds later: the one second set below
  // plus the bar's own completion delay. If the bar already timed out, the time-out armed here
  // finds it hidden and does nothing.
  if (!waitStartGame_ || !isComplete) return;
  waitStartGame_ = false;
  Log::Info("[Loading] Finish loading");
  LoadingBar& bar = Bar(engine());
  bar.UpdateTimeRemain(1);
  bar.UpdateProgress(100);
}

void MainMenuScene::UpdateCurrentTime() {
  Log::Info("[MainMenu] Update region");
  if (!IsOnline()) return Login();
  GameClient::Instance->regionHttpClient().GetRegion(
      Guarded([](MainMenuScene& s, bool success, const std::string& country) {
        // A failed or empty answer leaves the country code as it was; the login goes ahead either
        // way.
        if (success && !country.empty()) StartupHooks::Get().SetCountryCode(country);
        s.Login();
      }));
}

void MainMenuScene::Login() {
  Log::Info("[MainMenu] Login");
  // These two sections are loaded ahead of the full profile. The login below changes only three
  // fields of the user info and saves the section, so the stored values must be in memory first.
  BaseUser::Instance().LoadUserInfoData();
  BaseUser::Instance().LoadSettingData();
  Bar(engine()).UpdateTimeRemain(ClientTimeOut());
  StartupHooks::Get().InitSocial(Guarded([](MainMenuScene& s, bool signedIn) {
    // Without a sign-in the stored identity stays untouched and the ranking request is skipped,
    // but the version check and the data still follow.
    if (!signedIn) return s.VerifyGameVersion();
    const StartupLogin login = StartupHooks::Get().Login();
    Data::UserInfo& info = BaseUser::Instance().UserInfoData();
    info.token_id = login.userId;
    info.auth_provider = login.provider;
    info.google_name = login.userName;
    info.SaveData();
    s.UpdateUserNameFromServer();
    StartupHooks::Get().InitAnalytics();
  }));
}

void MainMenuScene::UpdateUserNameFromServer() {
  Log::Info("[MainMenu] Update User Name from server");
  // The reply's value is not used; it only moves the chain on, so a failed request that still
  // answers does not block the start.
  StartupHooks::Get().GetPlayerRankingData(Guarded([](MainMenuScene& s, int) { s.VerifyGameVersion(); }));
}

void MainMenuScene::VerifyGameVersion() {
  // The time-out may already have read the data. A late login is still saved, but the chain stops
  // here and does not re-time the bar.
  if (canPlay) return;
  Log::Info("[MainMenu] Verify Game Version");
  Bar(engine()).UpdateTimeRemain(ClientTimeOut());
  if (!IsOnline()) return ReadData();
  DataService::Instance().VerifyTournamentVersion(
      Guarded([](MainMenuScene& s, const ParseVerifyGameVersion*) { s.ReadData(); }), false);
}

void MainMenuScene::ReadData() {
  if (canPlay) return;
  Log::Info("[MainMenu] Read game local data");
  MainMenuController::Create(engine()).Init();
  StartupHooks::Get().InitQuests();
  StartupHooks::Get().InitRating();
  // Comes after Init, which loads the profile the language setting belongs to.
  BaseUser::Instance().SettingData().ApplyLanguage();
  if (languageButton) languageButton->SetInteractable(true);
  if (!BaseUser::Instance().TutorialData().IsCompleteTutorial()) StartupHooks::Get().OpenSceneSelectLanguage();
  // Set last on purpose for the flow: if a step above throws, canPlay stays false and the bar's
  // completion can try the read again.
  canPlay = true;
  isComplete = true;
}

void MainMenuScene::HandleOnLoadingComplete() {
  Log::Info("OnLoadingComplete");
  if (!canPlay) {
    Log::Info("[WhileTimeOut] Set data local");
    ReadData();
  }
  if (SSSceneManager* stack = SSSceneManager::Instance()) stack->HideLoading();
  if (readyGo) readyGo->SetActive(true);
  ShowDamagedProfileNotice();
  // The update question takes the place of the news feed, so the two never open together from
  // here. Either answer leaves the menu usable.
  if (!DataService::Instance().CheckCanUpdateClient()) return CheckAndShowNewsFeed();
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText(kUpdateQuestion), [](bool yes) {
    if (yes)
      StartupHooks::Get().OpenStoreLink();
    else
      StartupHooks::Get().OpenFanPage();
  });
}

// Shows the notice once: the path is moved out and left empty, so a later completion returns
// early. A file kept as saves/profile.bak is passed to the text as "saves" and "profile.bak".
void MainMenuScene::ShowDamagedProfileNotice() {
  if (damagedProfile_.empty()) return;
  // Folder and file on lines of their own: a path does not wrap.
  const std::filesystem::path keptAs = std::exchange(damagedProfile_, {});
  PopUpUtils::ShowNotifyRequirePopup(
      LocalizeUtils::GetText("popup/title_require"),
      GlobalFunction::Format(LocalizeUtils::GetText(kDamagedProfileText),
                             {keptAs.parent_path().string(), keptAs.filename().string()}));
}

void MainMenuScene::CheckAndShowNewsFeed() {
  const int seen = PlayerPrefs::GetInt(kCountNewsFeed, 0);
  const int length = CharacterCount(text);
  if (text.empty() || length == seen) return;
  // Stored before the tutorial and lock checks, so a text held back by them also counts as seen
  // and is not offered again until its length changes. An empty text leaves the count alone.
  PlayerPrefs::SetInt(kCountNewsFeed, length);
  const bool open = !LockScene::Instance || LockScene::Instance->OpenNewFeeds;
  if (BaseUser::Instance().TutorialData().IsCompleteTutorial() && open) ShowNewsFeed();
}

void MainMenuScene::ShowNewsFeed() {
  SSSceneManager* stack = SSSceneManager::Instance();
  // Avoids a second copy when the feed is already open in a stack.
  if (!stack || stack->IsSceneInAnyStack("NewsFeedScene")) return;
  stack->PopUp("NewsFeedScene", text);
}

void MainMenuScene::PlayGame() {
  // With this stored value play is refused whatever the answer: yes opens the store and quits, no
  // returns to the menu. A missing entry reads as 0 and passes.
  if (PlayerPrefs::GetInt(kVerifyClientCode, 0) == 2) {
    // The answer needs only the engine, so the callback captures that and does not depend on this
    // screen still existing.
    engine::Engine* e = &engine();
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText(kUpdateQuestion), [e](bool yes) {
      if (!yes) return;
      StartupHooks::Get().OpenStoreLink();
      e->app().Quit();
    });
    return;
  }
  if (canPlay) {
    if (SSSceneManager* stack = SSSceneManager::Instance()) stack->GoHome();
    return;
  }
  PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/server_maintain"));
}

void MainMenuScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered("MainMenu")) return;
  engine.scenes().Register("MainMenu", [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, "MainMenu");
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
    background.GetComponent<engine::RectTransform>()->StretchToParent();
    background.AddComponent<engine::Image>().SetColor({0.1f, 0.16f, 0.12f, 1});
    // The art package's landscape, when installed, over the plain colour.
    engine::GameObject& backdrop = engine::CreateUiObject(e, "Backdrop", &root);
    backdrop.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage.SetSpritePath("Backgrounds/main_menu");
    // Neither the backdrop nor the title band takes pointer hits, so they cannot swallow clicks.
    backdropImage.SetRaycastTarget(false);
    engine::GameObject& band = engine::CreateUiObject(e, "TitleBand", &root, {1280, 150});
    band.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 260});
    auto& bandImage = band.AddComponent<engine::Image>();
    bandImage.SetColor({0.05f, 0.04f, 0.1f, 0.55f});
    bandImage.SetRaycastTarget(false);
    engine::Text& title = UiBuild::AddText(e, root, "Title", {0, 260}, {1000, 120}, 84);
    title.SetText(LocalizeUtils::GetText("mainmenu/title"));
    title.SetFontStyle(engine::FontStyle::Bold);
    title.gameObject().AddComponent<engine::Outline>().SetEffectDistance({3, -3});
    title.gameObject().AddComponent<engine::Gradient>().SetColors({1, 0.93f, 0.55f, 1}, {0.95f, 0.55f, 0.15f, 1});

    auto& menu = root.AddComponent<MainMenuScene>();
    // A missing news file becomes an empty text, which CheckAndShowNewsFeed treats as nothing to
    // show.
    menu.text = e.resources().LoadText(kNewsPath).value_or("");
    engine::Handle<MainMenuScene> self(&menu);
    engine::Button& play = AddButton(e, root, "ReadyGo", {0, -60}, {320, 110}, "mainmenu/play");
    play.onClick().AddListener([self] {
      if (self) self->PlayGame();
    });
    menu.readyGo = &play.gameObject();
    // News and Language are children of the play button's object, so the single readyGo switch
    // shows and hides all three. Their positions are relative to it: (-260, -140) under (0, -60)
    // lands at (-260, -200) on the root.
    engine::Button& news = AddButton(e, *menu.readyGo, "News", {-260, -140}, {200, 80}, "mainmenu/news");
    news.onClick().AddListener([self] {
      if (self) self->OnClickShowNewFeeds();
    });
    engine::Button& language = AddButton(e, *menu.readyGo, "Language", {260, -140}, {200, 80}, "mainmenu/language");
    // Stays disabled until ReadData has loaded the settings and applied the language.
    language.SetInteractable(false);
    language.onClick().AddListener([] { StartupHooks::Get().OpenSceneSelectLanguage(); });
    menu.languageButton = &language;
  });
}
