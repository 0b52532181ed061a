// The fuzzer's entry points, shared by every target.
#include <cstddef>
#include <cstdint>

#include "engine/log.h"
#include "fuzz/one_input.h"

namespace {

// The readers log what they refuse; a fuzzer makes millions of such lines, none worth reading,
// and the memory sink is emptied so that each input starts alike.
void quietLog() {
  engine::Log::setEcho(false);
  engine::Log::clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  fuzz::testOne({reinterpret_cast<const char*>(data), size});
  return 0;
}
