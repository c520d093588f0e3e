#include "engine/json/Json.h"

namespace engine {
namespace {

// Deepest nesting of arrays and objects, ignoring brackets inside strings. Stops
// counting once past the limit; malformed text is left for the parser to report.
bool NestsTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// One step of a JSON pointer (RFC 6901): "~" and "/" inside names are escaped.
void AppendPointerStep(std::string& path, std::string_view name) {
  path += '/';
  for (const char c : name) {
    if (c == '~') path += "~0";
    else if (c == '/') path += "~1";
    else path += c;
  }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
  if (NestsTooDeep(text)) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string DumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJson(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void JsonReader::Fail(std::string_view problem) {
  std::string path;
  for (const Step& step : path_) {
    if (step.isIndex) path += '/' + std::to_string(step.index);
    else AppendPointerStep(path, step.name);
  }
  error_ = "at " + (path.empty() ? std::string("top level") : path) + ": ";
  error_ += problem;
}

void JsonReader::Expected(std::string_view expected, const Json& found) {
  std::string problem = "expected ";
  problem += expected;
  problem += ", found ";
  problem += found.type_name();
  Fail(problem);
}

}  // namespace engine
