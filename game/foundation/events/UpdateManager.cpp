#include "game/foundation/events/UpdateManager.h"

#include "engine/core/Component.h"
#include "game/foundation/Log.h"

namespace ModuleUpdateManager {

namespace {
constexpr size_t kInitialModules = 256;
}

ModuleTable::ModuleTable() {
  entries_.reserve(kInitialModules);
  index_.Reserve(kInitialModules);
}

void ModuleTable::SetEnabled(IUpdatable* module) {
  if (!module) return;
  const size_t* at = index_.Find(module);
  if (!at) {
    index_.Set(module, entries_.size());
    entries_.push_back(Entry{module, {}, true});
    at = index_.Find(module);
  }
  Entry& entry = entries_[*at];
  entry.enabled = true;
  // Refreshed on every registration: a new module may live where a freed one did.
  entry.component = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(module));
}

void ModuleTable::SetDisabled(IUpdatable* module) {
  if (const size_t* at = index_.Find(module)) entries_[*at].enabled = false;
}

bool ModuleTable::IsEnabled(IUpdatable* module) const {
  const size_t* at = index_.Find(module);
  return at && entries_[*at].enabled;
}

void ModuleTable::Clear() {
  entries_.clear();
  index_.Clear();
}

UpdateManager::UpdateManager() { commands.reserve(kInitialModules); }

void UpdateManager::Register(IUpdatable* updatable) { commands.emplace_back(AddIUpdatableCommand(updatable)); }

void UpdateManager::Unregister(IUpdatable* updatable) { commands.emplace_back(RemoveIUpdatableCommand(updatable)); }

void UpdateManager::Update() {
  for (size_t i = 0; i < commands.size(); ++i) {
    Command command = commands[i];
    std::visit([this](const ManageIUpdatableCommand& c) { c.DoCommand(modules_); }, command);
  }
  commands.clear();

  for (size_t i = 0; i < modules_.size(); ++i) {
    const ModuleTable::Entry& entry = modules_.at(i);
    if (!entry.enabled || !entry.module) continue;
    if (!entry.component.IsEmpty() && entry.component.IsDestroyed()) continue;
    Log::Guarded([&] { entry.module->UpdateManually(); });
  }
}

void UpdateManager::OnDestroy() {
  modules_.Clear();
  commands.clear();
}

}  // namespace ModuleUpdateManager
