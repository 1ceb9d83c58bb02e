// Signals served without handlers: blocked, and taken by a thread that waits for them
// (sigwait, sigtimedwait), so that nothing runs inside a signal's interruption. The terminal
// device's watcher and the menu's program watch both serve their signals this way.
#pragma once

#include <signal.h>

#include <array>
#include <optional>
#include <span>

namespace console::detail {

sigset_t set_of(std::span<const int> signals);

// True when one of the signals is pending.
bool any_pending(std::span<const int> signals);

// Throws away those of the signals that are pending, without acting on them.
void discard_pending(std::span<const int> signals);

// The next of the signals in `set`, waiting up to timeout_ms for one (-1: no limit); 0 when
// none came. They must be blocked in every thread, else another thread may take one.
int next_signal(const sigset_t& set, int timeout_ms);

// With SIGTSTP blocked and at its default action: stops the process once, however many stops
// are pending, and returns once it is continued.
void stop_until_continued();

// The signals whose default action is to do nothing.
inline constexpr std::array ignored_by_default = {SIGCHLD, SIGCONT, SIGURG, SIGWINCH};

// Blocks the signals in the calling thread while it lives, and so in every thread it starts
// meanwhile. Those whose default is to be ignored get a handler that does nothing, so that they
// stay pending while blocked, for a wait to take them. At its end the pending ones of
// `discarded` are thrown away, the handlers and the mask are as they were, and a pending signal
// that is left acts by its action as the mask opens. The lists must outlive it.
class blocked_signals {
 public:
  blocked_signals(std::span<const int> signals, std::span<const int> discarded);
  ~blocked_signals();
  blocked_signals(const blocked_signals&) = delete;
  blocked_signals& operator=(const blocked_signals&) = delete;

 private:
  std::span<const int> discarded_;
  sigset_t saved_mask_{};
  // Each signal ignored by default, and its action before if it was given the quiet handler.
  struct quiet_signal {
    int signal = 0;
    std::optional<struct sigaction> saved;
  };
  std::array<quiet_signal, ignored_by_default.size()> quiet_{};
};

}  // namespace console::detail
