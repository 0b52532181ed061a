/*
 * Nested batches share one dirty flag; the EndBatch that brings the depth to zero saves if it is
 * set.
 */
#include "data/saved_record.h"

void SavedRecord::EndBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0 || !batchDirty_) return;
  batchDirty_ = false;
  userData.Save();
}

void SavedRecord::MarkWritten() {
  if (batchDepth_ > 0) batchDirty_ = true;
}

void SavedRecord::Saved() {
  if (batchDepth_ > 0)
    batchDirty_ = true;
  else
    userData.Save();
}
