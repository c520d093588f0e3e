// How a component lookup finds its kind by comparing numbers instead of a
// dynamic cast on every component it passes.
//
// Every class a lookup names (a concrete component, an abstract base, an
// interface such as TriggerListener) gets a kind: a small number handed out
// before main, for each GetComponent<T> and As<T> the program contains. Every
// concrete component class has a ComponentClass: the kinds its components can
// be looked up as (itself, every base, every interface), each with where that
// part sits in the object. The list is made when the first component of the
// class is attached, with one dynamic cast per kind the program knows, so it
// answers exactly what dynamic_cast would; after that a lookup is a mask test
// and a short compare of numbers per component.
//
// Lookups run on the engine's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
using ComponentKind = uint32_t;  // from 1; 0 is not a kind

namespace component_lookup {

using Cast = void* (*)(Component&);
ComponentKind RegisterKind(Cast cast);
// Kinds handed out so far.
inline ComponentKind kindCount = 0;

}  // namespace component_lookup

// The kind of T (cv-qualifiers are the caller's business: strip them first).
template <class T>
class KindOf {
  static_assert(!std::is_const_v<T> && !std::is_volatile_v<T>);

 public:
  static ComponentKind id() {
    (void)eager_;
    return id_ ? id_ : (id_ = component_lookup::RegisterKind(&Cast));
  }

 private:
  static void* Cast(Component& c) { return dynamic_cast<T*>(&c); }
  static inline ComponentKind id_ = 0;
  // Takes the number before main, so classes made later know the kind from
  // the start and no list grows mid-battle.
  static inline const bool eager_ = (id(), true);
};

class ComponentClass {
 public:
  explicit ComponentClass(const std::type_info& type) : type_(&type) {}
  ComponentClass(const ComponentClass&) = delete;
  ComponentClass& operator=(const ComponentClass&) = delete;

  const std::type_info& type() const { return *type_; }

  // Where the part of `kind` sits in `c`, a live component of this class, or
  // null when it is not of that kind.
  void* Find(ComponentKind kind, Component& c) {
    if (known_ != component_lookup::kindCount) [[unlikely]]
      Learn(c);
    if (!((mask_ >> (kind & 63)) & 1)) return nullptr;
    for (const Entry& e : kinds_)
      if (e.kind == kind) return reinterpret_cast<char*>(&c) + e.offset;
    return nullptr;
  }

  // Brings the list up to the kinds known now, asking `c` (a live component
  // of this class) with a cast per kind it has not seen.
  void Learn(Component& c);

  // The class of c's dynamic type, its list up to date.
  static ComponentClass& Of(Component& c);

 private:
  struct Entry {
    ComponentKind kind;
    std::ptrdiff_t offset;  // from the Component part to the kind's part
  };
  const std::type_info* type_;
  uint64_t mask_ = 0;  // bit (kind % 64) of every kind listed
  ComponentKind known_ = 0;
  std::vector<Entry> kinds_;
};

}  // namespace engine
