/*
 * Turns the JSON text of a controller into an AnimatorController that is shared as const, and
 * answers lookups of its states, parameters and skins. Parse creates an empty controller and a
 * reader that fills it in place. The reading order matters: states and transitions store indexes
 * into the parameter list, and transitions also store indexes into the state list, so the lists
 * they point at must be filled first and must not be reordered later. A bad entry is logged and
 * skipped or replaced by a default, while unusable JSON or a controller without a valid state
 * gives null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/anim/detail/ClipVisualReader.h"
#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;  // parameters keep their file order

namespace {

// Clips shorter than a millisecond (but not instant) or longer than an hour, and
// speeds beyond a hundred times, are mistakes; they would also let one tick span
// more loops than a double can count.
constexpr double kMinClipLength = 1e-3;
constexpr double kMaxClipLength = 3600;
constexpr double kMaxSpeed = 100;
constexpr double kMaxExitTime = 1000;  // normalised, so loops of the clip
// Doubles are compared with this before they are narrowed, because converting a double beyond the
// float range is undefined.
constexpr double kMaxFloat = std::numeric_limits<float>::max();

// Expects a JSON integer. Unsigned values are tested on their own first: 18446744073709551615 read
// as int64_t would turn into -1 and seem to fit.
bool FitsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  const int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

}  // namespace

// Reads one controller file, logging and skipping what it cannot use.
class AnimatorControllerReader {
 public:
  // Keeps references to the controller and the logger, so both must outlive the reader; the source
  // name is copied.
  AnimatorControllerReader(AnimatorController& out, std::string_view source, Logger& log)
      : out_(out), source_(source), log_(log) {}

  // False means the controller is unusable, and Parse then drops whatever was filled in so far.
  // Errors in single entries still end in true.
  bool Read(const Json& root) {
    if (!root.is_object()) return Fail("a controller must be a JSON object");
    if (auto it = root.find("parameters"); it != root.end()) ReadParameters(*it);
    auto states = root.find("states");
    if (states == root.end() || !states->is_array()) return Fail("\"states\" must be a list");
    // Skipped states leave no gap, so an index into states_ can differ from the position in the
    // file. Later steps therefore find states by name.
    for (const Json& s : *states) ReadState(s);
    if (out_.states_.empty()) return Fail("no valid state");
    ReadDefault(root);
    // Runs once all states are in, so a "then" may name a state listed further down.
    ReadThens(*states);
    if (auto it = root.find("transitions"); it != root.end()) {
      if (it->is_array()) {
        for (const Json& t : *it) ReadTransition(t);
      } else {
        Error("\"transitions\" must be a list");
      }
    }
    // Must come before the flags below: a state whose one exit-time transition is its "then" would
    // otherwise be marked as having none.
    MoveThensLast();
    auto exitTime = [](const std::vector<AnimatorTransition>& list) {
      return std::any_of(list.begin(), list.end(), [](const AnimatorTransition& t) { return t.hasExitTime; });
    };
    for (AnimatorState& s : out_.states_) s.anyExitTime = exitTime(s.transitions);
    out_.anyExitTime_ = exitTime(out_.anyTransitions_);
    if (auto it = root.find("skins"); it != root.end()) ReadSkins(*it);
    return true;
  }

 private:
  bool Fail(std::string_view what) {
    Error(what);
    return false;
  }
  void Error(std::string_view what) { log_.Error("[Animator] " + source_ + ": " + std::string(what)); }
  void Warn(std::string_view what) { log_.Warning("[Animator] " + source_ + ": " + std::string(what)); }

  // A text member; "" when absent, and "" with an error when it is not a text.
  std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_string()) {
      Error(std::string("\"") + key + "\" must be a text");
      return {};
    }
    return it->get<std::string>();
  }

  // A true/false member, `fallback` when absent; nothing (logged) when of another type.
  std::optional<bool> Flag(const Json& j, const char* key, bool fallback, const std::string& owner) {
    // An absent member and one of the wrong type give different results, so callers can use the
    // default for the first and drop the entry for the second.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) {
      Error(owner + ": \"" + key + "\" must be true or false");
      return std::nullopt;
    }
    return it->get<bool>();
  }

  void ReadParameters(const Json& params) {
    if (!params.is_object()) {
      Error("\"parameters\" must be an object");
      return;
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
      AnimatorParameter p;
      p.name = it.key();
      p.hash = AnimatorHash(p.name);
      if (!ParameterValue(it.value(), p)) {
        Error("parameter \"" + p.name + "\" needs a type name or a default value");
        continue;
      }
      // Compared by hash, so two different names with equal hashes also count as a repeat. The
      // first one stays.
      if (out_.FindParameter(p.hash) >= 0) {
        Error("parameter \"" + p.name + "\" is listed twice");
        continue;
      }
      out_.parameters_.push_back(std::move(p));
    }
  }

  // A text names the type and leaves the default value untouched; any other value gives both type
  // and default. The way a number is written decides: 1 makes an int, 1.0 a float. A trigger can
  // be declared by its type name alone.
  static bool ParameterValue(const Json& v, AnimatorParameter& p) {
    using T = AnimatorParameterType;
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (s == "trigger") p.type = T::Trigger;
      else if (s == "bool") p.type = T::Bool;
      else if (s == "float") p.type = T::Float;
      else if (s == "int") p.type = T::Int;
      else return false;
      return true;
    }
    if (v.is_boolean()) {
      p.type = T::Bool;
      // Bools share the integer slot of the value, as 0 or 1.
      p.defaultValue.i = v.get<bool>() ? 1 : 0;
    } else if (v.is_number_float()) {
      // Checked as a double before narrowing: 1e39 is refused here, since it has no float value.
      if (std::abs(v.get<double>()) > kMaxFloat) return false;
      p.type = T::Float;
      p.defaultValue.f = v.get<float>();
    } else if (v.is_number_integer()) {
      if (!FitsInt(v)) return false;
      p.type = T::Int;
      p.defaultValue.i = v.get<int>();
    } else {
      return false;
    }
    return true;
  }

  void ReadState(const Json& j) {
    if (!j.is_object()) {
      Error("a state must be an object");
      return;
    }
    AnimatorState s;
    s.name = Str(j, "name");
    if (s.name.empty()) {
      Error("a state needs a \"name\"");
      return;
    }
    s.nameHash = AnimatorHash(s.name);
    // Like parameters, states are told apart by hash, and the first of two equal ones is kept.
    if (out_.FindState(s.nameHash) >= 0) {
      Error("state \"" + s.name + "\" is listed twice");
      return;
    }
    const std::string label = "state \"" + s.name + "\"";
    s.tag = Str(j, "tag");
    s.tagHash = AnimatorHash(s.tag);
    std::optional<double> length = Number(j, "length", 1.0, label);
    std::optional<double> speed = Number(j, "speed", 1.0, label);
    std::optional<bool> loop = Flag(j, "loop", false, label);
    // Tested after all three were read, so a state with several members of the wrong type gets
    // each of them logged in one load.
    if (!length || !speed || !loop) return;
    if (*length < 0) {
      Error(label + " has a negative length; 0 is used");
      length = 0;
    }
    // Exactly 0 is let through as an instant clip; 0.0005 is refused, 0.001 is accepted.
    if (*length != 0 && (*length < kMinClipLength || *length > kMaxClipLength)) {
      Error(label + ": a length must be 0 or from 0.001 to 3600 seconds");
      return;
    }
    // The limit is on the size of the speed, so negative speeds down to -100 pass.
    if (std::abs(*speed) > kMaxSpeed) {
      Error(label + ": a speed must lie within -100 to 100");
      return;
    }
    s.length = static_cast<float>(*length);
    s.speed = static_cast<float>(*speed);
    s.loop = *loop;
    if (std::string param = Str(j, "speedParam"); !param.empty()) {
      // The index is resolved once here. A wrong name costs the state its speed parameter but not
      // its place in the controller.
      int index = out_.FindParameter(AnimatorHash(param));
      if (index >= 0 && out_.parameters_[index].type == AnimatorParameterType::Float) {
        s.speedParameter = index;
      } else {
        Error("state \"" + s.name + "\": speedParam \"" + param + "\" is not a float parameter");
      }
    }
    // Needs s.length to be set already, as "at" is scaled by it and times are clamped to it.
    if (auto it = j.find("events"); it != j.end()) ReadEvents(*it, s);
    std::vector<std::string> visualErrors;
    ReadClipVisual(j, "state \"" + s.name + "\"", s.visual, visualErrors);
    // The visual reader collects its errors in a list; logging them here gives them the same
    // source prefix as the rest.
    for (const std::string& e : visualErrors) Error(e);
    out_.states_.push_back(std::move(s));
  }

  // A number member, `fallback` when absent; nothing (logged) when not a number.
  std::optional<double> Number(const Json& j, const char* key, double fallback, const std::string& owner) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Whole numbers are accepted as well, so "length": 2 reads as 2.0.
    if (!it->is_number()) {
      Error(owner + ": \"" + key + "\" must be a number");
      return std::nullopt;
    }
    return it->get<double>();
  }

  void ReadEvents(const Json& list, AnimatorState& s) {
    if (!list.is_array()) {
      Error("state \"" + s.name + "\": \"events\" must be a list");
      return;
    }
    for (const Json& j : list) {
      // An entry that is not an object gets an empty name, so the check below rejects it before
      // its other members are looked up.
      std::string name = j.is_object() ? Str(j, "name") : std::string();
      if (name.empty()) {
        Error("state \"" + s.name + "\": an event needs a \"name\"");
        continue;
      }
      AnimationEvent e;
      auto time = j.find("time");
      auto at = j.find("at");
      double when = 0;
      // "time" is in seconds and wins when both are numbers. "at" is a fraction of the clip: 0.25
      // in a clip of 2 seconds gives 0.5 seconds.
      if (time != j.end() && time->is_number()) {
        when = time->get<double>();
      } else if (at != j.end() && at->is_number()) {
        when = at->get<double>() * s.length;
      } else {
        Error("state \"" + s.name + "\": event \"" + name + "\" needs a numeric \"time\" or \"at\"");
        continue;
      }
      if (when < 0 || when > s.length) {
        Warn("state \"" + s.name + "\": event \"" + name + "\" lies outside the clip and is moved to its edge");
        when = std::clamp(when, 0.0, static_cast<double>(s.length));
      }
      e.time = static_cast<float>(when);
      if (auto arg = j.find("arg"); arg != j.end()) {
        // An integer too large for int falls through to the next line and is kept as a float:
        // 3000000000 becomes 3e9f. An argument that fits none of the kinds is logged, and the
        // event stays without it.
        if (arg->is_number_integer() && FitsInt(*arg)) e.arg = arg->get<int>();
        else if (arg->is_number() && std::abs(arg->get<double>()) <= kMaxFloat) e.arg = arg->get<float>();
        else if (arg->is_string()) e.arg = arg->get<std::string>();
        else Error("state \"" + s.name + "\": event \"" + name + "\" has an argument that is not a number or text");
      }
      // The id has to be taken before the name is moved away on the next line.
      e.message = MessageId(name);
      e.name = std::move(name);
      s.events.push_back(std::move(e));
    }
    // The stable sort keeps events with the same time in their file order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  void ReadDefault(const Json& root) {
    std::string name = Str(root, "default");
    if (name.empty()) return;
    int index = out_.FindState(AnimatorHash(name));
    if (index < 0) {
      Error("default state \"" + name + "\" does not exist; the first state is used");
      return;
    }
    out_.defaultState_ = index;
  }

  // "then" transitions are read first (their targets must exist) and moved
  // behind each state's listed transitions once those are in.
  void ReadThens(const Json& states) {
    // Goes through the raw JSON a second time, because the states already built do not hold their
    // "then" names.
    for (const Json& j : states) {
      if (!j.is_object()) continue;
      std::string then = Str(j, "then");
      auto name = j.find("name");
      if (then.empty() || name == j.end() || !name->is_string()) continue;
      int from = out_.FindState(AnimatorHash(name->get<std::string>()));
      int to = out_.FindState(AnimatorHash(then));
      // The state itself was refused earlier and its error is already logged, so nothing more is
      // said.
      if (from < 0) continue;
      if (to < 0) {
        Error("state \"" + out_.states_[from].name + "\": \"then\" state \"" + then + "\" does not exist");
        continue;
      }
      AnimatorTransition t;
      t.from = from;
      t.to = to;
      t.hasExitTime = true;
      // Normalised time 1 is the end of the first pass: with a length of 2 seconds, the point lies
      // 2 seconds into the clip's own time. There are no conditions.
      t.exitTime = 1;
      thens_.push_back(t);
    }
  }

  void MoveThensLast() {
    for (AnimatorTransition& t : thens_) out_.states_[t.from].transitions.push_back(std::move(t));
  }

  // Any error drops the transition as a whole. Leaving out just a bad condition would let the
  // transition fire more easily than the file asks.
  void ReadTransition(const Json& j) {
    if (!j.is_object()) {
      Error("a transition must be an object");
      return;
    }
    std::string fromName = Str(j, "from");
    std::string toName = Str(j, "to");
    std::string label = "transition \"" + fromName + "\" -> \"" + toName + "\"";
    AnimatorTransition t;
    // "any" is reserved as a source, so a state of that name can be a target but cannot have
    // listed transitions of its own.
    t.from = fromName == "any" ? kAnyState : out_.FindState(AnimatorHash(fromName));
    t.to = out_.FindState(AnimatorHash(toName));
    if (fromName.empty() || (t.from < 0 && fromName != "any") || t.to < 0) {
      Error(label + " names a state that does not exist");
      return;
    }
    bool usesTrigger = false;
    if (auto when = j.find("when"); when != j.end()) {
      if (!when->is_array()) {
        Error(label + ": \"when\" must be a list");
        return;
      }
      for (const Json& c : *when) {
        AnimatorCondition condition;
        std::string error;
        // The text lives in a temporary until this test ends. ParseCondition works on views into
        // it, but hands back just an index, an operator, numbers and an error string of its own.
        if (!c.is_string() || !ParseCondition(c.get<std::string>(), condition, error)) {
          Error(label + ": " + (error.empty() ? "a condition must be a text" : error));
          return;
        }
        usesTrigger |= out_.parameters_[condition.parameter].type == AnimatorParameterType::Trigger;
        t.conditions.push_back(condition);
      }
    }
    if (auto exit = j.find("exitTime"); exit != j.end()) {
      if (!exit->is_number() || exit->get<double>() < 0 || exit->get<double>() > kMaxExitTime) {
        Error(label + ": \"exitTime\" must be a number from 0 to 1000");
        return;
      }
      t.hasExitTime = true;
      // Values above 1 count loops: 2.5 is the middle of the third pass.
      t.exitTime = exit->get<float>();
    }
    // With nothing to wait for, such a transition would be open from the moment its state is
    // entered.
    if (t.conditions.empty() && !t.hasExitTime) {
      Error(label + " has neither conditions nor an exit time");
      return;
    }
    // Without "self" in the file, a trigger among the conditions allows a transition into the same
    // state. A trigger is consumed when it is used, whereas a bool that stays true would hold
    // again at once.
    std::optional<bool> self = Flag(j, "self", usesTrigger, label);
    if (!self) return;
    t.canTransitionToSelf = *self;
    if (t.from == kAnyState) {
      out_.anyTransitions_.push_back(std::move(t));
    } else {
      out_.states_[t.from].transitions.push_back(std::move(t));
    }
  }

  // Strips spaces but not tabs, and returns a view into the same text.
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }

  // Understands "name", "!name" and "name op value". The parameter's type decides which of these
  // are allowed, so parameters must have been read. On false, error holds the text to log and c
  // may be half filled.
  bool ParseCondition(std::string_view text, AnimatorCondition& c, std::string& error) {
    using Op = AnimatorConditionOp;
    using T = AnimatorParameterType;
    text = Trim(text);
    static constexpr std::pair<std::string_view, Op> kOps[] = {
        {"==", Op::Equals}, {"!=", Op::NotEqual}, {">", Op::Greater}, {"<", Op::Less}};
    std::string_view name = text;
    std::string_view value;
    bool hasOp = false;
    // Symbols are tried in table order, not by their place in the text. There is no ">=": "hp >=
    // 3" splits at ">" and leaves "= 3", which then fails as a number.
    for (auto [symbol, op] : kOps) {
      size_t at = text.find(symbol);
      if (at == std::string_view::npos) continue;
      name = Trim(text.substr(0, at));
      value = Trim(text.substr(at + symbol.size()));
      c.op = op;
      hasOp = true;
      break;
    }
    bool negated = false;
    // A leading "!" negates just in the form without an operator; before a comparison it stays
    // part of the name.
    if (!hasOp && !name.empty() && name.front() == '!') {
      negated = true;
      name = Trim(name.substr(1));
    }
    c.parameter = out_.FindParameter(AnimatorHash(name));
    if (c.parameter < 0) {
      error = "condition \"" + std::string(text) + "\" names no parameter";
      return false;
    }
    T type = out_.parameters_[c.parameter].type;
    if (!hasOp) {
      if (type == T::Trigger && !negated) {
        c.op = Op::If;
        return true;
      }
      if (type == T::Bool) {
        c.op = negated ? Op::IfNot : Op::If;
        return true;
      }
      error = "condition \"" + std::string(text) + "\" needs a comparison for a number";
      return false;
    }
    bool ok = false;
    switch (type) {
      case T::Bool:
        if ((c.op == Op::Equals || c.op == Op::NotEqual) && (value == "true" || value == "false")) {
          // Comparisons with a bool are folded into If or IfNot. For "alive != true", value ==
          // "true" is true and op == Equals is false, so want is false and IfNot results.
          bool want = (value == "true") == (c.op == Op::Equals);
          c.op = want ? Op::If : Op::IfNot;
          ok = true;
        }
        break;
      case T::Int:
        // Integers take all four operators.
        ok = ParseWhole(value, c.intThreshold);
        break;
      case T::Float:
        // Floats take just > and <, as computed floats seldom match a threshold exactly.
        ok = (c.op == Op::Greater || c.op == Op::Less) && ParseFloat(value, c.threshold);
        break;
      // A trigger can be tested for being set but not compared, so ok stays false.
      case T::Trigger:
        break;
    }
    if (!ok) error = "condition \"" + std::string(text) + "\" does not fit the parameter's type";
    return ok;
  }

  // The whole text must be used up: "-3" passes, while "3x", "3.5", "+3" and numbers beyond int
  // are refused.
  static bool ParseWhole(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
  }

  // Follows the same whole-text rule; from_chars ignores the locale, so the decimal sign is a
  // point on every machine.
  static bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
  }

  void ReadSkins(const Json& list) {
    if (!list.is_array()) {
      Error("\"skins\" must be a list");
      return;
    }
    for (const Json& s : list) {
      if (s.is_string()) {
        out_.skins_.push_back(s.get<std::string>());
      } else {
        Error("a skin name must be a text");
      }
    }
  }

  AnimatorController& out_;
  std::string source_;
  Logger& log_;
  // Holds the "then" transitions between ReadThens and MoveThensLast.
  std::vector<AnimatorTransition> thens_;
};

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json, std::string_view source,
                                                                   Logger& log) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
  // next.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    log.Error("[Animator] " + std::string(source) + ": not valid JSON");
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = source;
  AnimatorControllerReader reader(*controller, source, log);
  try {
    // The half-filled controller is released here, so callers get a complete one or null.
    if (!reader.Read(root)) return nullptr;
  } catch (const std::exception& e) {
    // Every member is type-checked; this only keeps a missed case from escaping.
    log.Error("[Animator] " + std::string(source) + ": unreadable (" + e.what() + ")");
    return nullptr;
  }
  return controller;
}

// Returns the index or -1. It also runs during loading, where it sees just the states added so
// far; the duplicate check relies on that.
int AnimatorController::FindState(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::HasSkin(std::string_view skin) const {
  // "default" exists in every controller, even when the file lists no skins.
  return skin == "default" || std::find(skins_.begin(), skins_.end(), skin) != skins_.end();
}

}  // namespace engine
