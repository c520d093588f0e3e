// Object templates by resource path ("Enemies/enemy_3", "Towers/tower_1_2_0").
//
// A template is an inactive object tree that is never part of a loaded scene.
// The same path always gives the same template object (game code may write
// into it before instantiating). A template comes from a registered C++
// builder, else from the data file templates/<path>.json under the data root:
//
//   { "name": "enemy_3", "tag": "Enemy", "layer": 8, "active": true,
//     "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//     "components": [ { "type": "CircleTrigger", "enabled": true, "radius": 0.3,
//                       "shadow": "Body/Shadow" } ],
//     "children": [ { "name": "Body", ... } ] }
//
// Component fields are those listed by the component's VisitFields; a
// reference field holds a path of child names from the template root ("" is
// the root itself) and points at that object or its first component of the
// field's type. Unknown component types and ill-typed fields are logged and
// skipped; the rest of the template still loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Component;
class Engine;
class GameObject;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  void Register(std::string typeName, Factory factory);
  bool IsRegistered(std::string_view typeName) const;
  // Null for an unknown type.
  std::unique_ptr<Component> Create(std::string_view typeName) const;

 private:
  std::unordered_map<std::string, Factory> factories_;
};

class TemplateLibrary {
 public:
  using Builder = std::function<void(Engine& engine, GameObject& root)>;

  explicit TemplateLibrary(Engine& engine);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;

  // A builder receives an empty root named after the path's last part.
  void Register(std::string path, Builder builder);
  // The template at the path, built on first use; null (logged once) if none.
  GameObject* Load(std::string_view path);
  bool Exists(std::string_view path) const;
  // Builds (or replaces) a template from JSON text; null (logged with the path)
  // on a parse failure or when objects nest deeper than 64 levels.
  GameObject* LoadFromJson(std::string_view path, std::string_view jsonText);

 private:
  GameObject& NewRoot(std::string_view path);

  Engine& engine_;
  std::unordered_map<std::string, Builder> builders_;
  std::unordered_map<std::string, GameObject*> loaded_;
  std::unordered_set<std::string> missing_;
};

}  // namespace engine
