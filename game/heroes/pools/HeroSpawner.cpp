/*
 * Pools the battle's heroes: an idle list, an active list, and templates to copy from when no idle
 * hero has the wanted id. Taking a hero moves it to the active list, and pushing it back hides it
 * and resets it for reuse. The spawner also opens experience gain when it awakes and closes it
 * when the game finishes.
 */
#include "game/heroes/pools/HeroSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/heroes/base/BaseHero.h"

void HeroSpawner::Awake() {
  // The first spawner keeps both global slots; OnDestroy clears a slot only if it still points to
  // this one.
  if (!Instance) Instance = this;
  if (!Gameplay::BattleHooks::heroPool) Gameplay::BattleHooks::heroPool = this;
  // A new battle: experience counts again until this battle's end.
  BaseHero::SetExpClosed(false);
  EventManager::FinishGame.Add(this, &HeroSpawner::HandleFinishGame);
}

void HeroSpawner::HandleFinishGame(bool) { BaseHero::SetExpClosed(true); }

void HeroSpawner::OnDestroy() {
  EventManager::FinishGame.Remove(this, &HeroSpawner::HandleFinishGame);
  if (Instance == this) Instance = nullptr;
  if (Gameplay::BattleHooks::heroPool == this) Gameplay::BattleHooks::heroPool = nullptr;
}

BaseHero* HeroSpawner::InstantiateHero(int id) {
  const std::string path = PrefabPathUtils::Hero(id);
  engine::GameObject* original = engine().templates().Exists(path) ? engine().templates().Load(path) : nullptr;
  // The hero component must sit on the template itself, so a template without one is refused
  // before anything is copied.
  if (!original || !original->GetComponent<BaseHero>()) {
    Log::Error("[HeroSpawner] no hero template at " + path);
    return nullptr;
  }
  engine::GameObject& copy = engine().Instantiate(*original, &gameObject(), true);
  copy.transform().SetLocalScale(1.0f);
  copy.transform().SetPosition({0, 0, 0});
  return copy.GetComponent<BaseHero>();
}

// The hero comes back inactive, whether new or reused, though already listed as active; showing it
// is left to the caller.
BaseHero* HeroSpawner::GetHeroUnit(int id) {
  auto it = std::find_if(listHero.begin(), listHero.end(), [id](BaseHero* h) { return h->id == id; });
  BaseHero* hero = nullptr;
  if (it == listHero.end()) {
    hero = InstantiateHero(id);
    if (!hero) return nullptr;
    hero->gameObject().SetActive(false);
  } else {
    hero = *it;
    listHero.erase(it);
  }
  listActiveHero.push_back(hero);
  return hero;
}

BaseHero* HeroSpawner::GetHeroActive(int id) const {
  auto it = std::find_if(listActiveHero.begin(), listActiveHero.end(), [id](BaseHero* h) { return h->id == id; });
  return it == listActiveHero.end() ? nullptr : *it;
}

// Push a hero once per take, since the idle list is not checked for duplicates. The renderer and
// isDead are restored here so the next taker gets a visible, living hero.
void HeroSpawner::PushHeroUnit(BaseHero* hero) {
  if (!hero) return;
  hero->gameObject().SetActive(false);
  if (auto* r = hero->myRenderer.Get()) r->SetEnabled(true);
  hero->isDead = false;
  listHero.push_back(hero);
  std::erase(listActiveHero, hero);
}

BaseUnit* HeroSpawner::GetHero(int id) { return GetHeroUnit(id); }

// Null or a unit that is no hero casts to null, which PushHeroUnit ignores.
void HeroSpawner::PushHero(BaseUnit* hero) { PushHeroUnit(dynamic_cast<BaseHero*>(hero)); }

// Taking and returning leaves one idle copy; repeating it for the same id reuses that copy.
void HeroSpawner::PreloadHero(int id) {
  if (BaseHero* hero = GetHeroUnit(id)) PushHeroUnit(hero);
}
