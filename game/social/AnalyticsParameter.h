// One typed analytics parameter before it reaches the analytics client:
// text, signed 64-bit or double, under its own name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Analytics.h"

enum class AnalyticsParameterType { String = 0, Long = 1, Double = 2 };

class AnalyticsParameter {
 public:
  AnalyticsParameter(std::string name, std::string value)
      : type(AnalyticsParameterType::String), parameterName(std::move(name)), parameterStringValue(std::move(value)) {}
  AnalyticsParameter(std::string name, const char* value) : AnalyticsParameter(std::move(name), std::string(value)) {}
  AnalyticsParameter(std::string name, std::int64_t value)
      : type(AnalyticsParameterType::Long), parameterName(std::move(name)), parameterLongValue(value) {}
  AnalyticsParameter(std::string name, double value)
      : type(AnalyticsParameterType::Double), parameterName(std::move(name)), parameterDoubleValue(value) {}

  // The client's parameter of the record's type; none for any other type value.
  std::optional<engine::AnalyticsValue> GetParameter() const {
    switch (type) {
      case AnalyticsParameterType::String: return engine::AnalyticsValue{parameterName, parameterStringValue};
      case AnalyticsParameterType::Long: return engine::AnalyticsValue{parameterName, parameterLongValue};
      case AnalyticsParameterType::Double: return engine::AnalyticsValue{parameterName, parameterDoubleValue};
    }
    return std::nullopt;
  }

  AnalyticsParameterType type;
  std::string parameterName;
  std::string parameterStringValue;
  std::int64_t parameterLongValue = 0;
  double parameterDoubleValue = 0;
};
