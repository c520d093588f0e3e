/*
 * Turns the frame and curve parts of a controller state's JSON into a ClipVisual. ReadClipVisual
 * looks up each optional key and passes it to a helper that checks its shape, appends to `out` and
 * adds a message naming `owner` for whatever it refuses. Absent keys leave their fields as they
 * were and report nothing. How much a bad value costs differs: a frame path or curve key is
 * dropped alone, while one bad frame time discards the whole list.
 */
#include "engine/anim/detail/ClipVisualReader.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/ClipVisual.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

bool Finite(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// A string names a shared list and goes to frameList; an array gives the paths themselves. A
// refused path leaves no gap, so later frames move down one index.
void ReadFrames(const Json& frames, const std::string& owner, ClipVisual& out, std::vector<std::string>& errors) {
  if (frames.is_string()) {
    out.frameList = frames.get<std::string>();
    return;
  }
  if (!frames.is_array()) {
    errors.push_back(owner + ": \"frames\" must be a list name or a list of paths");
    return;
  }
  for (const Json& path : frames) {
    if (path.is_string()) {
      out.framePaths.push_back(path.get<std::string>());
    } else {
      errors.push_back(owner + ": a frame path must be a string");
    }
  }
}

void ReadTimes(const Json& times, const std::string& owner, ClipVisual& out, std::vector<std::string>& errors) {
  if (!times.is_array()) {
    errors.push_back(owner + ": \"frameTimes\" must be a list of seconds");
    return;
  }
  for (const Json& t : times) {
    // Equal neighbours are accepted: 0, 0.1, 0.1 is kept, while 0, 0.2, 0.1 empties the list. A
    // partial list would no longer line up with the frames, hence the clear.
    if (!Finite(t) || (!out.frameTimes.empty() && t.get<float>() < out.frameTimes.back())) {
      errors.push_back(owner + ": \"frameTimes\" must be ascending numbers; ignored");
      out.frameTimes.clear();
      return;
    }
    out.frameTimes.push_back(t.get<float>());
  }
}

// Keys are stored flat, width + 1 floats each with the time first: for width 2, [0, 1, 2] and
// [0.5, 3, 4] become 0, 1, 2, 0.5, 3, 4. Readers must step by width + 1, so only complete keys may
// be appended.
void ReadCurve(const Json& keys, int width, const std::string& owner, const char* name, ClipCurve& out,
               std::vector<std::string>& errors) {
  out.width = width;
  const std::string what = owner + ": curve \"" + name + "\"";
  if (!keys.is_array()) {
    errors.push_back(what + " must be a list of keys");
    return;
  }
  // Lets the first key have any finite time. A skipped key does not move `last`, so the next one
  // is compared with the last key accepted.
  float last = -INFINITY;
  for (const Json& key : keys) {
    bool ok = key.is_array() && key.size() == static_cast<size_t>(width) + 1;
    for (size_t i = 0; ok && i < key.size(); ++i) ok = Finite(key[i]);
    if (ok && key[0].get<float>() < last) ok = false;
    if (!ok) {
      errors.push_back(what + ": each key is [time, " + std::to_string(width) + " values], times ascending; skipped");
      continue;
    }
    last = key[0].get<float>();
    for (const Json& v : key) out.keys.push_back(v.get<float>());
  }
}

}  // namespace

void ReadClipVisual(const Json& state, const std::string& owner, ClipVisual& out, std::vector<std::string>& errors) {
  if (auto it = state.find("frames"); it != state.end()) ReadFrames(*it, owner, out, errors);
  if (auto it = state.find("frameRate"); it != state.end()) {
    // Zero and negative rates are refused, and the rate already in `out` stays.
    if (Finite(*it) && it->get<float>() > 0) {
      out.frameRate = it->get<float>();
    } else {
      errors.push_back(owner + ": \"frameRate\" must be a positive number");
    }
  }
  if (auto it = state.find("frameTimes"); it != state.end()) ReadTimes(*it, owner, out, errors);
  auto curves = state.find("curves");
  if (curves == state.end()) return;
  if (!curves->is_object()) {
    errors.push_back(owner + ": \"curves\" must be an object");
    return;
  }
  // Ties each JSON curve name to its number of values per key and the member that receives it; a
  // new curve needs a row here.
  struct Channel {
    const char* name;
    int width;
    ClipCurve ClipVisual::*curve;
  } channels[] = {{"position", 2, &ClipVisual::position},
                  {"rotation", 1, &ClipVisual::rotation},
                  {"scale", 2, &ClipVisual::scale},
                  {"color", 4, &ClipVisual::color},
                  {"alpha", 1, &ClipVisual::alpha}};
  for (auto it = curves->begin(); it != curves->end(); ++it) {
    bool known = false;
    for (const Channel& c : channels) {
      if (it.key() != c.name) continue;
      ReadCurve(it.value(), c.width, owner, c.name, out.*c.curve, errors);
      known = true;
    }
    // Reporting unknown names makes a misspelt curve visible instead of silently losing it.
    if (!known) errors.push_back(owner + ": unknown curve \"" + it.key() + "\"");
  }
}

}  // namespace engine
