// Registers the animation components by type name for data templates:
// "Animator", "SkeletonAnimation" and "BoneFollower".
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
