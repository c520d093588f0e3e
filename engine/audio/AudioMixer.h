// The audio mixer: output groups in a tree under "Master", each with a volume
// in decibels, and named float parameters exposed to game code (the music
// fade moves one, "audioTrans", from 0 dB down to -40 dB). A parameter can
// drive a group's volume; a source sends its sound to one group, whose gain
// is that of the group and all its ancestors. -80 dB or lower is silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  static constexpr std::string_view kMaster = "Master";
  static constexpr float kSilence = -80;  // dB

  AudioMixer();

  // A group under a parent group. False (nothing changes) when the name is
  // taken or the parent does not exist.
  bool AddGroup(std::string_view name, std::string_view parent = kMaster);
  bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }
  // Its own volume in dB; false for an unknown group.
  bool SetGroupVolume(std::string_view group, float decibels);
  float GroupVolume(std::string_view group) const;
  // Linear gain of the group and its ancestors; an unknown group (or "")
  // means "Master".
  float GroupGain(std::string_view group) const;

  // A parameter game code can set, starting at `value`; when `group` is given
  // it is that group's volume in dB. False when the name is taken or the
  // group does not exist.
  bool ExposeParameter(std::string_view name, float value = 0, std::string_view group = {});
  // False for a name that was never exposed (nothing changes then).
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // Back to the value it was exposed with.
  bool ClearFloat(std::string_view name);

  // Bumped by every change, so the audio system knows when to recompute gains.
  unsigned version() const { return version_; }

  static float DecibelsToGain(float decibels);

 private:
  struct Group {
    std::string name;
    int parent;  // -1 for Master
    float decibels = 0;
  };
  struct Parameter {
    std::string name;
    float value;
    float initial;
    int group;  // -1: drives nothing
  };
  int FindGroup(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  unsigned version_ = 0;
};

}  // namespace engine
