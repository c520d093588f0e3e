// Makes the navigation components known to data templates by type name:
// "PathAgent", "NavRegion".
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
