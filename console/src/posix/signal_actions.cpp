/*
 * Sets signal actions, and ends the process by a signal in a fixed order: default action, unblock,
 * raise.
 */
#include "posix/signal_actions.hpp"

#include <pthread.h>
#include <unistd.h>

#include "console/exit_code.hpp"

namespace console::detail {

void install_handler(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, previous);
}

void end_process_by(int signal) {
  install_handler(signal, SIG_DFL, 0, nullptr);
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, signal);
  // The default action must already be in place, since an instance left pending is delivered here
  // and would otherwise run the old handler.
  pthread_sigmask(SIG_UNBLOCK, &ending, nullptr);
  raise(signal);
  _exit(exit_signal_base + signal);  // only if the signal did not end the process
}

}  // namespace console::detail
