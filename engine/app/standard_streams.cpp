#include "engine/app/standard_streams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

bool gOutputWasClosed = false;

}  // namespace

void openClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) gOutputWasClosed = true;
    // The lowest free descriptor is this one, as those below it are open by now.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened > fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

bool standardOutputWasClosed() { return gOutputWasClosed; }

}  // namespace engine
