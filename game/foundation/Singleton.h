// Generic base of the plain service classes: Instance() builds the one object
// on first use (main thread only, no lock), Reset() forgets it so the next
// Instance() builds a fresh one. Only the battle state is reset in play; tests
// reset the services they use.
#pragma once

#include <memory>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance_) instance_.reset(new T());
    return *instance_;
  }
  static void Reset() { instance_.reset(); }
  static bool HasInstance() { return instance_ != nullptr; }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};
