// A device's queue of decoded keys, and the Ctrl-Break at its front.
#pragma once

#include <deque>
#include <optional>

#include "console/key_decoder.hpp"

namespace console::detail {

using key_queue = std::deque<key_event>;

// Takes the first key, if there is one.
inline std::optional<key_event> take_first(key_queue& events) {
  if (events.empty()) {
    return std::nullopt;
  }
  const key_event event = events.front();
  events.pop_front();
  return event;
}

// A Ctrl-Break counts once every key before it has been taken: when it stands first.
inline bool ctrl_break_first(const key_queue& events) {
  return !events.empty() && events.front().type == key_event::kind::ctrl_break;
}

// Takes the Ctrl-Break that stands first, if one does.
inline bool take_ctrl_break_first(key_queue& events) {
  if (!ctrl_break_first(events)) {
    return false;
  }
  events.pop_front();
  return true;
}

}  // namespace console::detail
