#pragma once
// An analytics service that keeps every event it is sent, for a test to read.
//   auto recorder = std::make_unique<RecordingAnalytics>();
//   RecordingAnalytics* analytics = recorder.get();
//   engine_.install<AnalyticsService>(std::move(recorder));
#include <string>
#include <vector>

#include "services/analytics_service.h"

struct RecordedEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class RecordingAnalytics final : public AnalyticsService {
 public:
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
    events.push_back({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
  }
  // The first event of this name, or nullptr.
  const RecordedEvent* find(const std::string& name) const {
    for (const RecordedEvent& e : events)
      if (e.name == name) return &e;
    return nullptr;
  }
  std::vector<RecordedEvent> events;
};
