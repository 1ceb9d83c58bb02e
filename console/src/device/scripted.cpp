/*
 * Runs a program on a stream of bytes instead of a live keyboard and screen. Bytes from the source
 * are decoded into a queue of keys, which the program's questions are answered from. Sleeping adds
 * to a counter without waiting, and finish writes the final screen with that counter and the exit
 * code.
 */
#include "device/scripted.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "device/clock.hpp"
#include "device/screen_dump.hpp"

namespace console::detail {

std::size_t string_source::read(char* buffer, std::size_t size) {
  // Capping at what is left keeps position_ within the bytes; once they are used up the result is
  // 0, which read_more takes as the end.
  const std::size_t count = std::min(size, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

std::size_t standard_input_source::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, size);
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    // A read interrupted by a signal is tried again, so that it is not mistaken for the end of the
    // input.
    if (errno != EINTR) {
      return 0;  // an unreadable input ends like an exhausted one
    }
  }
}

scripted_device::scripted_device(byte_source& input, std::ostream& out, std::ostream& err,
                                 run_settings settings)
    : input_(input), out_(out), err_(err), settings_(settings) {}

std::uint8_t scripted_device::start_attribute() const {
  return settings_.start_attribute;
}

bool scripted_device::read_more() {
  std::vector<key_event> decoded;
  char buffer[4096];
  // One read may yield no key, for instance when it ends inside an escape sequence, so reading
  // goes on until a key is queued or the input ends.
  while (events_.empty() && !at_end_) {
    const std::size_t count = input_.read(buffer, sizeof buffer);
    if (count == 0) {
      at_end_ = true;
      // Bytes the decoder still holds back get their last chance to become keys; they are queued
      // below like others.
      decoder_.finish(decoded);
    }
    for (std::size_t i = 0; i < count; ++i) {
      // No clock: a byte stream decodes the same however its bytes arrive.
      decoder_.feed(static_cast<std::uint8_t>(buffer[i]), 0, decoded);
    }
    events_.insert(events_.end(), decoded.begin(), decoded.end());
    decoded.clear();
  }
  return !events_.empty();
}

std::optional<key_event> scripted_device::next_event() {
  if (!fill()) {
    return std::nullopt;
  }
  const key_event event = events_.front();
  events_.pop_front();
  return event;
}

bool scripted_device::event_waiting() {
  return fill();
}

bool scripted_device::input_ended() const {
  return at_end_ && events_.empty();
}

bool scripted_device::take_break() {
  // With a letter queued before the Ctrl-Break this answers false until the letter has been taken.
  if (fill() && events_.front().type == key_event::kind::ctrl_break) {
    events_.pop_front();
    return true;
  }
  return false;
}

void scripted_device::discard_keys() {
  events_.clear();
}

void scripted_device::sleep_ms(std::uint16_t milliseconds) {
  // Sleeps of 500 and 250 leave 750 here, and no real time passes.
  elapsed_ms_ += milliseconds;
}

time_of_day scripted_device::time_now() {
  // A clock from the settings stands still: sleep_ms does not move it.
  if (settings_.clock) {
    return *settings_.clock;
  }
  return local_time_of_day();
}

void scripted_device::report_input_ended() {
  err_ << "input ended while the program was waiting for a key\n";
}

void scripted_device::finish(const screen_model& screen, int exit_code) {
  out_ << screen_dump(settings_.dump, screen, {elapsed_ms_, exit_code, settings_.program_name});
  out_.flush();
}

}  // namespace console::detail
