#include "game/quests/Quests.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/startup/StartupHooks.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/screen/QuestScene.h"

namespace {

// The start-up services registered before, with the quest step answered by the manager.
class QuestStartup final : public IStartupServices {
 public:
  IStartupServices* inner = nullptr;

  void InitQuests() override {
    if (QuestManager::Instance) QuestManager::Instance->Init();
  }

  void InitSocial(std::function<void(bool)> callback) override { Inner().InitSocial(std::move(callback)); }
  StartupLogin Login() const override { return Inner().Login(); }
  void SetCountryCode(const std::string& code) override { Inner().SetCountryCode(code); }
  void GetPlayerRankingData(std::function<void(int)> callback) override {
    Inner().GetPlayerRankingData(std::move(callback));
  }
  void InitAnalytics() override { Inner().InitAnalytics(); }
  void ReadUpgradeData() override { Inner().ReadUpgradeData(); }
  void ApplyUpgrade() override { Inner().ApplyUpgrade(); }
  void InitRating() override { Inner().InitRating(); }
  void RequestAds() override { Inner().RequestAds(); }
  void OpenSceneSelectLanguage() override { Inner().OpenSceneSelectLanguage(); }
  void OpenStoreLink() override { Inner().OpenStoreLink(); }
  void OpenFanPage() override { Inner().OpenFanPage(); }
  void StartSocial() override { Inner().StartSocial(); }
  void SignIn(std::function<void(bool)> callback) override { Inner().SignIn(std::move(callback)); }
  std::string LoginProviderName() const override { return Inner().LoginProviderName(); }
  int RankCurrent() const override { return Inner().RankCurrent(); }

 private:
  IStartupServices& Inner() const {
    static IStartupServices least;
    return inner ? *inner : least;
  }
};

QuestStartup& Startup() {
  static QuestStartup startup;
  return startup;
}

const Data::GameEventDataFactory& Factory() {
  static const Data::GameEventDataFactory factory;
  return factory;
}

engine::Handle<engine::GameObject>& ManagerObject() {
  static engine::Handle<engine::GameObject> object;
  return object;
}

}  // namespace

namespace Quests {

void Install(engine::Engine& engine) {
  ProfileHooks::events = &Factory();
  if (!QuestManager::Instance) {
    engine::GameObject& holder = engine.CreateObject("QuestManager");
    engine.scenes().DontDestroyOnLoad(holder);
    holder.AddComponent<QuestManager>();
    ManagerObject() = &holder;
  }
  if (StartupHooks::services != &Startup()) {
    Startup().inner = StartupHooks::services;
    StartupHooks::services = &Startup();
  }
  QuestScene::RegisterScene(engine);
}

void Uninstall() {
  if (ProfileHooks::events == &Factory()) ProfileHooks::events = nullptr;
  if (StartupHooks::services == &Startup()) StartupHooks::services = Startup().inner;
  Startup().inner = nullptr;
  if (engine::GameObject* holder = ManagerObject().Get()) holder->engine().DestroyImmediate(*holder);
  ManagerObject() = {};
}

}  // namespace Quests
