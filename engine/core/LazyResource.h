// A picture or sound named by a resource path and loaded on first use, so a
// component read from data does not touch the disk until it draws or plays.
// Setting a loaded resource keeps its path; setting a new path drops what was
// loaded. A missing file loads as null once (Resources warns once).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Resources.h"

namespace engine {

template <class Ref>
  requires std::is_same_v<Ref, SpriteRef> || std::is_same_v<Ref, AudioClipRef>
class LazyResource {
 public:
  const std::string& path() const { return path_; }

  // The resource, loaded from path() the first time; null when none or missing.
  const Ref& Get(Resources& resources) const {
    if (loaded_) return ref_;
    loaded_ = true;
    if (path_.empty()) return ref_;
    if constexpr (std::is_same_v<Ref, SpriteRef>) {
      ref_ = resources.LoadSprite(path_);
    } else {
      ref_ = resources.LoadClip(path_);
    }
    return ref_;
  }

  void Set(Ref ref) {
    // Assigned in place, so an animator flipping frames reuses the string's memory.
    if (ref) {
      path_ = ref->path;
    } else {
      path_.clear();
    }
    ref_ = std::move(ref);
    loaded_ = true;
  }

  // Room for a path of `length` characters, so a later Set or SetPath of one
  // that long allocates nothing.
  void ReservePath(size_t length) { path_.reserve(length); }

  void SetPath(std::string_view path) {
    if (path == path_ && loaded_) return;
    path_ = path;
    ref_ = nullptr;
    loaded_ = false;
  }

  // Visits the path as a text field; a changed path is loaded anew.
  void VisitField(FieldVisitor& visitor, std::string_view name) {
    std::string path = path_;
    visitor.Field(name, path);
    if (path != path_) SetPath(path);
  }

 private:
  std::string path_;
  mutable Ref ref_;
  mutable bool loaded_ = false;
};

}  // namespace engine
