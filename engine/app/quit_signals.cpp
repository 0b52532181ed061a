#include "engine/app/quit_signals.h"

namespace engine {
namespace {

volatile std::sig_atomic_t gCaught = 0;

extern "C" void noteQuitSignal(int signal) {
  if (gCaught == 0) gCaught = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
  gCaught = 0;
  struct sigaction action{};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking read of the script returns and the loop sees it
  sigaction(SIGINT, &action, &previousInt_);
  sigaction(SIGTERM, &action, &previousTerm_);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
}

int QuitSignals::signal() const { return gCaught; }

}  // namespace engine
