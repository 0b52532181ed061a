/*
 * Joins the operation, its owner and the reason into one error line for the log.
 */
#include "engine/guard.h"

namespace engine {

void logFailure(std::string_view what, std::string_view owner, const char* reason) {
  std::string line;
  line.append(what).append(" failed on ").append(owner).append(": ").append(reason);
  Log::error(line);
}

}  // namespace engine
