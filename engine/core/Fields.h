// Named fields of a component, visited generically. A component lists its
// data-driven settings and its references once, in VisitFields; the template
// reader fills them from data files and cloning remaps the references that
// point inside the cloned tree.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Vec3& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  // A list of points: [[x, y], ...] or [[x, y, z], ...] (z 0 when left out).
  virtual void Field(std::string_view name, std::vector<Vec3>& value) = 0;

  // Enumerations are stored as their integer value.
  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int v = static_cast<int>(value);
    Field(name, v);
    value = static_cast<E>(v);
  }

  // A reference to an object, or to the first component of type T on it.
  template <class T>
  void Field(std::string_view name, Handle<T>& ref) {
    Ref(name, ref, &Resolve<T>);
  }
  template <class T>
  void Field(std::string_view name, std::vector<Handle<T>>& refs) {
    RefList(name, refs, &Resolve<T>);
  }

  // Finds what a reference to type T means on a target object.
  using Resolver = Object* (*)(GameObject& target);

 protected:
  virtual void Ref(std::string_view name, HandleBase& ref, Resolver resolve) = 0;
  // Lists are visited through a small type-erased view so visitors can resize them.
  struct RefListView {
    void* list;
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    HandleBase& (*at)(void* list, size_t i);
  };
  virtual void RefList(std::string_view name, RefListView list, Resolver resolve) = 0;

  // Writes a handle to the given object (used by visitors that set references).
  static void Set(HandleBase& ref, Object* object) { ref.Assign(object); }

 private:
  template <class T>
  void RefList(std::string_view name, std::vector<Handle<T>>& refs, Resolver resolve) {
    using List = std::vector<Handle<T>>;
    RefListView view{
        &refs,
        [](void* l) { return static_cast<List*>(l)->size(); },
        [](void* l, size_t n) { static_cast<List*>(l)->resize(n); },
        [](void* l, size_t i) -> HandleBase& { return (*static_cast<List*>(l))[i]; },
    };
    RefList(name, view, resolve);
  }

  // Defined in GameObject.h, which every file that visits fields includes.
  template <class T>
  static Object* Resolve(GameObject& target);
};

}  // namespace engine
