// The one way to run user code (a hook, a listener, a callback) so that its
// failure stays local: whatever it throws, std::exception or anything else, is
// caught, described and reported, and the caller goes on with the next one.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The exception being handled: what() of a std::exception, else "unknown
// exception". Only valid inside a catch block.
std::string CurrentExceptionMessage();

// "[site] \"subject\": what", or "[site] what" without a subject.
std::string GuardedFailureLine(std::string_view site, std::string_view subject, std::string_view what);

// Runs `call`; on a throw hands the exception's message to `report` and
// returns false. For layers with their own log text.
template <class Report, class F>
  requires std::invocable<Report&, std::string_view>
bool GuardedCall(Report&& report, F&& call) {
  try {
    std::invoke(call);
    return true;
  } catch (...) {
    const std::string what = CurrentExceptionMessage();
    report(std::string_view(what));
    return false;
  }
}

// Runs `call`; on a throw writes one Exception line naming the call site and
// its subject (an object's name, a screen's name) and returns false. The line
// is only built when something was thrown.
template <class F>
bool GuardedCall(Logger& log, std::string_view site, std::string_view subject, F&& call) {
  return GuardedCall([&](std::string_view what) { log.Exception(GuardedFailureLine(site, subject, what)); },
                     std::forward<F>(call));
}

template <class F>
bool GuardedCall(Logger& log, std::string_view site, F&& call) {
  return GuardedCall(log, site, std::string_view(), std::forward<F>(call));
}

}  // namespace engine
