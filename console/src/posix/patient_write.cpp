/*
 * Writes to a non-blocking descriptor, polling in short turns while it is full. Time limits apply
 * only once the hurry callback returns a time, and are looked at only after a write found no room,
 * so bytes that can still go out do.
 */
#include "posix/patient_write.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace console::detail {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How often a wait for room looks whether it was asked to hurry.
constexpr milliseconds look_interval(20);

// How long the writer may still wait for room; nothing when it need not hurry.
std::optional<milliseconds> time_left(const hurry_asked& hurried, write_patience patience,
                                      steady_clock::time_point last_taken) {
  const auto asked = hurried();
  if (!asked) {
    return std::nullopt;
  }
  // The earlier limit wins: with idle 500 and whole 2000, bytes last taken at 1000 and the ask at
  // 1200, the end is min(1500, 3200) = 1500.
  const auto until = std::min(last_taken + patience.idle, *asked + patience.whole);
  const auto now = steady_clock::now();
  // Rounded up, so 0.4 ms left still gives 1 and zero means only that time is up.
  return until > now ? std::chrono::ceil<milliseconds>(until - now) : milliseconds(0);
}

}  // namespace

write_outcome write_patiently(int fd, std::string_view bytes, const hurry_asked& hurried,
                              write_patience patience, steady_clock::time_point& last_taken) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
      last_taken = steady_clock::now();
      continue;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      return write_outcome::failed;
    }
    const auto left = time_left(hurried, patience, last_taken);
    if (left && left->count() == 0) {
      return write_outcome::given_up;
    }
    pollfd room{fd, POLLOUT, 0};
    // Capped at look_interval so that a new ask is noticed soon; poll's result is not needed, as
    // the next write tells.
    poll(&room, 1, static_cast<int>(std::min(left.value_or(look_interval), look_interval).count()));
  }
  return write_outcome::written;
}

}  // namespace console::detail
