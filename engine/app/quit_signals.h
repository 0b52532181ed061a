#pragma once
// Ctrl-C and a polite kill end the run loop at the next frame instead of the process, so
// preferences are still flushed. The previous handlers come back when this goes away.
#include <csignal>

namespace engine {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  bool caught() const { return signal() != 0; }
  // The signal that came (the first, if several did); 0 while none has.
  int signal() const;

 private:
  struct sigaction previousInt_{}, previousTerm_{};
};

// The exit status of a run ended by `signal`, as a shell reports a process it ended: 128 + the
// signal's number (130 after Ctrl-C, 143 after a polite kill).
constexpr int exitStatusAfter(int signal) { return 128 + signal; }

}  // namespace engine
