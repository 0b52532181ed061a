#pragma once
// The analytics service: named events with text parameters.
#include <string>
#include <vector>

#include "engine/service.h"

struct AnalyticsParameter {
  std::string name;
  std::string value;  // numbers travel as their decimal text
};

class AnalyticsService : public engine::Service {
 public:
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
