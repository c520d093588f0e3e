/*
 * Turns the exception being handled into text and builds the log line that reports it.
 */
#include "engine/core/GuardedCall.h"

#include <exception>

namespace engine {

std::string CurrentExceptionMessage() {
  try {
    // Rethrows to sort the exception by type; with none being handled, this would call
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

std::string GuardedFailureLine(std::string_view site, std::string_view subject, std::string_view what) {
  std::string line;
  line.reserve(site.size() + subject.size() + what.size() + 8);
  line.append("[").append(site).append("] ");
  if (!subject.empty()) line.append("\"").append(subject).append("\": ");
  line.append(what);
  return line;
}

}  // namespace engine
