/*
 * Saves the SIGPIPE action on construction and restores it on destruction; the action is
 * process-wide, so all threads share it.
 */
#include "system/dump_output.hpp"

namespace console::detail {

broken_pipe_ignored::broken_pipe_ignored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_);
}

broken_pipe_ignored::~broken_pipe_ignored() {
  sigaction(SIGPIPE, &saved_, nullptr);
}

}  // namespace console::detail
