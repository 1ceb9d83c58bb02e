/*
 * Turns signals into bytes in a pipe, so that ordinary code can wait for them with poll. The
 * handler finds the pipe through the global notes_fd, which is therefore set before the first
 * handler is installed and cleared after the old actions are back.
 */
#include "posix/signal_notes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

int notes_fd = -1;  // the pipe's write end, for the handler

void note(int signal) {
  // The handler can interrupt code that is about to read errno, so write must not change it.
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const auto written = ::write(notes_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

signal_notes::signal_notes(std::initializer_list<int> signals) {
  int ends[2] = {-1, -1};
  // Non-blocking, so a full pipe drops a note instead of hanging the handler.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  read_end_ = owned_fd(ends[0]);
  write_end_ = owned_fd(ends[1]);
  notes_fd = write_end_.get();
  for (const int signal : signals) {
    if (count_ < most_signals) {
      signals_[count_] = signal;
      install_handler(signal, note, SA_RESTART, &saved_[count_]);
      ++count_;
    }
  }
}

signal_notes::~signal_notes() {
  for (std::size_t i = 0; i < count_; ++i) {
    sigaction(signals_[i], &saved_[i], nullptr);
  }
  notes_fd = -1;
}

int signal_notes::next(int timeout_ms) {
  pollfd noted{read_end_.get(), POLLIN, 0};
  // A signal arriving during poll interrupts it despite SA_RESTART, so 0 can come back early, even
  // with no time limit; the caller has to ask again.
  if (poll(&noted, 1, timeout_ms) <= 0) {
    return 0;
  }
  unsigned char byte = 0;
  return ::read(read_end_.get(), &byte, 1) == 1 ? byte : 0;
}

void signal_notes::stop_noting(int signal) {
  install_handler(signal, SIG_DFL, SA_RESTART, nullptr);
}

void signal_notes::resume_noting(int signal) {
  install_handler(signal, note, SA_RESTART, nullptr);
}

}  // namespace console::detail
