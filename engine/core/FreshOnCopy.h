// Runtime state that does not travel with a copy. A component keeps what it
// builds while it runs (registrations, caches, drag state, pending callbacks)
// in a `FreshOnCopy<State>` member, so its copy constructor stays `= default`:
// every setting is copied, and the clone's State starts from its own defaults.
// A setting added later is copied without anyone remembering to.
#pragma once

namespace engine {

template <class State>
struct FreshOnCopy : State {
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) : State() {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
};

}  // namespace engine
