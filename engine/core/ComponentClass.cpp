/*
 * Keeps one program-wide list of casts, in which a kind is its cast's position plus one, and lets
 * each ComponentClass catch up by trying the casts it has not seen on a live component.
 */
#include "engine/core/ComponentClass.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

namespace {

// Made on first use, because kinds are registered during static initialisation, in no fixed order
// across source files.
std::vector<component_lookup::Cast>& Casts() {
  static std::vector<component_lookup::Cast> casts;
  return casts;
}

// Classes whose ComponentT does not name them (a class derived from a
// concrete component without a ComponentT of its own).
ComponentClass& Unnamed(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
  auto& slot = classes[std::type_index(type)];
  if (!slot) slot = std::make_unique<ComponentClass>(type);
  return *slot;
}

}  // namespace

ComponentKind component_lookup::RegisterKind(Cast cast) {
  Casts().push_back(cast);
  kindCount = static_cast<ComponentKind>(Casts().size());
  return kindCount;
}

void ComponentClass::Learn(Component& c) {
  const auto& casts = Casts();
  for (; known_ < casts.size(); ++known_) {
    void* part = casts[known_](c);
    if (!part) continue;
    const ComponentKind kind = known_ + 1;
    kinds_.push_back(Entry{kind, reinterpret_cast<char*>(part) - reinterpret_cast<char*>(&c)});
    // Kinds 1 and 65 share bit 1, so a set bit still needs the compare in Find.
    mask_ |= uint64_t{1} << (kind & 63);
  }
}

ComponentClass& ComponentClass::Of(Component& c) {
  ComponentClass* cls = c.OwnClass();
  if (!cls || cls->type() != typeid(c)) cls = &Unnamed(typeid(c));
  if (cls->known_ != component_lookup::kindCount) cls->Learn(c);
  return *cls;
}

}  // namespace engine
