#pragma once
// A process may be started with standard input, output or error closed. The next file it
// opens would then take that descriptor, and the answers or the log would be written into
// it (the analytics file, say). Called first thing in main.
namespace engine {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed.
void openClosedStandardStreams();

// Standard output was closed when the process started (and now leads to /dev/null): what is
// written there reaches no one.
bool standardOutputWasClosed();

}  // namespace engine
