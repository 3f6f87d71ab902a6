// Signal flag for a clean shutdown.
#include "engine/prefs/SignalFlush.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t requested = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};
bool installed = false;

void OnStopSignal(int) { requested = 1; }
}  // namespace

void SignalFlush::Install() {
    requested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal kills as usual. SA_RESTART: a blocking read or write in
    // progress resumes instead of failing with EINTR somewhere in a backend.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    if (!installed) {
        sigaction(SIGINT, &action, &previousInt);
        sigaction(SIGTERM, &action, &previousTerm);
        installed = true;
    } else {
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    }
}

void SignalFlush::Uninstall() {
    if (!installed) return;
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    installed = false;
}

bool SignalFlush::Requested() { return requested != 0; }

void SignalFlush::Reset() { requested = 0; }
