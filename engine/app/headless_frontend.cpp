/*
 * Picks the screen size for windowless runs: --size, or 540x960 without it.
 */
#include "engine/app/headless_frontend.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(const LaunchOptions& options) : size_(options.size.value_or(glm::ivec2(540, 960))) {}

}  // namespace engine
