/*
 * Stores groups and parameters in two vectors that refer to each other by index. Nothing is ever
 * removed, so an index stays valid for the mixer's life. Successful changes bump version_, while
 * refused calls leave everything as it was.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

// Master must stay at index 0 with parent -1: GroupGain falls back to that index and ends its walk
// at that parent.
AudioMixer::AudioMixer() { groups_.push_back(Group{std::string(kMaster), -1, 0}); }

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AudioMixer::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
  // The parent must already exist, so parent indices are always lower than the child's and the
  // tree cannot contain a cycle.
  int p = FindGroup(parent);
  if (name.empty() || p < 0 || FindGroup(name) >= 0) return false;
  groups_.push_back(Group{std::string(name), p, 0});
  ++version_;
  return true;
}

bool AudioMixer::SetGroupVolume(std::string_view group, float decibels) {
  int g = FindGroup(group);
  if (g < 0 || !std::isfinite(decibels)) return false;
  groups_[static_cast<size_t>(g)].decibels = decibels;
  ++version_;
  return true;
}

// An unknown group reads as 0 dB, the same as one at full volume; HasGroup tells them apart.
float AudioMixer::GroupVolume(std::string_view group) const {
  int g = FindGroup(group);
  return g < 0 ? 0 : groups_[static_cast<size_t>(g)].decibels;
}

float AudioMixer::GroupGain(std::string_view group) const {
  int g = FindGroup(group);
  if (g < 0) g = 0;
  float gain = 1;
  // Multiplying gains equals adding decibels: a group at -14 dB under Master at -6 dB gives -20
  // dB, or 0.1. One silent ancestor makes the result 0.
  for (; g >= 0; g = groups_[static_cast<size_t>(g)].parent) gain *= DecibelsToGain(groups_[static_cast<size_t>(g)].decibels);
  return gain;
}

bool AudioMixer::ExposeParameter(std::string_view name, float value, std::string_view group) {
  int g = group.empty() ? -1 : FindGroup(group);
  if (name.empty() || FindParameter(name) >= 0 || (!group.empty() && g < 0)) return false;
  parameters_.push_back(Parameter{std::string(name), value, value, g});
  // Exposing overwrites the volume the group had. The link runs one way: a later SetGroupVolume
  // does not change the parameter's value.
  if (g >= 0) groups_[static_cast<size_t>(g)].decibels = value;
  ++version_;
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  int p = FindParameter(name);
  if (p < 0 || !std::isfinite(value)) return false;
  Parameter& param = parameters_[static_cast<size_t>(p)];
  param.value = value;
  if (param.group >= 0) groups_[static_cast<size_t>(param.group)].decibels = value;
  ++version_;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  int p = FindParameter(name);
  if (p < 0) return false;
  value = parameters_[static_cast<size_t>(p)].value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  int p = FindParameter(name);
  // Goes through SetFloat so that the driven group and the version follow the reset.
  return p >= 0 && SetFloat(name, parameters_[static_cast<size_t>(p)].initial);
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The formula alone would still give 0.0001 at -80 dB; the cut makes silence exactly 0.
  if (decibels <= kSilence) return 0;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
