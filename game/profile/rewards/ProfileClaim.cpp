/*
 * Runs a body while the writes of PlayerPrefs are diverted into the claim, then sends them to the
 * store as one batch. Two static pointers, current_ and PlayerPrefs::held_, tie the body's saves
 * to the open claim; they are cleared before Store writes, and the after actions come last.
 * Because the pointers are static, one claim is open at a time and nested calls join it.
 */
#include "game/profile/rewards/ProfileClaim.h"

#include <algorithm>
#include <utility>

#include "engine/storage/KeyValueStore.h"
#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"

bool ProfileClaim::Run(std::string_view name, const std::function<void(ProfileClaim&)>& body) {
  if (current_) {
    // Joins the open claim; a throw here fails the outer one.
    if (body) body(*current_);
    return true;
  }
  ProfileClaim claim(name);
  bool ran = true;
  {
    // Ends the hold on the store's writes however the body leaves.
    struct Hold {
      explicit Hold(ProfileClaim& open) {
        current_ = &open;
        PlayerPrefs::held_ = &open.held_;
      }
      // Has to happen before Store: with held_ still set, the final WriteBatch would land in the
      // claim again instead of the store.
      ~Hold() {
        current_ = nullptr;
        PlayerPrefs::held_ = nullptr;
      }
    } hold(claim);
    // An empty body leaves ran true, so the claim has nothing to store and still succeeds.
    if (body) ran = Log::Guarded([&] { body(claim); });
  }
  if (!ran || !claim.Store()) {
    Log::Error("[Claim] \"" + claim.name_ + "\" was not stored; the profile is read back from the store");
    BaseUser::Instance().ReloadFromStore();
    return false;
  }
  // No claim is open by now, so a Run inside an action starts a claim of its own. Each action is
  // guarded by itself, so one that throws does not stop the next.
  for (auto& action : claim.after_) Log::Guarded(action);
  return true;
}

void ProfileClaim::AfterCommitOrNow(std::function<void()> action) {
  if (!action) return;
  if (current_) {
    current_->AfterCommit(std::move(action));
  } else {
    Log::Guarded(action);
  }
}

void ProfileClaim::Write(Data::IData& section) {
  // Sections are kept by address, once each and not owned, so they must live until Store has read
  // them.
  if (std::find(sections_.begin(), sections_.end(), &section) == sections_.end()) sections_.push_back(&section);
}

void ProfileClaim::AfterCommit(std::function<void()> action) {
  if (action) after_.push_back(std::move(action));
}

bool ProfileClaim::Store() {
  // A named section's text as it is now replaces what it saved earlier in the claim.
  const bool named = Log::Guarded([this] {
    for (Data::IData* section : sections_) {
      if (!section->key.empty()) held_.insert_or_assign(section->key, section->ToJsonText());
    }
  });
  if (!named) return false;
  if (held_.empty()) return true;
  std::vector<engine::KeyValueWrite> batch;
  batch.reserve(held_.size());
  for (auto& [key, value] : held_) {
    // The text is moved out, so held_ is spent after this loop and Store can serve a claim only
    // once.
    if (auto* text = std::get_if<std::string>(&value)) {
      batch.push_back(engine::KeyValueWrite::String(key, std::move(*text)));
    } else if (auto* number = std::get_if<int>(&value)) {
      batch.push_back(engine::KeyValueWrite::Int(key, *number));
    } else {
      batch.push_back(engine::KeyValueWrite::Remove(key));
    }
  }
  return PlayerPrefs::WriteBatch(batch);
}
