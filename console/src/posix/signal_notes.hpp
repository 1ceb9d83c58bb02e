// Signals noted through a pipe, for a thread that waits for them beside a time limit: while it
// lives, a handler writes each signal's number to the pipe, and next() reads them in turn. One
// at a time in a process.
#pragma once

#include <signal.h>

#include <array>
#include <cstddef>
#include <initializer_list>

#include "system/file_descriptor.hpp"

namespace console::detail {

class signal_notes {
 public:
  static constexpr std::size_t most_signals = 8;

  // Notes the signals from now on; valid() is false when it could not (no pipe to be had).
  explicit signal_notes(std::initializer_list<int> signals);
  // The signals' actions as they were.
  ~signal_notes();
  signal_notes(const signal_notes&) = delete;
  signal_notes& operator=(const signal_notes&) = delete;

  [[nodiscard]] bool valid() const { return read_end_.valid(); }
  // The next signal noted, waiting up to timeout_ms for one (-1: no limit); 0 when none came.
  int next(int timeout_ms);
  // The signal at its default action until noted again with resume_noting, so that raising it
  // does what it does to a process without handlers.
  void stop_noting(int signal);
  void resume_noting(int signal);

 private:
  owned_fd read_end_;
  owned_fd write_end_;
  std::array<int, most_signals> signals_{};
  std::array<struct sigaction, most_signals> saved_{};
  std::size_t count_ = 0;
};

}  // namespace console::detail
