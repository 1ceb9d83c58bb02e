// A value that threads share, reachable only with its lock held: lock() and try_lock_for()
// give an access that holds the lock for as long as it lives, and nothing else reaches it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace console::detail {

template <typename T>
class lock_guarded {
 public:
  class access {
   public:
    T& operator*() const { return value_; }
    T* operator->() const { return &value_; }
    // Waits for a notification on `wake`, the lock given up meanwhile.
    void wait(std::condition_variable_any& wake) { wake.wait(lock_); }
    void wait_for(std::condition_variable_any& wake, std::chrono::milliseconds timeout) {
      wake.wait_for(lock_, timeout);
    }

   private:
    friend class lock_guarded;
    access(std::unique_lock<std::timed_mutex> lock, T& value)
        : lock_(std::move(lock)), value_(value) {}
    std::unique_lock<std::timed_mutex> lock_;
    T& value_;
  };

  template <typename... Arguments>
  explicit lock_guarded(Arguments&&... arguments) : value_(std::forward<Arguments>(arguments)...) {}

  [[nodiscard]] access lock() { return access(std::unique_lock(mutex_), value_); }
  // None when the lock is not had within the timeout.
  [[nodiscard]] std::optional<access> try_lock_for(std::chrono::milliseconds timeout) {
    std::unique_lock hold(mutex_, timeout);
    if (!hold.owns_lock()) {
      return std::nullopt;
    }
    return access(std::move(hold), value_);
  }

 private:
  std::timed_mutex mutex_;
  T value_;
};

}  // namespace console::detail
