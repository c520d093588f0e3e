#include "engine/nav/NavComponents.h"

#include "engine/core/Templates.h"
#include "engine/nav/PathAgent.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) { registry.Register<PathAgent>("PathAgent"); }

}  // namespace engine
