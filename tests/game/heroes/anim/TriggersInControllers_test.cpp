// Every animator trigger the code of a hero, tower, unit, effect or bullet
// class sets by name exists in a controller that the class's templates name:
// a trigger the controller lacks is only a warning at run time, and whatever
// it should start (a fade, a cast) never happens.
//
// The code is read as text: in each member function, the triggers set on the
// object's own animators (no receiver, or a receiver taken from one of its
// own fields) and those set on the unit the component serves (`hero->`,
// `Owner()`...). Triggers set on another object's animator (a bearer's, a
// soldier's) are left to that object's own class.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kData = TD_DATA_DIR;
const fs::path kSource = fs::path(TD_DATA_DIR).parent_path() / "game";

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Receivers that stand for the unit a component serves.
const std::set<std::string> kUnitNames = {"hero", "owner", "boss",   "spider", "ent",   "orc",   "caster",
                                          "leon", "miria", "jarvan", "galio",  "unit",  "Hero",  "Owner"};

struct Triggers {
  std::map<std::string, std::set<std::string>> own, unit;  // by class
  std::map<std::string, std::set<std::string>> parents;     // class -> base classes
};

enum class Target { Own, Unit, Other };

// A small reader of C++ lines: identifiers, member chains and string literals.
bool IdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
std::string IdentAt(const std::string& s, size_t& i) {
  const size_t from = i;
  while (i < s.size() && IdChar(s[i])) ++i;
  return s.substr(from, i - from);
}
void SkipSpaces(const std::string& s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}
// "a->b.Get()", "Hero()": identifiers joined by -> or ., each maybe called.
std::string ChainAt(const std::string& s, size_t& i) {
  std::string chain;
  for (;;) {
    const std::string id = IdentAt(s, i);
    if (id.empty()) return chain;
    chain += id;
    if (s.compare(i, 2, "()") == 0) {
      chain += "()";
      i += 2;
    }
    if (s.compare(i, 2, "->") == 0 && i + 2 < s.size() && IdChar(s[i + 2])) {
      chain += "->";
      i += 2;
    } else if (i + 1 < s.size() && s[i] == '.' && IdChar(s[i + 1])) {
      chain += ".";
      ++i;
    } else {
      return chain;
    }
  }
}
// The identifier that ends just before position `end`.
std::string IdentBefore(const std::string& s, size_t end) {
  size_t from = end;
  while (from > 0 && IdChar(s[from - 1])) --from;
  return s.substr(from, end - from);
}

// What a receiver stands for, given the function's locals so far.
Target Classify(const std::string& receiver, const std::map<std::string, std::string>& locals) {
  if (receiver.empty()) return Target::Own;
  auto local = locals.find(receiver);
  if (local == locals.end()) return kUnitNames.count(receiver) ? Target::Unit : Target::Own;
  std::string from = local->second;
  if (from == "Hero()" || from == "Owner()") return Target::Unit;
  if (from.ends_with(".Get()")) from.resize(from.size() - 6);
  if (from.find_first_of(".-()") == std::string::npos) return kUnitNames.count(from) ? Target::Unit : Target::Own;
  if (const size_t arrow = from.find("->"); arrow != std::string::npos && from.substr(arrow) == "->myAnim")
    return kUnitNames.count(from.substr(0, arrow)) ? Target::Unit : Target::Other;
  return Target::Other;
}

// The base classes named after "class X :" up to its "{".
void ReadBases(const std::string& text, Triggers& found) {
  for (size_t at = 0; (at = text.find("class ", at)) != std::string::npos; at += 6) {
    if (at > 0 && IdChar(text[at - 1])) continue;
    size_t i = at + 6;
    const std::string name = IdentAt(text, i);
    SkipSpaces(text, i);
    if (text.compare(i, 5, "final") == 0) i += 5;
    SkipSpaces(text, i);
    if (name.empty() || i >= text.size() || text[i] != ':') continue;
    const size_t close = text.find_first_of("{;", i);
    const std::string bases = text.substr(i, close == std::string::npos ? std::string::npos : close - i);
    auto& into = found.parents[name];
    if (size_t t = bases.find("ComponentT<"); t != std::string::npos) {
      if (size_t comma = bases.find(',', t); comma != std::string::npos) {
        size_t j = comma + 1;
        SkipSpaces(bases, j);
        into.insert(IdentAt(bases, j));
      }
    }
    for (size_t p = 0; (p = bases.find("public ", p)) != std::string::npos; p += 7) {
      size_t j = p + 7;
      std::string base = IdentAt(bases, j);
      while (bases.compare(j, 2, "::") == 0) {
        j += 2;
        base = IdentAt(bases, j);
      }
      if (base != "ComponentT" && !base.empty()) into.insert(base);
    }
  }
}

// The class of a definition line: "Ret Class::Method(" at the line's start.
std::string DefinedClass(const std::string& line) {
  if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0]))) return {};
  for (size_t at = 0; (at = line.find("::", at)) != std::string::npos; at += 2) {
    size_t i = at + 2;
    if (i < line.size() && line[i] == '~') ++i;
    if (IdentAt(line, i).empty() || i >= line.size() || line[i] != '(') continue;
    return IdentBefore(line, at);
  }
  return {};
}

// "auto* x = chain", "Type* x = chain", "auto& x : chain".
void ReadLocals(const std::string& line, std::map<std::string, std::string>& locals) {
  for (size_t i = 0; i < line.size(); ++i) {
    if ((line[i] != '*' && line[i] != '&') || i == 0 || !IdChar(line[i - 1])) continue;
    size_t j = i + 1;
    SkipSpaces(line, j);
    const std::string name = IdentAt(line, j);
    SkipSpaces(line, j);
    if (name.empty() || j >= line.size()) continue;
    const bool assign = line[j] == '=' && line.compare(j, 2, "==") != 0;
    const bool range = line[j] == ':' && line.compare(j, 2, "::") != 0;
    if (!assign && !range) continue;
    ++j;
    SkipSpaces(line, j);
    if (const std::string from = ChainAt(line, j); !from.empty()) locals[name] = from;
  }
}

Triggers ScanCode() {
  Triggers found;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string text = Read(entry.path());
    if (ext == ".h") ReadBases(text, found);
    std::string cls;
    std::map<std::string, std::string> locals;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (ext == ".cpp") {
        if (std::string defined = DefinedClass(line); !defined.empty()) {
          cls = defined;
          locals.clear();
        }
      } else if (size_t i = line.find_first_not_of(' ');
                 i != std::string::npos && (line.compare(i, 6, "class ") == 0 || line.compare(i, 7, "struct ") == 0)) {
        i = line.find(' ', i) + 1;
        cls = IdentAt(line, i);
      }
      ReadLocals(line, locals);
      if (cls.empty()) continue;
      for (size_t at = 0; (at = line.find("(\"", at)) != std::string::npos; at += 2) {
        const std::string call = IdentBefore(line, at);
        if (call != "SetTrigger" && call != "SetTriggerAnim" && call != "Trigger") continue;
        const size_t close = line.find('"', at + 2);
        if (close == std::string::npos) continue;
        const std::string trigger = line.substr(at + 2, close - at - 2);
        // The receiver: "x->", "x.", "x()->" before the call, if any.
        size_t k = at - call.size();
        std::string receiver;
        if (k >= 2 && line.compare(k - 2, 2, "->") == 0) {
          k -= 2;
        } else if (k >= 1 && line[k - 1] == '.') {
          k -= 1;
        } else {
          k = std::string::npos;
        }
        if (k != std::string::npos) {
          if (k >= 2 && line.compare(k - 2, 2, "()") == 0) k -= 2;
          receiver = IdentBefore(line, k);
        }
        switch (Classify(receiver, locals)) {
          case Target::Own: found.own[cls].insert(trigger); break;
          case Target::Unit: found.unit[cls].insert(trigger); break;
          case Target::Other: break;
        }
      }
    }
  }
  return found;
}

std::set<std::string> Ancestry(const Triggers& code, const std::string& cls) {
  std::set<std::string> seen;
  std::vector<std::string> open = {cls};
  while (!open.empty()) {
    std::string next = open.back();
    open.pop_back();
    if (!seen.insert(next).second) continue;
    if (auto it = code.parents.find(next); it != code.parents.end()) open.insert(open.end(), it->second.begin(), it->second.end());
  }
  return seen;
}

// The component types of a template tree and the controllers it names (an
// animator's own, or any field naming a file of data/anims).
void Walk(const Json& object, std::set<std::string>& types, std::set<std::string>& controllers) {
  for (const Json& c : object.value("components", Json::array())) {
    if (c.contains("type") && c["type"].is_string()) types.insert(c["type"].get<std::string>());
    for (const auto& [key, value] : c.items()) {
      const Json list = value.is_array() ? value : Json::array({value});
      for (const Json& v : list)
        if (v.is_string() && v.get<std::string>().ends_with(".json") && fs::exists(kData / "anims" / v.get<std::string>()))
          controllers.insert(v.get<std::string>());
    }
  }
  for (const Json& child : object.value("children", Json::array())) Walk(child, types, controllers);
}

TEST(TriggersInControllersTest, EveryTriggerAClassSetsIsInAControllerItsTemplatesName) {
  const Triggers code = ScanCode();
  ASSERT_GT(code.own.size(), 30u) << "the code was not found at " << kSource;
  std::map<std::string, std::set<std::string>> parameters;
  for (const auto& entry : fs::directory_iterator(kData / "anims")) {
    if (entry.path().extension() != ".json") continue;
    const Json controller = Json::parse(Read(entry.path()), nullptr, false);
    auto& names = parameters[entry.path().filename().string()];
    if (controller.is_object() && controller.contains("parameters"))
      for (const auto& [name, kind] : controller["parameters"].items()) names.insert(name);
  }
  size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kData / "templates")) {
    if (entry.path().extension() != ".json") continue;
    const Json tmpl = Json::parse(Read(entry.path()), nullptr, false);
    if (!tmpl.is_object()) continue;
    std::set<std::string> types, controllers;
    Walk(tmpl, types, controllers);
    if (controllers.empty()) continue;  // no animator: the code's calls find none and set nothing
    std::set<std::string> known;
    for (const std::string& c : controllers) known.insert(parameters[c].begin(), parameters[c].end());
    bool hasUnit = false;
    for (const std::string& t : types) hasUnit = hasUnit || Ancestry(code, t).count("BaseUnit");
    for (const std::string& t : types) {
      for (const std::string& cls : Ancestry(code, t)) {
        auto check = [&](const std::map<std::string, std::set<std::string>>& byClass) {
          auto it = byClass.find(cls);
          if (it == byClass.end()) return;
          for (const std::string& trigger : it->second) {
            ++checked;
            EXPECT_TRUE(known.count(trigger))
                << fs::relative(entry.path(), kData).string() << ": " << cls << " sets \"" << trigger
                << "\", which none of its controllers has";
          }
        };
        check(code.own);
        if (hasUnit) check(code.unit);
      }
    }
  }
  EXPECT_GT(checked, 300u);
}

}  // namespace
