#pragma once
// The three services the game reaches outside itself, one seam each. A build with real ones
// installs them into the engine before their first use, e.g.
//   engine.install<AnalyticsService>(std::make_unique<MyAnalytics>());
// otherwise the first use makes the local stand-in.
#include <string>
#include <vector>

#include "services/advertising_service.h"
#include "services/analytics_service.h"
#include "services/social_sdk.h"

AdvertisingService& advertisingService();
AnalyticsService& analyticsService();
SocialSdk& socialSdk();

namespace engine {
class Engine;
}
// What the services of `engine` could not write, one line each for people (events that never
// reached the analytics file, say); empty when all is well.
std::vector<std::string> outsideServicesUnwritten(engine::Engine& engine);
