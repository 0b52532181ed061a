/*
 * Hands out the current engine's advertising, analytics and social services, making a local one
 * where none is installed. What an accessor makes is installed at once, so later calls on that
 * engine find the same object. Analytics is the one whose making depends on the launch options,
 * and its lost events can be turned into a line for people.
 */
#include "services/outside_services.h"

#include <memory>

#include "engine/app/launch_options.h"
#include "engine/engine.h"
#include "services/local_advertising.h"
#include "services/local_analytics.h"
#include "services/local_social_sdk.h"

namespace {

// The engine takes ownership of what make returns; make is not called when the interface is
// already installed.
template <class Interface, class Make>
Interface& installedOr(Make make) {
  engine::Engine& engine = engine::Engine::current();
  if (auto* installed = engine.find<Interface>()) return *installed;
  return engine.install<Interface>(make(engine));
}

}  // namespace

AdvertisingService& advertisingService() {
  return installedOr<AdvertisingService>([](engine::Engine& e) { return std::make_unique<LocalAdvertising>(e); });
}

AnalyticsService& analyticsService() {
  return installedOr<AnalyticsService>([](engine::Engine& e) {
    // The file named on the command line, else the user data folder's (the one the command
    // line names, else the game's own).
    const auto* launch = e.find<engine::LaunchOptions>();
    if (launch && launch->analyticsFile) return std::make_unique<LocalAnalytics>(*launch->analyticsFile);
    return std::make_unique<LocalAnalytics>(launch ? LocalAnalytics::InDataFolder{launch->dataDir, launch->dataFolderName}
                                                   : LocalAnalytics::InDataFolder{});
  });
}

SocialSdk& socialSdk() {
  return installedOr<SocialSdk>([](engine::Engine& e) { return std::make_unique<LocalSocialSdk>(e); });
}

std::vector<std::string> outsideServicesUnwritten(engine::Engine& engine) {
  // Looked up directly rather than through analyticsService(), so that asking for the report does
  // not create the service. Null, and so an empty list, when there is none or another
  // implementation is installed.
  const auto* local = dynamic_cast<const LocalAnalytics*>(engine.find<AnalyticsService>());
  const std::string note = local ? local->unwrittenNote() : "";
  if (note.empty()) return {};
  return {note + " (see the log above)."};
}
