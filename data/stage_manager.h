#pragma once
// Owns the stage file: reads the text asset "Stage" once at boot, cuts every order at its end
// marker and keeps the result for the rest of the run.
//
// The game cannot be played without its content, so a stage asset that is missing, is not JSON,
// does not hold stage data, or holds an order that could not be played (checked against the
// catalogue, the layout and sane ranges, by the content validator's rules) stops the boot: PreLoad writes one error line that names the asset
// and the place of the fault, leaves `data` empty and sets BootError(). The boot routine asks
// BootFailed() after waiting on PreLoad and goes no further (no products spawned, no menu).
//
//   co_await StageManager::Instance()->PreLoad();
//   if (StageManager::Instance()->BootFailed()) co_return;  // the error line is written
#include <cstdint>
#include <optional>
#include <string>

#include "core/singleton_component.h"
#include "data/stage_data.h"
#include "engine/routine.h"

class StageManager final : public SingletonComponent<StageManager> {
 public:
  static inline const std::string kStageAsset = "Stage";     // the text asset
  static inline const std::string kStageCountKey = "Stage";  // the integer preference entry
  // What the stage file's orders refer to, checked against when it loads.
  static inline const std::string kCatalogueAsset = "Data/Catalogue";
  static inline const std::string kLayoutAsset = "Data/StoreLayout";

  // From the preference entry "Stage" once loading has run; 1 when there is none.
  int32_t stageCount = 0;
  // The trimmed stage file; empty until PreLoad has read it, and empty for good if it could not.
  StageData data;

  // "{\"Stage\":" + the asset text + "}"; empty when there is no such text asset.
  static std::string LoadStage();

  // Reads, parses and trims the stage file into `data`, then sets `stageCount`; spans two fixed
  // steps. Wait on it from a routine.
  engine::Routine PreLoad();

  // The trimmed data is in place, or loading has failed: readers of the orders may go on.
  bool Ready() const { return ready_; }
  // A PreLoad is under way.
  bool Loading() const { return loading_; }
  // Returns once the stage is ready, loading it if no load is under way (a level set up before
  // the boot has read the stage waits here).
  engine::Routine WaitReady();

  // Why the stage could not be loaded; empty while it has not failed.
  const std::optional<std::string>& BootError() const { return bootError_; }
  bool BootFailed() const { return bootError_.has_value(); }

 private:
  static std::optional<std::string> StageText();
  // Parses `asset` into `data`, or records and logs why it cannot.
  void Read(const std::optional<std::string>& asset);

  std::optional<std::string> bootError_;
  bool ready_ = false;
  bool loading_ = false;
};
