// A signal's action set, and the process ended by a signal as it would end without handlers.
#pragma once

#include <signal.h>

namespace console::detail {

// Sets the signal's handler, with these flags and no signals added to the mask while it runs;
// the action before in *previous unless that is null.
void install_handler(int signal, void (*handler)(int), int flags, struct sigaction* previous);

// Ends the process by the signal's default action, unblocked in the calling thread (else, where
// the default does not end it, with exit_signal_base + the signal).
[[noreturn]] void end_process_by(int signal);

}  // namespace console::detail
