#include "engine/backends/web/browser_storage.h"

#include <emscripten.h>

#include <utility>

#include "engine/engine.h"
#include "engine/prefs/preference_service.h"

namespace engine {

bool BrowserSyncedStorage::write(std::string_view bytes) {
  const bool written = file_->write(bytes);
  if (written) persistBrowserFiles();
  return written;
}

KeptCopy BrowserSyncedStorage::keepCopy(std::string_view bytes) {
  KeptCopy copy = file_->keepCopy(bytes);
  if (copy.error.empty()) persistBrowserFiles();
  return copy;
}

void persistBrowserFiles() {
  // The page's script (web/page/pre.js) owns the mount and reports how the copy went.
  EM_ASM({ if (Module.persistFiles) Module.persistFiles(); });
}

void reportBrowserStorage(Engine& engine, std::optional<std::string> problem) {
  // The page has said it in the console; the player reads it on the saving banner.
  engine.service<PreferenceService>().prefs().savingStatus().report(kBrowserStorageSource, std::move(problem));
}

}  // namespace engine
