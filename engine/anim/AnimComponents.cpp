/*
 * Ties each animation component type to the string name it is registered under, in the registry
 * the caller passes.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Templates.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
  registry.Register<BoneFollower>("BoneFollower");
}

}  // namespace engine
