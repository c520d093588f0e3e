/*
 * Lends effects out and takes them back, creating one only when the queue for its id is empty.
 * GetEffect hands out an active effect, the caller sets its data and calls Init, and the effect
 * comes back through PushEffect when its life ends. The Show methods wrap that sequence for the
 * battle and the units, which reach this object through the hooks set in Awake. The push flag,
 * cleared on lending and set on parking, keeps an effect from being queued twice.
 */
#include "game/units/effects/EffectSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/VisualEffects.h"

namespace {
// Each id selects both a queue and a template, and has to stay below kQueueCount for the effect to
// be pooled.
constexpr int kHitSpark = 5;
constexpr int kText = 14;
constexpr int kCounter = 18;
constexpr int kPowerUpBurst = 60;
}  // namespace

void EffectSpawner::Awake() {
  Instance = this;
  Gameplay::BattleHooks::effects = this;
  UnitHooks::effects = this;
}

void EffectSpawner::OnDestroy() {
  // If a newer spawner has taken over Instance, its registration must survive the end of this one.
  if (Instance != this) return;
  Instance = nullptr;
  if (Gameplay::BattleHooks::effects == this) Gameplay::BattleHooks::effects = nullptr;
  if (UnitHooks::effects == this) UnitHooks::effects = nullptr;
}

BaseEffect* EffectSpawner::GetEffect(int id) { return GetEffect(id, {}); }

BaseEffect* EffectSpawner::GetEffect(int id, std::string_view templatePath) {
  BaseEffect* effect = nullptr;
  if (InPool(id) && !poolEffect[static_cast<size_t>(id)].empty()) {
    auto& queue = poolEffect[static_cast<size_t>(id)];
    effect = queue.front();
    // A singleton stays at the front, so callers that ask for it while it is showing share the
    // same object.
    if (!effect->isSingleton) queue.erase(queue.begin());
    effect->gameObject().SetActive(true);
  } else {
    effect = Create(id, templatePath);
    if (!effect) return nullptr;
  }
  effect->SetIsPush(false);
  return effect;
}

BaseEffect* EffectSpawner::Create(int id, std::string_view templatePath) {
  if (id < 0) {
    Log::Error("[Effect] no effect has the id " + std::to_string(id));
    return nullptr;
  }
  const std::string path = templatePath.empty() ? PrefabPathUtils::Effect(id) : std::string(templatePath);
  engine::GameObject* prefab = engine().templates().Load(path);
  if (!prefab) return nullptr;  // the library logged the missing template
  engine::GameObject& object = engine().Instantiate(*prefab, &gameObject());
  auto* effect = object.GetComponent<BaseEffect>();
  if (!effect) {
    Log::Error("[Effect] " + path + " has no effect component");
    engine().Destroy(object);
    return nullptr;
  }
  if (effect->id != id) {
    // The path decides the queue: a template's own number never indexes one.
    Log::Error("[Effect] " + path + " says id " + std::to_string(effect->id) + "; used as " + std::to_string(id));
    // PushEffect picks the queue by this field, so it has to agree with the id that was asked for.
    effect->id = id;
  }
  if (InPool(id)) {
    auto& queue = poolEffect[static_cast<size_t>(id)];
    const size_t made = ++made_[static_cast<size_t>(id)];
    // Reserving double keeps reallocations rare: the first effect reserves 2 places, and if that
    // is the capacity, the third reserves 6.
    if (queue.capacity() < made) queue.reserve(2 * made);
    // A singleton enters its queue here, once, which is why PushEffect only deactivates it.
    if (effect->isSingleton) queue.push_back(effect);
  }
  return effect;
}

void EffectSpawner::PushEffect(BaseEffect* effect) {
  if (!effect) return;
  if (!InPool(effect->id)) {
    // No queue to park it in: it goes for good.
    effect->gameObject().SetActive(false);
    engine().Destroy(effect->gameObject());
    return;
  }
  // A second push of an effect already parked is ignored; queued twice, it could be lent to two
  // callers at once.
  if (!effect->isSingleton && !effect->IsPushEffect()) {
    effect->SetIsPush(true);
    poolEffect[static_cast<size_t>(effect->id)].push_back(effect);
  }
  effect->gameObject().SetActive(false);
}

void EffectSpawner::Prewarm(int id, size_t count) {
  if (!InPool(id)) return;
  auto& queue = poolEffect[static_cast<size_t>(id)];
  queue.reserve(count);
  while (queue.size() < count) {
    // Create is used rather than GetEffect, which would take a parked effect out again, so the
    // queue would never grow. With 1 parked and a count of 4, three are made.
    BaseEffect* effect = Create(id, {});
    if (!effect) return;
    if (effect->isSingleton) return;
    PushEffect(effect);
  }
}

size_t EffectSpawner::Parked(int id) const { return InPool(id) ? poolEffect[static_cast<size_t>(id)].size() : 0; }

void EffectSpawner::ShowEffect(int id, engine::Vec3 position, float lifeTime) {
  BaseEffect* effect = GetEffect(id);
  if (!effect) return;
  // 0 asks for the template's own lifetime: a kill spark set to 0 would never go back.
  if (lifeTime > 0) effect->SetTime(lifeTime);
  effect->SetPosition(position);
  effect->Init();
}

void EffectSpawner::PreloadPowerUps() {
  // One parked burst is enough, so repeated calls make no more.
  if (Parked(kPowerUpBurst) > 0) return;
  if (BaseEffect* burst = GetEffect(kPowerUpBurst)) PushEffect(burst);
}

void EffectSpawner::ShowCounter(engine::Vec3 position, int amount, bool isGold) {
  BaseEffect* effect = GetEffect(kCounter);
  if (!effect) return;
  effect->SetPosition(position);
  // The amount and kind can only be passed to a GemEffect; a template with another effect
  // component still shows, through the plain Init.
  if (auto* counter = dynamic_cast<GemEffect*>(effect))
    counter->Init(amount, isGold ? GemEffect::TYPE::GOLD : GemEffect::TYPE::GEM);
  else
    effect->Init();
}

void EffectSpawner::ShowHit(engine::Vec3 position) {
  BaseEffect* effect = GetEffect(kHitSpark);
  if (!effect) return;
  // The position is set before Init, so the effect starts its life in the right place.
  effect->SetPosition(position);
  effect->Init();
}

void EffectSpawner::ShowText(TEXT_TYPE type, engine::Vec3 position) {
  BaseEffect* effect = GetEffect(kText);
  if (!effect) return;
  effect->SetPosition(position);
  // As with the counter, a template without a TextEffect falls back to the plain Init and the type
  // is dropped.
  if (auto* text = dynamic_cast<TextEffect*>(effect))
    text->Init(type);
  else
    effect->Init();
}
