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

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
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

// What a receiver expression stands for, given the function's locals so far.
Target Classify(const std::string& receiver, const std::map<std::string, std::string>& locals) {
  static const std::regex field(R"((\w+)(\.Get\(\))?)"), call(R"((Hero|Owner)\(\))"),
      unitAnim(R"((\w+)->myAnim\.Get\(\))");
  if (receiver.empty()) return Target::Own;
  auto local = locals.find(receiver);
  if (local == locals.end()) return kUnitNames.count(receiver) ? Target::Unit : Target::Own;
  const std::string& from = local->second;
  std::smatch m;
  if (std::regex_match(from, m, call)) return Target::Unit;
  if (std::regex_match(from, m, field)) return kUnitNames.count(m[1].str()) ? Target::Unit : Target::Own;
  if (std::regex_match(from, m, unitAnim) && kUnitNames.count(m[1].str())) return Target::Unit;
  return Target::Other;
}

Triggers ScanCode() {
  Triggers found;
  static const std::regex classHead(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)"),
      componentBase(R"(ComponentT<\s*\w+\s*,\s*(\w+))"), publicBase(R"(public\s+(?:\w+::)*(\w+))"),
      definition(R"(^[A-Za-z].*?\b(\w+)::~?\w+\()"), headerClass(R"(^\s*(?:class|struct)\s+(\w+))"),
      local(R"((?:auto\*|auto&|[\w:]+\*)\s*(\w+)\s*(?:=|:)\s*((?:\w+(?:->|\.))*\w+(?:\(\))?(?:\.Get\(\))?))"),
      setCall(R"~((?:([A-Za-z_]\w*)(?:\(\))?\s*(?:->|\.)\s*)?\b(?:SetTrigger|SetTriggerAnim|Trigger)\(\s*"([^"]+)")~");
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string text = Read(entry.path());
    if (ext == ".h") {
      for (std::sregex_iterator it(text.begin(), text.end(), classHead), end; it != end; ++it) {
        const std::string bases = (*it)[2].str();
        auto& into = found.parents[(*it)[1].str()];
        std::smatch m;
        if (std::regex_search(bases, m, componentBase)) into.insert(m[1].str());
        for (std::sregex_iterator b(bases.begin(), bases.end(), publicBase); b != end; ++b)
          if ((*b)[1].str() != "ComponentT") into.insert((*b)[1].str());
      }
    }
    std::string cls;
    std::map<std::string, std::string> locals;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (ext == ".cpp" && line.find("::") != std::string::npos && std::regex_search(line, m, definition)) {
        cls = m[1].str();
        locals.clear();
      } else if (ext == ".h" && std::regex_search(line, m, headerClass)) {
        cls = m[1].str();
      }
      if (line.find("auto") != std::string::npos || line.find('*') != std::string::npos)
        for (std::sregex_iterator d(line.begin(), line.end(), local), end; d != end; ++d)
          locals[(*d)[1].str()] = (*d)[2].str();
      if (cls.empty() || line.find("Trigger") == std::string::npos) continue;
      for (std::sregex_iterator c(line.begin(), line.end(), setCall), end; c != end; ++c) {
        switch (Classify((*c)[1].str(), locals)) {
          case Target::Own: found.own[cls].insert((*c)[2].str()); break;
          case Target::Unit: found.unit[cls].insert((*c)[2].str()); break;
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
