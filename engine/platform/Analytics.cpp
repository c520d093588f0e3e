#include "engine/platform/Analytics.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/StandInFile.h"

namespace engine {

LocalAnalytics::LocalAnalytics(Logger& log, AnswerQueue& answers, std::filesystem::path file, AnalyticsSettings settings)
    : log_(log), answers_(answers), file_(std::move(file)) {
  dependencies =
      static_cast<Dependencies>(AnswerWord(settings.dependencies, {"available", "fixable", "missing"}, 0, log));
  fixDelay = settings.fixDelay;
}

DependencyStatus LocalAnalytics::CheckDependencies() const {
  bool ok = dependencies == Dependencies::Available || (dependencies == Dependencies::Fixable && fixed_);
  return ok ? DependencyStatus::Available : DependencyStatus::Missing;
}

void LocalAnalytics::FixDependencies(std::function<void(DependencyStatus)> done) {
  ++fixCalls;
  answers_.Post(fixDelay, [this, done = std::move(done)] {
    if (dependencies == Dependencies::Fixable) fixed_ = true;
    if (done) done(CheckDependencies());
  });
}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
  collectionEnabled = enabled;
  Append(DumpJson(OrderedJson{{"collection", enabled}}));
}

void LocalAnalytics::SetUserId(const std::string& id) {
  userId = id;
  Append(DumpJson(OrderedJson{{"userId", id}}));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  userProperties.emplace_back(name, value);
  Append(DumpJson(OrderedJson{{"property", name}, {"value", value}}));
}

void LocalAnalytics::LogEvent(const AnalyticsEvent& event) {
  events.push_back(event);
  OrderedJson parameters = OrderedJson::array();
  for (const AnalyticsValue& p : event.parameters) {
    OrderedJson item{{"name", p.name}};
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          item["type"] = std::is_same_v<V, std::string> ? "string" : std::is_same_v<V, double> ? "double" : "long";
          item["value"] = v;
        },
        p.value);
    parameters.push_back(item);
  }
  Append(DumpJson(OrderedJson{{"event", event.name}, {"parameters", parameters}}));
}

void LocalAnalytics::Append(const std::string& line) { AppendStandInLine(file_, line, log_); }

}  // namespace engine
