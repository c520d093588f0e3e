#include "game/foundation/events/UpdateManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "game/foundation/Log.h"

namespace ModuleUpdateManager {

namespace {
constexpr size_t kInitialModules = 256;
}

ModuleTable::ModuleTable() {
  entries_.reserve(kInitialModules);
  enabled_.reserve(kInitialModules);
  index_.Reserve(kInitialModules);
}

void ModuleTable::SetEnabled(IUpdatable* module) {
  if (!module) return;
  const size_t* at = index_.Find(module);
  if (!at) {
    index_.Set(module, entries_.size());
    entries_.push_back(Entry{module, {}, false});
    at = index_.Find(module);
  }
  Entry& entry = entries_[*at];
  if (!entry.enabled) enabled_.insert(std::lower_bound(enabled_.begin(), enabled_.end(), *at), *at);
  entry.enabled = true;
  // Refreshed on every registration: a new module may live where a freed one did.
  entry.component = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(module));
}

void ModuleTable::SetDisabled(IUpdatable* module) {
  const size_t* at = index_.Find(module);
  if (!at || !entries_[*at].enabled) return;
  entries_[*at].enabled = false;
  enabled_.erase(std::lower_bound(enabled_.begin(), enabled_.end(), *at));
}

bool ModuleTable::IsEnabled(IUpdatable* module) const {
  const size_t* at = index_.Find(module);
  return at && entries_[*at].enabled;
}

void ModuleTable::Clear() {
  entries_.clear();
  enabled_.clear();
  index_.Clear();
}

UpdateManager::UpdateManager() { commands.reserve(kInitialModules); }

void UpdateManager::Register(IUpdatable* updatable) { commands.emplace_back(AddIUpdatableCommand(updatable)); }

void UpdateManager::Unregister(IUpdatable* updatable) { commands.emplace_back(RemoveIUpdatableCommand(updatable)); }

void UpdateManager::Update() {
  // A module enabled now may have lost its component while it was off.
  if (!commands.empty()) aliveAt_ = ~uint64_t{0};
  for (size_t i = 0; i < commands.size(); ++i) {
    Command command = commands[i];
    std::visit([this](const ManageIUpdatableCommand& c) { c.DoCommand(modules_); }, command);
  }
  commands.clear();

  // The list stands during the pass (requests wait for the next), unless the
  // manager is emptied meanwhile. Each component's life is looked up only
  // when some object went since every one was last seen alive.
  const uint64_t released = engine::ObjectTable::releaseCount();
  bool allAlive = true;
  const std::vector<size_t>& enabled = modules_.enabledEntries();
  for (size_t k = 0; k < enabled.size(); ++k) {
    // Each module lies in memory of its own: the one two ahead is fetched meanwhile.
    if (k + 2 < enabled.size()) __builtin_prefetch(modules_.at(enabled[k + 2]).module);
    const ModuleTable::Entry& entry = modules_.at(enabled[k]);
    if (!entry.module) continue;
    if (!entry.component.IsEmpty() && engine::ObjectTable::releaseCount() != aliveAt_ &&
        entry.component.IsDestroyed()) {
      allAlive = false;
      continue;
    }
    Log::Guarded([&] { entry.module->UpdateManually(); });
  }
  aliveAt_ = allAlive && engine::ObjectTable::releaseCount() == released ? released : ~uint64_t{0};
}

void UpdateManager::OnDestroy() {
  modules_.Clear();
  commands.clear();
}

}  // namespace ModuleUpdateManager
