#include "engine/backends/web/browser_storage.h"

#include <emscripten.h>

#include "engine/engine.h"
#include "engine/log.h"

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

void reportBrowserStorage(Engine&, std::optional<std::string> problem) {
  if (problem) Log::error("saving: progress cannot be kept in this browser: " + *problem);
}

}  // namespace engine
