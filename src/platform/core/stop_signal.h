#pragma once
// SIGINT and SIGTERM ask the run to end the way a quit does (progress saved, dump written)
// instead of killing it; every loop that can run long looks at the request.
namespace wr {

/// Installs the handlers; first thing in main, so a signal in the first milliseconds is heard.
void installStopSignals();
/// A stop was asked for (a signal, or requestStop).
bool stopRequested();
/// As a signal would (tests); `false` forgets an earlier request.
void requestStop(bool stop = true);

}  // namespace wr
