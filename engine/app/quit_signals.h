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

  bool caught() const;

 private:
  struct sigaction previousInt_{}, previousTerm_{};
};

}  // namespace engine
