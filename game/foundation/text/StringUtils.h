// Texts of failures and listener lists for log lines.
#pragma once

#include <exception>
#include <string>

#include "game/foundation/events/Delegate.h"

class StringUtils {
 public:
  // For the exception and each exception nested in it, outermost first: its
  // message and a line break, its stack trace (none is recorded) and a line
  // break, then two more line breaks.
  static std::string FlattenException(const std::exception& exception);
  static std::string FlattenException(std::exception_ptr exception);

  // For each listener: its target, ".", its method, then " / "; empty for none.
  template <class... Args>
  static std::string FlattenInvocationList(const MulticastDelegate<Args...>& callbacks) {
    std::string out;
    if (auto list = callbacks.Snapshot())
      for (const auto& listener : *list) out += DescribeListener(listener.key(), listener.TargetComponent()) + " / ";
    return out;
  }

 private:
  static std::string DescribeListener(const DelegateKey& key, engine::Component* component);
};
