// The battle update loop. During a battle the moving parts (bullets, effects,
// towers, enemies, heroes, soldiers, map objects, the camera...) are ticked by
// one manual loop that the battle controller runs once per frame, instead of by
// the engine's per-component update.
//
// Modules ask to be ticked when they are enabled and to stop when disabled.
// Requests are queued and applied at the start of the next pass, so a module
// may register or unregister itself or another during a pass without changing
// that pass. Within one frame the last request for a module wins. A module
// keeps the place of its first registration whenever it is enabled again.
// A module that throws is logged and the others of the pass still run.
//
// Trap: a module that is not a component must unregister before it is freed;
// components are watched through a handle and skipped once destroyed.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/FlatIndex.h"
#include "engine/core/Handle.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Component;
}

namespace ModuleUpdateManager {

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  virtual void UpdateManually() = 0;
};

// The registered modules with their enabled flags, in order of first
// registration since the last emptying. Entries are never removed one by one.
class ModuleTable {
 public:
  struct Entry {
    IUpdatable* module = nullptr;
    engine::Handle<engine::Component> component;  // set when the module is a component
    bool enabled = false;
  };

  ModuleTable();
  // Sets the module's flag, adding the module at the end when absent.
  void SetEnabled(IUpdatable* module);
  // Clears the flag of a known module; an unknown one is not added.
  void SetDisabled(IUpdatable* module);
  bool Contains(IUpdatable* module) const { return index_.Find(module) != nullptr; }
  bool IsEnabled(IUpdatable* module) const;
  size_t size() const { return entries_.size(); }
  const Entry& at(size_t i) const { return entries_[i]; }
  // Indices of the enabled entries, in order: a pass walks these, not the
  // pooled modules waiting disabled.
  const std::vector<size_t>& enabledEntries() const { return enabled_; }
  void Clear();

 private:
  std::vector<Entry> entries_;
  std::vector<size_t> enabled_;
  engine::FlatIndex<IUpdatable*> index_;  // no node per new module
};

class ManageIUpdatableCommand {
 public:
  explicit ManageIUpdatableCommand(IUpdatable* module = nullptr) : updatable(module) {}
  virtual ~ManageIUpdatableCommand() = default;
  virtual void DoCommand(ModuleTable& modules) const = 0;
  void SetUpdatable(IUpdatable* module) { updatable = module; }

  IUpdatable* updatable;
};

class AddIUpdatableCommand final : public ManageIUpdatableCommand {
 public:
  using ManageIUpdatableCommand::ManageIUpdatableCommand;
  void DoCommand(ModuleTable& modules) const override { modules.SetEnabled(updatable); }
};

class RemoveIUpdatableCommand final : public ManageIUpdatableCommand {
 public:
  using ManageIUpdatableCommand::ManageIUpdatableCommand;
  void DoCommand(ModuleTable& modules) const override { modules.SetDisabled(updatable); }
};

class UpdateManager : public Singleton<UpdateManager> {
 public:
  UpdateManager();

  // Queue enabling (registering) or disabling a module for the next pass.
  void Register(IUpdatable* updatable);
  void Unregister(IUpdatable* updatable);

  // One pass: apply the queued requests in order, then tick every enabled
  // module in order, each in its own guard. Only the battle controller calls it.
  void Update();

  // Forgets every module and every queued request (the battle is over).
  void OnDestroy();

  const ModuleTable& modules() const { return modules_; }
  size_t PendingCommandCount() const { return commands.size(); }

 private:
  // Commands are kept by value: enabling and disabling pooled objects every
  // frame does not allocate once the list has grown.
  using Command = std::variant<AddIUpdatableCommand, RemoveIUpdatableCommand>;

  ModuleTable modules_;
  std::vector<Command> commands;
  // The objects' release count at the end of the last pass that found every
  // enabled module's component alive: while it stands, none can have gone.
  uint64_t aliveAt_ = ~uint64_t{0};
};

}  // namespace ModuleUpdateManager
