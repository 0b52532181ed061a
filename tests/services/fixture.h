#pragma once
// A fresh engine per test with the local stand-ins installed: the advertising service with
// its default timing (units load 1.5 s after they are asked for, videos run 5 s), the
// analytics service writing to a file of the test's own, and the social SDK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/debug_log.h"
#include "engine/platform.h"
#include "services/ads_manager.h"
#include "services/local_advertising.h"
#include "services/local_analytics.h"
#include "services/local_social_sdk.h"
#include "testkit/fresh_engine_test.h"

class ServicesTest : public FreshEngineTest {
 protected:
  ServicesTest()
      : analyticsFile_(std::filesystem::path(::testing::TempDir()) /
                       (std::string("analytics_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                        ".jsonl")) {
    std::filesystem::remove(analyticsFile_);
    ads_ = &engine_.install<AdvertisingService>(std::make_unique<LocalAdvertising>(engine_));
    analytics_ = &engine_.install<AnalyticsService>(std::make_unique<LocalAnalytics>(analyticsFile_));
    social_ = &engine_.install<SocialSdk>(std::make_unique<LocalSocialSdk>(engine_));
  }
  ~ServicesTest() override {
    DebugLog::isDebugBuild = true;
    std::filesystem::remove(analyticsFile_);
  }

  LocalAdvertising& ads() { return static_cast<LocalAdvertising&>(*ads_); }
  LocalSocialSdk& social() { return static_cast<LocalSocialSdk&>(*social_); }
  const std::filesystem::path& analyticsFile() const { return analyticsFile_; }

  // The manager as the main scene carries it: its settings are filled in before it goes live.
  AdsManager& manager(bool iOS = false) {
    engine_.service<engine::Application>().setIOS(iOS);
    auto& holder = scene().create("Ads");
    holder.setActive(false);
    auto& m = holder.add<AdsManager>();
    m._androidGameId = "android-game";
    m._iOsGameId = "ios-game";
    holder.setActive(true);
    return m;
  }
  // A manager whose first video has loaded.
  AdsManager& readyManager(bool iOS = false) {
    AdsManager& m = manager(iOS);
    seconds(2);
    EXPECT_TRUE(m.IsRewardedVideoReady());
    return m;
  }

  void seconds(double s) { engine_.advance(s); }

  std::vector<nlohmann::json> analyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(analyticsFile_);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

 private:
  std::filesystem::path analyticsFile_;
  AdvertisingService* ads_ = nullptr;  // owned by the engine, which outlives every use here
  AnalyticsService* analytics_ = nullptr;
  SocialSdk* social_ = nullptr;
};

// Counts what a screen's success and failure actions would do.
struct RewardProbe {
  int paid = 0;
  int failed = 0;
  AdsManager::Action success() {
    return [this] { ++paid; };
  }
  AdsManager::Action failure() {
    return [this] { ++failed; };
  }
};
