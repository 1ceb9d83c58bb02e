#include "device/device_loop.hpp"

#include <vector>

namespace console::detail {

void device_loop::take(const std::vector<key_event>& decoded) {
  events_.insert(events_.end(), decoded.begin(), decoded.end());
}

void device_loop::feed(std::string_view bytes) {
  feed(bytes, clock_.now_ms());
}

void device_loop::feed(std::string_view bytes, std::uint64_t arrived_ms) {
  std::vector<key_event> decoded;
  for (const char byte : bytes) {
    decoder_.feed(static_cast<std::uint8_t>(byte), arrived_ms, decoded);
  }
  take(decoded);
}

void device_loop::end_input() {
  ended_ = true;
  std::vector<key_event> decoded;
  decoder_.finish(decoded);
  take(decoded);
}

void device_loop::expire_escape() {
  std::vector<key_event> decoded;
  decoder_.expire(clock_.now_ms(), decoded);
  take(decoded);
}

std::optional<key_event> device_loop::next_event() {
  for (;;) {
    input_.feed_without_waiting();
    if (auto event = take_first(events_)) {
      return event;
    }
    if (ended_) {
      return std::nullopt;
    }
    if (!decoder_.holding_escape()) {
      if (input_.wait_for_bytes(std::nullopt, true)) {
        input_.read_bytes();
      }
      continue;
    }
    // The rest of an escape sequence comes at once or not at all; what waits already is
    // looked at before the Esc is given up.
    const std::uint64_t now = clock_.now_ms();
    const std::uint64_t deadline = decoder_.escape_deadline();
    if (input_.wait_for_bytes(now < deadline ? deadline - now : 0, false)) {
      input_.read_bytes();
    } else {
      expire_escape();  // unless the wait ended early
    }
  }
}

bool device_loop::event_waiting() {
  input_.feed_without_waiting();
  if (!events_.empty()) {
    return true;
  }
  if (decoder_.holding_escape()) {
    expire_escape();
    return true;  // an Esc, or the key it begins
  }
  if (ended_) {
    return false;
  }
  // Looks without reading, so that on a terminal the key stays for whoever reads it next.
  const bool readable = input_.wait_for_bytes(key_poll_ms, true);
  input_.feed_without_waiting();
  return readable || !events_.empty();
}

bool device_loop::take_break() {
  input_.feed_without_waiting();
  return take_ctrl_break_first(events_);
}

void device_loop::discard_keys() {
  events_.clear();
  decoder_.reset();
}

}  // namespace console::detail
