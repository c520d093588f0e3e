/*
 * Ties the type names used in data templates to the PathAgent and NavRegion component classes.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/Templates.h"
#include "engine/nav/NavRegion.h"
#include "engine/nav/PathAgent.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<PathAgent>("PathAgent");
  registry.Register<NavRegion>("NavRegion");
}

}  // namespace engine
