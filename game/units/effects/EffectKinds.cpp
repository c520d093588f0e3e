/*
 * Ties the component names used by templates to the C++ types that implement them, by adding each
 * missing name to the engine's component registry. Names already present are left alone, so the
 * registration can run more than once on one engine.
 */
#include "game/units/effects/EffectKinds.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/auras/TrueshotAura.h"
#include "game/units/effects/SelectUnitEffect.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/effects/VisualEffects.h"

namespace {
template <class T>
void RegisterOnce(engine::ComponentRegistry& components, const char* name) {
  // The check is by name only: an earlier registration keeps its type even if T differs.
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void RegisterEffectAndAuraKinds(engine::Engine& engine) {
  auto& c = engine.components();
  // The names BaseEffect and DynamicEffect stand for PlainEffect and AttachedEffect; the other
  // names match their types. Templates refer to these strings, so renaming a class must not change
  // them.
  RegisterOnce<PlainEffect>(c, "BaseEffect");
  RegisterOnce<AttachedEffect>(c, "DynamicEffect");
  RegisterOnce<FrozenEffect>(c, "FrozenEffect");
  RegisterOnce<RopeEffect>(c, "RopeEffect");
  RegisterOnce<SilkSpiderEffect>(c, "SilkSpiderEffect");
  RegisterOnce<SoulBindEffect>(c, "SoulBindEffect");
  RegisterOnce<AboutUnderEffect>(c, "AboutUnderEffect");
  RegisterOnce<TextEffect>(c, "TextEffect");
  RegisterOnce<GemEffect>(c, "GemEffect");
  RegisterOnce<DialogEffect>(c, "DialogEffect");
  RegisterOnce<FinalWaveEffect>(c, "FinalWaveEffect");
  RegisterOnce<FlyAwayEffect>(c, "FlyAwayEffect");
  RegisterOnce<HeroRebornEffect>(c, "HeroRebornEffect");
  RegisterOnce<ThraldinRebornEffect>(c, "ThraldinRebornEffect");
  RegisterOnce<ImpactEffect>(c, "ImpactEffect");
  RegisterOnce<MagicExplodeEffect>(c, "MagicExplodeEffect");
  RegisterOnce<SpreadEffect>(c, "SpreadEffect");
  RegisterOnce<ExplodeEffect>(c, "ExplodeEffect");
  RegisterOnce<SelectUnitEffect>(c, "SelectUnitEffect");
  RegisterOnce<AuraSpawner>(c, "AuraSpawner");
  RegisterOnce<BaseAura>(c, "BaseAura");
  RegisterOnce<BaseAuraInstance>(c, "BaseAuraInstance");
  RegisterOnce<TrueshotAura>(c, "TrueshotAura");
  RegisterOnce<TrueshotAuraInstance>(c, "TrueshotAuraInstance");
}
