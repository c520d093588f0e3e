/*
 * Turns a template path into an object tree and keeps the root by path, so later loads return the
 * same object. Load looks among the built templates, then the registered builders, then the data
 * files, whose text goes through LoadFromJson. There TemplateReader walks the JSON tree,
 * ComponentRegistry makes each component from its type name, and JsonFieldReader fills it through
 * VisitFields. Reference fields are only noted during that walk, in a list shared by the readers
 * of one template. ResolveRefs binds them last, because a path may name an object that is read
 * later.
 */
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

using Json = nlohmann::json;

// A second registration under the same name replaces the first factory.
void ComponentRegistry::Register(std::string typeName, Factory factory) {
  factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) const {
  return factories_.count(std::string(typeName)) > 0;
}

// Each call runs the factory again, so the caller owns whatever component it returns.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(std::string(typeName));
  return it == factories_.end() ? nullptr : it->second();
}

namespace {

// Fills a component's fields from one JSON object. Missing members keep their
// defaults; members of the wrong type are logged and skipped. References are
// collected and resolved once the whole tree exists.
class JsonFieldReader final : public FieldVisitor {
 public:
  // One reference still to be bound. ref points into a component, so neither that component nor
  // the list holding the reference may move or be resized before ResolveRefs runs.
  struct PendingRef {
    HandleBase* ref;
    std::string path;
    Resolver resolve;
    std::string field;
  };

  // object, log and refs are held by reference and must outlive the reader. context only labels
  // messages, for example "Enemies/enemy_3 enemy_3/CircleTrigger".
  JsonFieldReader(const Json& object, std::string context, Logger& log, std::vector<PendingRef>& refs)
      : object_(object), context_(std::move(context)), log_(log), refs_(refs) {}

  void Field(std::string_view name, bool& v) override { Read(name, v, &Json::is_boolean); }
  void Field(std::string_view name, int& v) override { ReadNumber(name, v, true); }
  void Field(std::string_view name, float& v) override { ReadNumber(name, v, false); }
  void Field(std::string_view name, double& v) override { ReadNumber(name, v, false); }
  void Field(std::string_view name, std::string& v) override { Read(name, v, &Json::is_string); }
  void Field(std::string_view name, Vec2& v) override {
    if (const Json* j = Member(name)) {
      if (!IsNumbers(*j, 2)) return Bad(name, "two numbers");
      v = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    }
  }
  // [1, 2] gives (1, 2, 0). Any other shape than two or three numbers leaves v as it was.
  void Field(std::string_view name, Vec3& v) override {
    if (const Json* j = Member(name)) {
      if (IsNumbers(*j, 2)) {
        v = {(*j)[0].get<float>(), (*j)[1].get<float>(), 0};
      } else if (IsNumbers(*j, 3)) {
        v = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
      } else {
        Bad(name, "two or three numbers");
      }
    }
  }
  // Three numbers get a fourth component of 1, so [1, 0, 0] reads as {1, 0, 0, 1}.
  void Field(std::string_view name, Color& v) override {
    if (const Json* j = Member(name)) {
      if (IsNumbers(*j, 3)) {
        v = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), 1};
      } else if (IsNumbers(*j, 4)) {
        v = {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>(), (*j)[3].get<float>()};
      } else {
        Bad(name, "three or four numbers");
      }
    }
  }
  void Field(std::string_view name, std::vector<int>& v) override { ReadList(name, v, true); }
  void Field(std::string_view name, std::vector<float>& v) override { ReadList(name, v, false); }
  // Items gather in out and replace v only once the whole list has passed, so one bad item leaves
  // the default list intact.
  void Field(std::string_view name, std::vector<std::string>& v) override {
    if (const Json* j = Member(name)) {
      if (!j->is_array()) return Bad(name, "a list of texts");
      std::vector<std::string> out;
      for (const Json& item : *j) {
        if (!item.is_string()) return Bad(name, "a list of texts");
        out.push_back(item.get<std::string>());
      }
      v = std::move(out);
    }
  }
  void Field(std::string_view name, std::vector<Vec3>& v) override {
    if (const Json* j = Member(name)) {
      if (!j->is_array()) return Bad(name, "a list of points");
      std::vector<Vec3> out;
      for (const Json& item : *j) {
        if (IsNumbers(item, 2)) {
          out.push_back({item[0].get<float>(), item[1].get<float>(), 0});
        } else if (IsNumbers(item, 3)) {
          out.push_back({item[0].get<float>(), item[1].get<float>(), item[2].get<float>()});
        } else {
          return Bad(name, "a list of points of two or three numbers");
        }
      }
      v = std::move(out);
    }
  }

 protected:
  void Ref(std::string_view name, HandleBase& ref, Resolver resolve) override {
    if (const Json* j = Member(name)) {
      // A null is accepted without a message and leaves the reference at its default.
      if (j->is_null()) return;
      if (!j->is_string()) return Bad(name, "a path text");
      refs_.push_back({&ref, j->get<std::string>(), resolve, std::string(name)});
    }
  }
  void RefList(std::string_view name, RefListView list, Resolver resolve) override {
    if (const Json* j = Member(name)) {
      if (!j->is_array()) return Bad(name, "a list of path texts");
      // Every item is checked before the list is touched, so a bad one changes nothing. A null
      // item counts as bad here, unlike a null in Ref.
      for (const Json& item : *j)
        if (!item.is_string()) return Bad(name, "a list of path texts");
      // The list gets its final size before any element address is taken: growing it afterwards
      // could move the elements and leave refs_ with dangling pointers.
      list.resize(list.list, j->size());
      for (size_t i = 0; i < j->size(); ++i)
        refs_.push_back({&list.at(list.list, i), (*j)[i].get<std::string>(), resolve, std::string(name)});
    }
  }

 private:
  // Null means the member is absent, which the callers take as "keep the default".
  const Json* Member(std::string_view name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  void Bad(std::string_view name, std::string_view expected) {
    log_.Error("[Template] " + context_ + ": field \"" + std::string(name) + "\" should be " + std::string(expected));
  }
  // test must pass before get<T>, which throws when the JSON value has another type.
  template <class T>
  void Read(std::string_view name, T& v, bool (Json::*test)() const noexcept) {
    if (const Json* j = Member(name)) {
      if (!((*j).*test)()) return Bad(name, "of another type");
      v = j->get<T>();
    }
  }
  // With whole set, only a JSON integer passes: 3 suits an int field but 3.0 does not, while a
  // float field takes both.
  template <class T>
  void ReadNumber(std::string_view name, T& v, bool whole) {
    if (const Json* j = Member(name)) {
      if (whole ? !j->is_number_integer() : !j->is_number()) return Bad(name, whole ? "a whole number" : "a number");
      v = j->get<T>();
    }
  }
  // One bad item refuses the whole list: [1, 2.5] leaves an int list unchanged rather than giving
  // it a 1.
  template <class T>
  void ReadList(std::string_view name, std::vector<T>& v, bool whole) {
    if (const Json* j = Member(name)) {
      if (!j->is_array()) return Bad(name, "a list of numbers");
      std::vector<T> out;
      for (const Json& item : *j) {
        if (whole ? !item.is_number_integer() : !item.is_number()) return Bad(name, "a list of numbers");
        out.push_back(item.get<T>());
      }
      v = std::move(out);
    }
  }
  // The length must match exactly, which lets callers try 2, then 3, or 3, then 4, and tell the
  // forms apart.
  static bool IsNumbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const Json& item : j)
      if (!item.is_number()) return false;
    return true;
  }

  const Json& object_;
  std::string context_;
  Logger& log_;
  std::vector<PendingRef>& refs_;
};

// Holds the state of reading one template. ReadObject must have returned for the root before
// ResolveRefs is called, as only then do all targets exist.
struct TemplateReader {
  Engine& engine;
  std::string path;
  std::vector<JsonFieldReader::PendingRef> refs;

  // Recurses once per level of children; LoadFromJson has limited the depth beforehand. A name,
  // tag, layer or active of the wrong type is passed over without a message.
  void ReadObject(const Json& j, GameObject& o) {
    if (!j.is_object()) {
      engine.log().Error("[Template] " + path + ": an object must be a JSON object");
      return;
    }
    // The name comes before the components because their error messages include it.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) o.SetName(it->get<std::string>());
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) o.SetTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) o.SetLayer(it->get<int>());
    if (auto it = j.find("active"); it != j.end() && it->is_boolean()) o.SetActive(it->get<bool>());
    ReadTransform(j, o);
    if (auto it = j.find("components"); it != j.end() && it->is_array())
      for (const Json& c : *it) ReadComponent(c, o);
    if (auto it = j.find("children"); it != j.end() && it->is_array())
      for (const Json& c : *it) {
        // The child is created under its parent before being read; without a "name" it stays
        // "GameObject".
        GameObject& child = engine.CreateObject("GameObject", &o);
        ReadObject(c, child);
      }
  }

  void ReadTransform(const Json& j, GameObject& o) {
    // Gives the fallback unless v is a list of at least two numbers. A missing third becomes 0,
    // and numbers after the third are ignored.
    auto vec = [](const Json& v, Vec3 fallback) {
      if (!v.is_array() || v.size() < 2) return fallback;
      for (const Json& n : v)
        if (!n.is_number()) return fallback;
      return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    };
    Transform& t = o.transform();
    if (auto it = j.find("position"); it != j.end()) t.SetLocalPosition(vec(*it, t.localPosition()));
    if (auto it = j.find("rotation"); it != j.end() && it->is_number()) t.SetLocalRotation(it->get<float>());
    if (auto it = j.find("scale"); it != j.end()) {
      if (it->is_number()) {
        t.SetLocalScale(it->get<float>());
      } else {
        Vec3 s = vec(*it, t.localScale());
        // vec fills a missing z with 0, which would flatten the object, so [2, 3] is turned into
        // (2, 3, 1).
        if (it->is_array() && it->size() == 2) s.z = 1;
        t.SetLocalScale(s);
      }
    }
  }

  void ReadComponent(const Json& j, GameObject& o) {
    // On a JSON value that is not an object, find returns end(), so this lookup may come before
    // the is_object test.
    auto type = j.find("type");
    if (!j.is_object() || type == j.end() || !type->is_string()) {
      engine.log().Error("[Template] " + path + ": a component needs a \"type\"");
      return;
    }
    std::string typeName = type->get<std::string>();
    auto component = engine.components().Create(typeName);
    if (!component) {
      engine.log().Error("[Template] " + path + ": unknown component type \"" + typeName + "\"");
      return;
    }
    // The enabled state and the fields are set first, so the object receives a component that is
    // already configured.
    if (auto it = j.find("enabled"); it != j.end() && it->is_boolean()) component->SetEnabled(it->get<bool>());
    JsonFieldReader reader(j, path + " " + o.name() + "/" + typeName, engine.log(), refs);
    component->VisitFields(reader);
    // Moving the unique_ptr hands over ownership but leaves the component at its address, so the
    // pointers in refs still hold.
    o.AddComponent(std::move(component));
  }

  // Paths start at the template root, not at the object that holds the field. A target that is
  // missing or does not resolve to the field's type is logged, and the remaining references are
  // still bound.
  void ResolveRefs(GameObject& root) {
    for (auto& pending : refs) {
      GameObject* target = pending.path.empty() || pending.path == "." ? &root : root.Find(pending.path);
      Object* resolved = target ? pending.resolve(*target) : nullptr;
      if (!resolved) {
        engine.log().Error("[Template] " + path + ": reference \"" + pending.field + "\" to \"" + pending.path +
                           "\" not found");
        continue;
      }
      // No Setter is ever created: the using-declaration makes the static Set of FieldVisitor
      // callable from this function.
      struct Setter : FieldVisitor {
        using FieldVisitor::Set;
      };
      Setter::Set(*pending.ref, resolved);
    }
  }
};

// Templates nest a few levels. Reading, cloning and destroying a tree recurse
// once per level, so a file nested deeper than this is refused before any of it.
constexpr int kMaxTemplateDepth = 64;

// Whether the object's "children" nest at most `levels` deep; recurses at most that far.
bool NestsWithin(const Json& j, int levels) {
  if (!j.is_object()) return true;
  auto children = j.find("children");
  if (children == j.end() || !children->is_array() || children->empty()) return true;
  // At 0 an object may exist but have no children. Starting from 1, a root with children passes
  // and a root with grandchildren fails.
  if (levels == 0) return false;
  for (const Json& child : *children)
    if (!NestsWithin(child, levels - 1)) return false;
  return true;
}

// "Enemies/enemy_3" gives "enemy_3"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : engine_(engine) {}

TemplateLibrary::~TemplateLibrary() = default;

// Replaces an earlier builder for the path, but a template already in loaded_ stays in use, since
// Load looks there first.
void TemplateLibrary::Register(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

// Builds nothing, so true does not promise that Load succeeds: the file's text may still be
// refused.
bool TemplateLibrary::Exists(std::string_view path) const {
  std::string key(path);
  return loaded_.count(key) || builders_.count(key) || engine_.resources().TextExists("templates/" + key + ".json");
}

// Destroys the template already held for the path, so pointers from an earlier Load must not be
// used afterwards. The new root is entered in loaded_ before it is filled, so a builder that loads
// its own path gets this root instead of recursing.
GameObject& TemplateLibrary::NewRoot(std::string_view path) {
  std::string key(path);
  if (auto it = loaded_.find(key); it != loaded_.end()) {
    engine_.DestroyNow(*it->second);
    loaded_.erase(it);
  }
  GameObject& root = engine_.CreateObject(LastPart(path), *engine_.scenes().templates_);
  loaded_[key] = &root;
  return root;
}

GameObject* TemplateLibrary::Load(std::string_view path) {
  std::string key(path);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  if (auto b = builders_.find(key); b != builders_.end()) {
    GameObject& root = NewRoot(path);
    // The root is already in loaded_, so when a builder throws, what it made so far is kept and
    // returned, now and by later calls.
    try {
      b->second(engine_, root);
    } catch (const std::exception& e) {
      engine_.log().Exception("[Template] building \"" + key + "\": " + e.what());
    }
    return &root;
  }
  if (auto text = engine_.resources().LoadText("templates/" + key + ".json")) return LoadFromJson(path, *text);
  // missing_ only limits the message to once per path. The lookups above run again on each call,
  // so a template registered later is still found.
  if (missing_.insert(key).second) engine_.log().Error("[Template] no template at \"" + key + "\"");
  return nullptr;
}

GameObject* TemplateLibrary::LoadFromJson(std::string_view path, std::string_view jsonText) {
  // The last argument turns parse exceptions off; malformed text yields a discarded value instead.
  Json j = Json::parse(jsonText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine_.log().Error("[Template] \"" + std::string(path) + "\" is not a JSON object");
    return nullptr;
  }
  // Both checks come before NewRoot, so refused text leaves an existing template at this path
  // untouched.
  if (!NestsWithin(j, kMaxTemplateDepth)) {
    engine_.log().Error("[Template] \"" + std::string(path) + "\" nests objects deeper than " +
                        std::to_string(kMaxTemplateDepth) + " levels");
    return nullptr;
  }
  GameObject& root = NewRoot(path);
  TemplateReader reader{engine_, std::string(path), {}};
  reader.ReadObject(j, root);
  reader.ResolveRefs(root);
  return &root;
}

}  // namespace engine
