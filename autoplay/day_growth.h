#pragma once
// Whether a long run keeps its size from one day to the next: the scene's objects and the heap,
// taken at the start of each day on the menu. The first day warms up, so the second day's start
// is the measure the later ones are held to. The asset store keeps what it loads (products seen
// for the first time on a later day, say): each asset loaded since the measure allows the heap a
// little more; a leak grows with the days played, not with the content met.
#include <cstddef>
#include <string>
#include <vector>

#include "autoplay/play_snapshot.h"

class DayGrowth {
 public:
  static constexpr size_t kHeapMargin = 192 * 1024;    // bytes
  static constexpr size_t kHeapPerAsset = 32 * 1024;  // bytes an asset kept once loaded may take
  // The box packed last, left on show at the packing place, holds that order's products: a few
  // dozen objects more or less from one day to the next.
  static constexpr size_t kObjectMargin = 64;

  struct DayStart {
    size_t objects;
    size_t heapBytes;
    size_t cachedAssets;
  };

  // Whether `today` keeps to the size of `measure`; what is wrong otherwise.
  static std::vector<std::string> Compare(const DayStart& measure, const DayStart& today);

  void step(const PlaySnapshot& now, std::vector<std::string>& broken);
  // One per day started in this run, the first day included.
  const std::vector<DayStart>& days() const { return days_; }

 private:
  std::vector<DayStart> days_;
  bool dayEnded_ = true;  // the run starts at the start of a day
  bool told_ = false;     // a growth is told once, not again every day after
};
