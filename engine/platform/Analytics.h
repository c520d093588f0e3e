// The analytics client: a dependency check with an asynchronous fix, the
// collection switch, the user id, user properties and events with text,
// 64-bit and double parameters. LocalAnalytics stands in for it and writes
// every call as one JSON line to a file of the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/StandInSettings.h"

namespace engine {

class Logger;

enum class DependencyStatus { Available, Missing };

struct AnalyticsValue {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
  bool operator==(const AnalyticsValue&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsValue> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual DependencyStatus CheckDependencies() const = 0;
  // Tries to repair missing dependencies; `done` receives the status after.
  virtual void FixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

// The standard user property naming how the player signed up.
inline constexpr const char* kSignUpMethodProperty = "sign_up_method";

class LocalAnalytics : public AnalyticsClient {
 public:
  enum class Dependencies { Available, Fixable, Missing };

  LocalAnalytics(Logger& log, AnswerQueue& answers, std::filesystem::path file, AnalyticsSettings settings);

  DependencyStatus CheckDependencies() const override;
  void FixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const AnalyticsEvent& event) override;

  // Script.
  Dependencies dependencies = Dependencies::Available;
  double fixDelay = 0;
  // Record.
  int fixCalls = 0;
  bool collectionEnabled = false;
  std::string userId;
  std::vector<std::pair<std::string, std::string>> userProperties;
  std::vector<AnalyticsEvent> events;

 private:
  void Append(const std::string& line);

  Logger& log_;
  AnswerQueue& answers_;
  std::filesystem::path file_;
  bool fixed_ = false;
};

}  // namespace engine
