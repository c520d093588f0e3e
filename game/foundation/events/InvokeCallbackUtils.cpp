/*
 * Public calls only validate their arguments and append a command; Update later applies the
 * commands to the InvokeTable in call order and then advances the timers held there. The table
 * keeps one entry per caller in a dense vector, with index_ mapping an instance id to a position,
 * busy_ holding the sorted positions worth visiting, and spare_ recycling the callback lists of
 * dropped entries. Because index_ and busy_ store positions, whatever shifts entries must rebuild
 * both.
 */
#include "game/foundation/events/InvokeCallbackUtils.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"

namespace Invoke {

namespace {

void RunGuarded(const Action& callback) {
  Log::Guarded(callback);
}

// Both variant alternatives derive from CallbackAction, so one lambda serves them. The reference
// points into the variant and ends with it.
const Action& CallbackOf(const PendingCallback& pending) {
  return std::visit([](const CallbackAction& a) -> const Action& { return a.callback; }, pending);
}

// Removes, from the last to the first, every pending callback equal to `callback`.
void RemoveEqual(std::vector<PendingCallback>& list, const Action& callback) {
  // Walking backwards keeps the positions still to be visited valid after an erase.
  for (size_t i = list.size(); i-- > 0;)
    if (CallbackOf(list[i]) == callback) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void CallbackAction::Run() const { RunGuarded(callback); }

// Fires once the countdown reaches 0 or below: a delay of 0.05 with steps of 0.02 goes 0.03, 0.01,
// -0.01 and runs on the third call. An empty callback reports itself finished, so the pass erases
// it.
bool DoOnceAction::Update(float deltaTime) {
  if (!callback) return true;
  currentTime -= deltaTime;
  if (currentTime > 0) return false;
  Run();
  return true;
}

bool RepeatAction::Update(float deltaTime) {
  if (!callback) return true;
  currentTime -= deltaTime;
  if (currentTime > 0) return false;
  // An interval of 0 or less leaves the countdown expired, so the callback then runs on every
  // Update.
  currentTime = interval;
  Run();
  return false;
}

// The returned reference points into entries_, so adding another caller may invalidate it.
InvokeTable::Entry& InvokeTable::FindOrAdd(engine::Component& caller) {
  if (Entry* entry = Find(caller)) return *entry;
  std::vector<PendingCallback> callbacks;
  if (!spare_.empty()) {
    callbacks = std::move(spare_.back());
    spare_.pop_back();
  }
  // Taken before the push_back, size() is exactly the position the new entry will get.
  index_.Set(caller.GetInstanceID(), entries_.size());
  entries_.push_back(Entry{engine::Handle<engine::Component>(&caller), caller.GetInstanceID(), std::move(callbacks)});
  return entries_.back();
}

InvokeTable::Entry* InvokeTable::Find(engine::Component& caller) {
  const size_t* at = index_.Find(caller.GetInstanceID());
  return at ? &entries_[*at] : nullptr;
}

// The entry must be an element of entries_, since its position comes from pointer arithmetic. The
// flag prevents a second listing, and the sorted insert keeps entry order: position 2 added to {1,
// 4} gives {1, 2, 4}.
void InvokeTable::NoteBusy(Entry& entry) {
  if (entry.busy || entry.callbacks.empty()) return;
  entry.busy = true;
  const auto index = static_cast<uint32_t>(&entry - entries_.data());
  busy_.insert(std::lower_bound(busy_.begin(), busy_.end(), index), index);
}

// Cancelling empties a list without touching busy_, so this is where such entries leave it, along
// with those whose last callback finished.
void InvokeTable::DropIdle() {
  std::erase_if(busy_, [this](uint32_t index) {
    Entry& entry = entries_[index];
    if (!entry.callbacks.empty()) return false;
    entry.busy = false;
    return true;
  });
}

// Compacts in place and keeps the order: with A, B, C and B destroyed, C moves to position 1 and
// the vector shrinks to 2. The emptied list of B goes to spare_ with its capacity.
void InvokeTable::RemoveDestroyed() {
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].caller.IsDestroyed()) {
      entries_[i].callbacks.clear();
      spare_.push_back(std::move(entries_[i].callbacks));
      continue;
    }
    if (kept != i) entries_[kept] = std::move(entries_[i]);
    ++kept;
  }
  if (kept == entries_.size()) return;
  entries_.resize(kept);
  index_.Clear();
  busy_.clear();
  // Positions have shifted, so the index and the busy list are rebuilt; the flag is cleared first
  // because NoteBusy skips entries already marked.
  for (size_t i = 0; i < entries_.size(); ++i) {
    index_.Set(entries_[i].id, i);
    entries_[i].busy = false;
    NoteBusy(entries_[i]);
  }
}

void InvokeTable::Reserve(size_t callers) {
  if (callers > entries_.capacity()) entries_.reserve(callers);
  if (callers > busy_.capacity()) busy_.reserve(callers);
  index_.Reserve(callers);
  // Only callers beyond the present ones need a list: 100 requested with 30 entries gives room for
  // 70, so spare_ is topped up to 70 lists and gets capacity for at least 134.
  const size_t room = callers > entries_.size() ? callers - entries_.size() : 0;
  spare_.reserve(std::max(room, spare_.size()) + 64);
  while (spare_.size() < room) {
    spare_.emplace_back();
    spare_.back().reserve(kCallbacksEach);
  }
}

void AddCommand::DoCommand(InvokeTable& invokes) const {
  // The handle yields null if the owner was destroyed between the request and this frame; the
  // request is then dropped.
  engine::Component* owner = std::visit([](const CallbackAction& a) { return a.caller.Get(); }, action);
  if (!owner) return;
  InvokeTable::Entry& entry = invokes.FindOrAdd(*owner);
  // Removing before appending makes a rescheduled callback the last in the list, hence the first
  // of its caller to be visited in the next pass.
  RemoveEqual(entry.callbacks, CallbackOf(action));
  entry.callbacks.push_back(action);
  invokes.NoteBusy(entry);
}

void CancelAllCommand::DoCommand(InvokeTable& invokes) const {
  engine::Component* owner = caller.Get();
  if (!owner) return;
  if (InvokeTable::Entry* entry = invokes.Find(*owner)) entry->callbacks.clear();
}

void CancelOneCommand::DoCommand(InvokeTable& invokes) const {
  engine::Component* owner = caller.Get();
  if (!owner) return;
  if (InvokeTable::Entry* entry = invokes.Find(*owner)) RemoveEqual(entry->callbacks, callback);
}

InvokeCallbackUtils::~InvokeCallbackUtils() {
  if (Instance == this) Instance = nullptr;
}

InvokeCallbackUtils& InvokeCallbackUtils::EnsureInstance() {
  if (Instance) return *Instance;
  engine::Engine& e = GameEngine::Get();
  engine::GameObject& object = e.CreateObject("InvokeCallbackUtils");
  auto& scheduler = object.AddComponent<InvokeCallbackUtils>();
  // An inactive place would leave it unwoken; register it all the same.
  if (!Instance) Instance = &scheduler;
  return *Instance;
}

void InvokeCallbackUtils::Awake() {
  // Instance may already be this object when EnsureInstance registered it before it woke; the
  // set-up below must still run then.
  if (Instance && Instance != this) return;
  Instance = this;
  run_.commands.reserve(64);
  engine().scenes().DontDestroyOnLoad(gameObject());
}

void InvokeCallbackUtils::OnDestroy() {
  // The comparison keeps an idle second scheduler from unregistering the live one.
  if (Instance == this) Instance = nullptr;
}

void InvokeCallbackUtils::Update() {
  if (Instance != this) return;
  // Order matters within a frame: Invoke followed by CancelInvoke leaves nothing pending, while
  // the reverse keeps the new callback. A timer added here is also advanced by this same Update.
  for (size_t i = 0; i < run_.commands.size(); ++i)
    std::visit([this](const ManageInvokeCommand& c) { c.DoCommand(run_.invokes); }, run_.commands[i]);
  run_.commands.clear();

  const float step = TimeManager::GetDeltaTime();
  bool sawDestroyed = false;
  // Entries with nothing pending are looked at only when some object was
  // destroyed since the last pass: one of them may be a caller to drop.
  const uint64_t released = engine::ObjectTable::releaseCount();
  // releasedSeen starts at the largest uint64_t, so the first pass normally visits every entry.
  const bool anyGone = released != run_.releasedSeen;
  run_.releasedSeen = released;
  // Otherwise every caller was alive at the end of the last pass: a caller's
  // life is looked up only once some object went since.
  auto pass = [&](InvokeTable::Entry& entry) {
    // The count is read again for each entry because a callback may destroy a later caller during
    // this pass. The next pass then sees a changed count and also checks the idle entries.
    if ((anyGone || engine::ObjectTable::releaseCount() != released) && entry.caller.IsDestroyed()) {
      entry.callbacks.clear();
      sawDestroyed = true;
      return;
    }
    auto& list = entry.callbacks;
    for (size_t i = list.size(); i-- > 0;) {
      bool done = std::visit([step](CallbackAction& a) { return a.Update(step); }, list[i]);
      if (done) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  };
  // Callbacks only queue requests, so neither list changes during the pass.
  std::vector<InvokeTable::Entry>& entries = run_.invokes.entries();
  if (anyGone) {
    for (InvokeTable::Entry& entry : entries) pass(entry);
  } else {
    for (uint32_t index : run_.invokes.busy()) pass(entries[index]);
  }
  // Waits until the walk is over, since it erases from the busy list being iterated.
  run_.invokes.DropIdle();
  // A destroyed caller's id never comes back, so its entry can go.
  if (sawDestroyed) run_.invokes.RemoveDestroyed();
}

void InvokeCallbackUtils::CancelInvoke(engine::Component* caller) {
  if (!IsUsable(caller)) return;
  run_.commands.emplace_back(CancelAllCommand(caller));
}

void InvokeCallbackUtils::CancelInvoke(engine::Component* caller, const Action& method) {
  if (!IsUsable(caller) || !method) return;
  run_.commands.emplace_back(CancelOneCommand(caller, method));
}

void InvokeCallbackUtils::Invoke(engine::Component* caller, const Action& method, float time) {
  if (!IsUsable(caller) || !method) return;
  // Runs inside the caller's own call and bypasses the queue, so an equal callback already pending
  // is not replaced and still fires later.
  if (time <= 0) {
    RunGuarded(method);
    return;
  }
  run_.commands.emplace_back(AddCommand(DoOnceAction(caller, method, time)));
}

// Unlike Invoke, a time of 0 or less is queued too, and the first run comes in the next Update.
void InvokeCallbackUtils::InvokeRepeating(engine::Component* caller, const Action& method, float time,
                                          float repeatRate) {
  if (!IsUsable(caller) || !method) return;
  run_.commands.emplace_back(AddCommand(RepeatAction(caller, method, time, repeatRate)));
}

void InvokeCallbackUtils::Reserve(size_t callers) {
  run_.invokes.Reserve(callers);
  if (run_.commands.capacity() < callers) run_.commands.reserve(callers);
}

size_t InvokeCallbackUtils::PendingCount(engine::Component& caller) {
  InvokeTable::Entry* entry = run_.invokes.Find(caller);
  return entry ? entry->callbacks.size() : 0;
}

}  // namespace Invoke
