#include "posix/blocked_signals.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

using namespace console::detail;

bool blocked_here(int signal) {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, signal) == 1;
}

bool at_default(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_DFL;
}

// SIGUSR2 left pending at the end would end the test by its default action.
TEST(blocked_signals, block_while_they_live_and_leave_nothing_listed_pending) {
  static constexpr std::array signals = {SIGUSR1, SIGUSR2, SIGWINCH};
  static constexpr std::array discarded = {SIGUSR2, SIGWINCH};
  {
    const blocked_signals blocked(signals, discarded);
    EXPECT_TRUE(blocked_here(SIGUSR1));
    EXPECT_TRUE(blocked_here(SIGWINCH));
    EXPECT_TRUE(at_default(SIGUSR1));
    EXPECT_FALSE(at_default(SIGWINCH));  // kept pending by a handler that does nothing
    raise(SIGWINCH);
    raise(SIGUSR2);
    EXPECT_TRUE(any_pending(std::array{SIGWINCH}));
    EXPECT_TRUE(any_pending(std::array{SIGUSR1, SIGUSR2}));
    EXPECT_FALSE(any_pending(std::array{SIGUSR1}));
  }
  EXPECT_FALSE(blocked_here(SIGUSR1));
  EXPECT_FALSE(blocked_here(SIGWINCH));
  EXPECT_TRUE(at_default(SIGWINCH));
}

// A signal that comes 100 ms later: missed by a wait without time, taken by one with a limit
// or without.
TEST(blocked_signals, next_signal_waits_as_long_as_asked) {
  static constexpr std::array signals = {SIGUSR1};
  const blocked_signals blocked(signals, signals);
  const sigset_t set = set_of(signals);
  const pthread_t waiter = pthread_self();
  const auto send_later = [&] {
    return std::thread([waiter] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      pthread_kill(waiter, SIGUSR1);
    });
  };
  auto sender = send_later();
  EXPECT_EQ(next_signal(set, 0), 0);
  EXPECT_EQ(next_signal(set, 1000), SIGUSR1);
  sender.join();
  sender = send_later();
  EXPECT_EQ(next_signal(set, -1), SIGUSR1);
  sender.join();
}

}  // namespace
