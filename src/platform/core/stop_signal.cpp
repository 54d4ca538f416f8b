/*
 * Handlers here only set a volatile sig_atomic_t, a type the language lets them write, and
 * stopRequested() polls it.
 */
#include "platform/core/stop_signal.h"

#include <csignal>

namespace wr {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void onStopSignal(int) { g_stop = 1; }

}  // namespace

void installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool stopRequested() { return g_stop != 0; }

void requestStop(bool stop) { g_stop = stop ? 1 : 0; }

}  // namespace wr
