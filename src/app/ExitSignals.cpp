#include "app/ExitSignals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace zintaro {
namespace {
volatile std::sig_atomic_t signalled = 0;

void note(int signal) { signalled = signal; }
} // namespace

void ExitSignals::install() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // No restart, so a wait for input ends at once; a second signal ends the program as usual,
    // should the orderly end ever hang.
    action.sa_flags = SA_RESETHAND;
    for (int s : {SIGHUP, SIGINT, SIGTERM}) sigaction(s, &action, nullptr);
    // A log reader that went away (a closed pipe) is no reason to lose the game either: the
    // write fails and the run goes on.
    std::signal(SIGPIPE, SIG_IGN);
}

int ExitSignals::received() { return signalled; }

} // namespace zintaro
