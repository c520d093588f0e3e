/*
 * Turns an exception and those nested in it into one flat text by recursing from the outer one
 * inwards, and names a delegate listener by its target and method.
 */
#include "game/foundation/text/StringUtils.h"

#include <cstdio>

#include "engine/core/GameObject.h"

namespace {

void Flatten(const std::exception& e, std::string& out) {
  out += e.what();
  out += "\n";
  out += "\n";  // no stack trace is recorded
  out += "\n\n";
  try {
    // Throws only when the exception carries a nested one; otherwise it returns and the recursion
    // ends here.
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    Flatten(inner, out);
  } catch (...) {
    out += "unknown exception\n\n\n\n";
  }
}

}  // namespace

std::string StringUtils::FlattenException(const std::exception& exception) {
  std::string out;
  Flatten(exception, out);
  return out;
}

std::string StringUtils::FlattenException(std::exception_ptr exception) {
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return FlattenException(e);
  } catch (...) {
    return "unknown exception\n\n\n\n";
  }
}

std::string StringUtils::DescribeListener(const DelegateKey& key, engine::Component* component) {
  std::string target;
  // The name of the component's object is preferred, then the raw target address; a listener with
  // neither reads as "static".
  if (component) {
    target = component->gameObject().name();
  } else if (key.target) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", key.target);
    target = buffer;
  } else {
    target = "static";
  }
  std::string_view method = key.method.name();
  return target + "." + std::string(method.empty() ? "method" : method);
}
