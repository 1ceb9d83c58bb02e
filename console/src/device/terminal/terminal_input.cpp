// The terminal device's keys: the bytes read and fed to the device loop, the wait for them
// beside the watcher's wake-up, a Ctrl-C the watcher noted placed after the keys typed before
// it, and the sleep.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>

#include "console/keys.hpp"
#include "device/terminal/terminal.hpp"

namespace console::detail {

key_decoder::options terminal_device::key_options(terminal_charset charset) {
  return {.drop_terminal_reports = true,
          .alt_and_keypad = true,
          .latin1 = charset == terminal_charset::latin1};
}

void terminal_device::wake_program_thread() {
  [[maybe_unused]] const auto written = ::write(wake_write_.get(), "", 1);
}

bool terminal_device::wait_for_input_or_wake_up(int timeout_ms) {
  return poll_wake_pipe(true, timeout_ms);
}

void terminal_device::wait_for_wake_up(int timeout_ms) {
  poll_wake_pipe(false, timeout_ms);
}

bool terminal_device::poll_wake_pipe(bool with_input, int timeout_ms) {
  pollfd watch[2] = {{wake_read_.get(), POLLIN, 0}, {input_fd_, POLLIN, 0}};
  const int ready = poll(watch, with_input ? 2 : 1, timeout_ms);
  if (ready <= 0) {
    return false;
  }
  if ((watch[0].revents & POLLIN) != 0) {
    char drained[64];
    while (read(wake_read_.get(), drained, sizeof drained) > 0) {
    }
  }
  return with_input && watch[1].revents != 0;
}

void terminal_device::interrupted() {
  asks_.note_end();  // the program ends at its next output
  {
    const locked_state state = shared_.lock();
    if (state->given_back || break_pending_) {
      return;
    }
    int queued = 0;
    ioctl(input_fd_, FIONREAD, &queued);
    state->break_at = state->bytes_read + static_cast<std::uint64_t>(std::max(queued, 0));
    break_pending_ = true;
  }
  wake_program_thread();
}

void terminal_device::place_break() {
  // The decoder's own Ctrl-C, in its place.
  constexpr char ctrl_c = static_cast<char>(key::ctrl('C'));
  loop_.feed(std::string_view(&ctrl_c, 1));
  break_pending_ = false;
}

void terminal_device::read_input(shared_state& state) {
  // One byte at a time: what the program has not asked for stays in the terminal, so that the
  // keys typed after the Enter that starts another program are that program's.
  int waiting = 0;
  ioctl(input_fd_, FIONREAD, &waiting);
  char byte = 0;
  const ssize_t count = read(input_fd_, &byte, 1);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  // A byte that was already waiting at the read before came with that one: the rest of an
  // escape sequence is not late for having been read later.
  const std::uint64_t now = clock_.now_ms();
  const std::uint64_t arrived = more_were_waiting_ ? std::min(waiting_since_ms_, now) : now;
  more_were_waiting_ = waiting > 1;
  waiting_since_ms_ = arrived;
  const std::string_view bytes(&byte, count > 0 ? 1U : 0U);
  // The bytes typed before a pending Ctrl-C, then the Ctrl-C, then the rest.
  std::size_t before = bytes.size();
  if (break_pending_ && state.break_at >= state.bytes_read) {
    before = static_cast<std::size_t>(
        std::min<std::uint64_t>(before, state.break_at - state.bytes_read));
  }
  loop_.feed(bytes.substr(0, before), arrived);
  state.bytes_read += before;
  if (break_pending_ && (state.bytes_read >= state.break_at || count <= 0)) {
    place_break();
  }
  loop_.feed(bytes.substr(before), arrived);
  state.bytes_read += bytes.size() - before;
  if (count <= 0) {
    loop_.end_input();
  }
}

void terminal_device::place_noted_break() {
  if (break_pending_) {
    // Read what was typed before the Ctrl-C, so that it is placed after those keys.
    const locked_state state = shared_.lock();
    while (break_pending_ && state->bytes_read < state->break_at && !loop_.input_ended()) {
      pollfd watch{input_fd_, POLLIN, 0};
      if (poll(&watch, 1, 0) <= 0) {
        break;
      }
      read_input(*state);
    }
    if (break_pending_) {
      place_break();
    }
  }
}

bool terminal_device::wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool /*settled*/) {
  return wait_for_input_or_wake_up(
      timeout_ms ? static_cast<int>(std::min<std::uint64_t>(*timeout_ms, INT_MAX)) : -1);
}

void terminal_device::read_bytes() {
  read_input(*shared_.lock());
}

std::optional<key_event> terminal_device::next_event() {
  return loop_.next_event();
}

bool terminal_device::event_waiting() {
  return loop_.event_waiting();
}

bool terminal_device::take_break() {
  return loop_.take_break();
}

void terminal_device::discard_keys() {
  discard_keys(*shared_.lock());
}

void terminal_device::discard_keys(shared_state& state) {
  tcflush(input_fd_, TCIFLUSH);
  loop_.discard_keys();
  state.break_at = state.bytes_read;  // the bytes before a pending Ctrl-C are gone with the rest
}

void terminal_device::sleep_ms(std::uint16_t milliseconds) {
  slept_ms_ += milliseconds;
  const std::uint64_t until = clock_.now_ms() + milliseconds;
  for (std::uint64_t now = clock_.now_ms(); now < until; now = clock_.now_ms()) {
    wait_for_wake_up(static_cast<int>(until - now));
    place_noted_break();
  }
}

}  // namespace console::detail
