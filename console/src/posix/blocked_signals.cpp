/*
 * Takes signals synchronously from the pending set instead of letting handlers act on them. A
 * blocked_signals object masks them first and only then replaces actions; while it lives,
 * next_signal and discard_pending consume what is pending, and its destructor undoes the steps in
 * reverse, opening the mask last.
 */
#include "posix/blocked_signals.hpp"

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

void do_nothing(int /*signal*/) {}

}  // namespace

sigset_t set_of(std::span<const int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : signals) {
    sigaddset(&set, signal);
  }
  return set;
}

bool any_pending(std::span<const int> signals) {
  sigset_t pending;
  sigpending(&pending);
  return std::ranges::any_of(signals,
                             [&](int signal) { return sigismember(&pending, signal) == 1; });
}

void discard_pending(std::span<const int> signals) {
  const sigset_t set = set_of(signals);
  const timespec no_wait{};
  while (sigtimedwait(&set, nullptr, &no_wait) > 0) {
  }
}

int next_signal(const sigset_t& set, int timeout_ms) {
  // For example, 1500 ms gives 1 s and 500000000 ns, as the nanoseconds must stay below one
  // second; a negative timeout leaves this value unused.
  const timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
  const int taken =
      timeout_ms < 0 ? sigwaitinfo(&set, nullptr) : sigtimedwait(&set, nullptr, &limit);
  return taken > 0 ? taken : 0;  // timed out, or interrupted by another signal's handler
}

void stop_until_continued() {
  const std::array stop = {SIGTSTP};
  discard_pending(stop);
  // Still blocked, the raised stop only becomes pending; it takes effect when the mask opens
  // below.
  raise(SIGTSTP);
  const sigset_t stop_set = set_of(stop);
  pthread_sigmask(SIG_UNBLOCK, &stop_set, nullptr);  // default action: stopped until continued
  pthread_sigmask(SIG_BLOCK, &stop_set, nullptr);
}

blocked_signals::blocked_signals(std::span<const int> signals, std::span<const int> discarded)
    : discarded_(discarded) {
  const sigset_t set = set_of(signals);
  pthread_sigmask(SIG_BLOCK, &set, &saved_mask_);
  auto quiet = quiet_.begin();
  for (const int signal : ignored_by_default) {
    quiet->signal = signal;
    if (std::ranges::find(signals, signal) != signals.end()) {
      install_handler(signal, do_nothing, 0, &quiet->saved.emplace());
    }
    ++quiet;
  }
}

blocked_signals::~blocked_signals() {
  discard_pending(discarded_);
  // Actions go back before the mask opens, so that a signal still pending meets the restored
  // action, not do_nothing.
  for (const auto& quiet : quiet_) {
    if (quiet.saved) {
      sigaction(quiet.signal, &*quiet.saved, nullptr);
    }
  }
  pthread_sigmask(SIG_SETMASK, &saved_mask_, nullptr);
}

}  // namespace console::detail
