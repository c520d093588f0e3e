
/*
 * Registers the component types of the heroes with the engine under their string names. Towers,
 * navigation and the shared battle types come first, then the base modules, then the heroes with
 * their skills and modules. The hero lines skip names that are already taken, so a further call
 * adds no duplicates for them. A new hero class needs its header included here and one line per
 * component.
 */
#include "engine/core/Engine.h"
#include "engine/nav/NavComponents.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/HeroesBattle.h"
#include "game/heroes/aarendel/Aarendel.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/anim/BaseHeroSkinModule.h"
#include "game/heroes/anim/BaseHeroSoundModule.h"
#include "game/heroes/ashe/Ashe.h"
#include "game/heroes/galio/Galio.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/leon/Leon.h"
#include "game/heroes/lyna/Lyna.h"
#include "game/heroes/miria/Miria.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/thraldin/Thraldin.h"
#include "game/heroes/wukong/Wukong.h"
#include "game/heroes/zelos/Zelos.h"
#include "game/heroes/zelos/ZelosSkeletons.h"
#include "game/towers/TowerUnits.h"

namespace {
// The first registration of a name wins: a second type under the same name is dropped without an
// error, so a copied line with an unchanged string leaves its type unregistered. The compiler does
// not tie T to the string; both must be kept in step by hand.
template <class T>
void RegisterOnce(engine::Engine& engine, const char* name) {
  auto& components = engine.components();
  if (!components.IsRegistered(name)) components.Register<T>(name);
}
}  // namespace

void HeroClasses::RegisterComponents(engine::Engine& engine) {
  // No check is made here, so what a repeated call does for the tower types is up to TowerUnits
  // itself.
  TowerUnits::RegisterComponents(engine);
  // The heroes walk player orders through a path agent.
  if (!engine.components().IsRegistered("PathAgent")) engine::RegisterNavComponents(engine.components());
  // Also unchecked here, and run before the lines below: a name it has already registered is kept,
  // and a line below with that name does nothing.
  HeroesBattle::RegisterComponents(engine);
  // The base modules are registered under their own names too, beside hero-specific ones such as
  // MiriaSkillModule.
  RegisterOnce<BaseHeroSkillModule>(engine, "BaseHeroSkillModule");
  RegisterOnce<BaseHeroAnimationModule>(engine, "BaseHeroAnimationModule");
  RegisterOnce<BaseHeroSoundModule>(engine, "BaseHeroSoundModule");
  RegisterOnce<BaseHeroSkinModule>(engine, "BaseHeroSkinModule");
  RegisterOnce<Jarvan>(engine, "Jarvan");
  RegisterOnce<JarvanSkill0>(engine, "JarvanSkill0");
  RegisterOnce<JarvanSkill1>(engine, "JarvanSkill1");
  RegisterOnce<JarvanSkill2>(engine, "JarvanSkill2");
  RegisterOnce<JarvanSkill3>(engine, "JarvanSkill3");
  // The numbers need not run without a gap: Jarvan has reply skills 0, 1 and 3.
  RegisterOnce<JarvanReplySkill0>(engine, "JarvanReplySkill0");
  RegisterOnce<JarvanReplySkill1>(engine, "JarvanReplySkill1");
  RegisterOnce<JarvanReplySkill3>(engine, "JarvanReplySkill3");
  RegisterOnce<Ashe>(engine, "Ashe");
  RegisterOnce<AsheSkill0>(engine, "AsheSkill0");
  RegisterOnce<AsheSkill1>(engine, "AsheSkill1");
  RegisterOnce<AsheSkill2>(engine, "AsheSkill2");
  RegisterOnce<AsheSkill3>(engine, "AsheSkill3");
  // Ready skills are types of their own beside the plain skill of the same number, so each needs
  // its own line: Ashe has them for 0 and 3, Galio for 0, Zelos for 0 and 1.
  RegisterOnce<AsheReadySkill0>(engine, "AsheReadySkill0");
  RegisterOnce<AsheReadySkill3>(engine, "AsheReadySkill3");
  RegisterOnce<Galio>(engine, "Galio");
  RegisterOnce<GalioSkill0>(engine, "GalioSkill0");
  RegisterOnce<GalioReadySkill0>(engine, "GalioReadySkill0");
  RegisterOnce<Miria>(engine, "Miria");
  // Miria and Wukong register a movement and a skill module of their own, Aarendel a movement
  // module only.
  RegisterOnce<MiriaMovementModule>(engine, "MiriaMovementModule");
  RegisterOnce<MiriaSkillModule>(engine, "MiriaSkillModule");
  RegisterOnce<MiriaSkill0>(engine, "MiriaSkill0");
  RegisterOnce<MiriaSkill1>(engine, "MiriaSkill1");
  RegisterOnce<MiriaSkill2>(engine, "MiriaSkill2");
  RegisterOnce<MiriaSkill3>(engine, "MiriaSkill3");
  RegisterOnce<Wukong>(engine, "Wukong");
  RegisterOnce<WukongMovementModule>(engine, "WukongMovementModule");
  RegisterOnce<WukongSkillModule>(engine, "WukongSkillModule");
  RegisterOnce<WukongSkill0>(engine, "WukongSkill0");
  RegisterOnce<WukongSkill1>(engine, "WukongSkill1");
  RegisterOnce<WukongSkill2>(engine, "WukongSkill2");
  RegisterOnce<WukongSkill3>(engine, "WukongSkill3");
  // Zelos, his skeletons, Aarendel.
  RegisterOnce<Zelos>(engine, "Zelos");
  RegisterOnce<ZelosSkill0>(engine, "ZelosSkill0");
  RegisterOnce<ZelosSkill1>(engine, "ZelosSkill1");
  RegisterOnce<ZelosSkill2>(engine, "ZelosSkill2");
  RegisterOnce<ZelosSkill3>(engine, "ZelosSkill3");
  RegisterOnce<ZelosReadySkill0>(engine, "ZelosReadySkill0");
  RegisterOnce<ZelosReadySkill1>(engine, "ZelosReadySkill1");
  RegisterOnce<ZelosSkeleton>(engine, "ZelosSkeleton");
  RegisterOnce<Aarendel>(engine, "Aarendel");
  RegisterOnce<AarendelMovementModule>(engine, "AarendelMovementModule");
  RegisterOnce<AarendelSkill0>(engine, "AarendelSkill0");
  RegisterOnce<AarendelSkill1>(engine, "AarendelSkill1");
  RegisterOnce<AarendelSkill2>(engine, "AarendelSkill2");
  RegisterOnce<AarendelSkill3>(engine, "AarendelSkill3");
  RegisterOnce<Thraldin>(engine, "Thraldin");
  RegisterOnce<ThraldinSkill0>(engine, "ThraldinSkill0");
  RegisterOnce<ThraldinSkill1>(engine, "ThraldinSkill1");
  RegisterOnce<ThraldinSkill2>(engine, "ThraldinSkill2");
  RegisterOnce<ThraldinSkill3>(engine, "ThraldinSkill3");
  RegisterOnce<Leon>(engine, "Leon");
  RegisterOnce<LeonSkill0>(engine, "LeonSkill0");
  RegisterOnce<LeonSkill1>(engine, "LeonSkill1");
  RegisterOnce<LeonSkill2>(engine, "LeonSkill2");
  RegisterOnce<LeonSkill3>(engine, "LeonSkill3");
  RegisterOnce<Lyna>(engine, "Lyna");
  RegisterOnce<LynaSkill0>(engine, "LynaSkill0");
  RegisterOnce<LynaSkill1>(engine, "LynaSkill1");
  RegisterOnce<LynaSkill2>(engine, "LynaSkill2");
  RegisterOnce<LynaSkill3>(engine, "LynaSkill3");
}
