/*
 * Records the size of the scene and heap whenever a new day reaches the menu, and compares each
 * start from the third on with the second until one growth has been told.
 */
#include "autoplay/day_growth.h"

std::vector<std::string> DayGrowth::Compare(const DayStart& measure, const DayStart& today) {
  std::vector<std::string> wrong;
  if (today.objects > measure.objects + kObjectMargin)
    wrong.push_back(std::to_string(today.objects) + " scene objects against " + std::to_string(measure.objects));
  // Clamped because the counts are unsigned. Three new assets allow the heap 192 + 3 * 32 = 288
  // KiB over the measure.
  const size_t newAssets = today.cachedAssets > measure.cachedAssets ? today.cachedAssets - measure.cachedAssets : 0;
  if (today.heapBytes > measure.heapBytes + kHeapMargin + kHeapPerAsset * newAssets)
    wrong.push_back(std::to_string(today.heapBytes / 1024) + " KiB on the heap against " +
                    std::to_string(measure.heapBytes / 1024) + " KiB (" + std::to_string(newAssets) +
                    " assets loaded since)");
  return wrong;
}

void DayGrowth::step(const PlaySnapshot& now, std::vector<std::string>& broken) {
  if (now.state == UISTATE::RESULT) dayEnded_ = true;
  // dayEnded_ stays set until the menu is free, so each day adds one entry however many steps the
  // menu lasts.
  if (!dayEnded_ || now.state != UISTATE::MENU || now.blockerUp || !now.booted) return;
  dayEnded_ = false;
  days_.push_back({now.sceneObjects, now.heapBytes, now.cachedAssets});
  if (days_.size() < 3 || told_) return;
  for (const std::string& what : Compare(days_[1], days_.back())) {
    broken.push_back("day " + std::to_string(days_.size()) + " of the run starts larger than the second: " + what);
    told_ = true;
  }
}
