/*
 * Turns SIGTERM and SIGINT into a flag that callers poll, for as long as a QuitSignals object
 * lives.
 */
#include "engine/platform/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace blob {

namespace {

volatile std::sig_atomic_t g_quitRequested = 0;
struct sigaction g_previousTerm {}, g_previousInt {};

// A handler may do little beyond storing to a volatile sig_atomic_t, so the quit work is left to
// whoever polls.
extern "C" void RequestQuit(int) { g_quitRequested = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    g_quitRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one takes the default way out
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

bool QuitSignals::Requested() { return g_quitRequested != 0; }

}  // namespace blob
