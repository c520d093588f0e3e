/*
 * Runs what skills share: level and data, the cooldown wait, and the watch that ends a cast. The
 * wait is held both as a scheduled IReady call and as an end time that CooldownLeft reads.
 * Starting a watch first stops those of the hero's listed skills, so a new cast takes over from
 * the one before; when the watch ends, it frees the hero's state and sets the module's finished
 * flag.
 */
#include "game/heroes/skills/BaseSkillHero.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/foundation/events/EventManager.h"
#include "game/heroes/base/BaseHero.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/HeroLinks.h"


void BaseSkillHero::SetData(int level) {
  Level = level;
  // Level -1 leaves the skill not ready; 0 is the first usable level.
  IsReady = level >= 0;
  if (dataAllLevelNew) dataAllLevelNew->SetLevel(level);
}

void BaseSkillHero::SetDataAllLevel(LocalData::ISkillDataRef data) { dataAllLevelNew = std::move(data); }

void BaseSkillHero::SetDataAllLevel(LocalData::ISkillDataRef data, int level) {
  dataAllLevelNew = std::move(data);
  Level = level;
  if (dataAllLevelNew) dataAllLevelNew->SetLevel(level);
}

void BaseSkillHero::PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) {
  if (BaseHero* hero = Hero()) EventManager::OnHeroSkill(HeroLinks::HeroId(hero));
}

void BaseSkillHero::StartCooldown(float cooldown) {
  IsReady = false;
  // A call during a wait replaces the end time instead of adding to it, which is how CooldownCut
  // shortens a wait.
  run_.readyAt = engine().time().time() + std::max(cooldown, 0.0f);
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) {
    invoke->Invoke(this, &BaseSkillHero::IReady, cooldown);
  } else {
    IsReady = true;  // no scheduler (outside a battle): nothing would ever bring it back
  }
}

float BaseSkillHero::CooldownLeft() const {
  // The flag wins over the clock: a skill made ready early has nothing left, even if readyAt is
  // still ahead.
  if (IsReady) return 0;
  return static_cast<float>(std::max(run_.readyAt - engine().time().time(), 0.0));
}

void BaseSkillHero::StopHeroSkillRoutines() {
  engine::GameObject* object = Hero() ? HeroLinks::ObjectOf(Hero()) : &gameObject();
  auto* module = object ? object->GetComponent<BaseHeroSkillModule>() : nullptr;
  if (!module) return;
  // Walked in place: a cast must not build a list.
  for (BaseSkillHero* skill : module->SkillActives()) skill->StopEndSkillRoutine();
  for (BaseSkillHero* skill : module->SkillPassives()) skill->StopEndSkillRoutine();
}

namespace {
// The end-of-skill watch: runs on the skill until the hero's animation is
// back in an "idle" state or 2 s have passed.
engine::Routine IEEndSkill(BaseSkillHero* skill, engine::RoutineId* handle) {
  BaseHero* hero = skill->Hero();
  engine::GameObject* object = hero ? HeroLinks::ObjectOf(hero) : &skill->gameObject();
  auto* module = object->GetComponent<BaseHeroSkillModule>();
  auto* anim = object->GetComponent<HeroAnimationModuleBase>();
  static const int kIdle = engine::Animator::StringToHash("idle");
  if (module) module->SetIsPlaySkillFinish(false);
  // The starting frame is counted here, so the first pass of the loop adds nothing.
  float elapsed = TimeManager::GetDeltaTime();
  // Waits a frame before looking, since the animator may still be in "idle" from before the cast
  // and would end the watch at once.
  co_await engine::NextFrame();
  for (bool first = true;; first = false) {
    if (!first) elapsed += TimeManager::GetDeltaTime();
    if ((anim && anim->InfoIsTagHash(kIdle)) || elapsed >= BaseSkillHero::kEndSkillLimit) break;
    co_await engine::NextFrame();
  }
  if (hero) HeroLinks::FinishSkillState(hero);
  if (module) module->SetIsPlaySkillFinish(true);
  *handle = 0;
}
}  // namespace

void BaseSkillHero::StartEndSkillRoutine(float) {
  StopHeroSkillRoutines();
  // The walk above reaches only skills in the module's lists, so this skill stops its own watch as
  // well.
  StopEndSkillRoutine();
  run_.endRoutine = 0;
  const engine::RoutineId started = StartCoroutine(IEEndSkill(this, &run_.endRoutine));
  // The routine waits at least one frame before it zeroes the handle, so this store cannot undo
  // that.
  run_.endRoutine = started;
}

void BaseSkillHero::StopEndSkillRoutine() {
  if (run_.endRoutine == 0) return;
  const engine::RoutineId running = run_.endRoutine;
  run_.endRoutine = 0;
  // A stopped watch does not reach its ending: the hero's state and the module's flag stay as they
  // are.
  StopCoroutine(running);
}

void BaseSkillHero::OnDisable() { run_.endRoutine = 0; }

void BaseSkillHero::VisitFields(engine::FieldVisitor& v) {
  v.Field("myType", myType);
  v.Field("myHero", myHero);
  v.Field("typeSkill", typeSkill);
  v.Field("range", range);
  v.Field("id", id);
}
