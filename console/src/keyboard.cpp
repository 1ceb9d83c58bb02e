#include "console/keyboard.hpp"

#include "session.hpp"

namespace console {

using detail::current;

std::uint8_t read_key() {
  auto& s = current();
  if (s.dev.take_break()) {
    detail::act_on_break();
  }
  if (s.pending_scan_code) {
    const auto scan_code = *s.pending_scan_code;
    s.pending_scan_code.reset();
    return scan_code;
  }
  const auto event = detail::next_key_event();
  if (event.type == key_event::kind::extended) {
    s.pending_scan_code = event.code;
    return 0;
  }
  return event.code;
}

bool key_pressed() {
  auto& s = current();
  if (s.pending_scan_code) {
    return true;
  }
  s.dev.show(s.screen, true);
  if (s.dev.event_waiting()) {
    return true;
  }
  if (s.dev.input_ended()) {
    // A program polling for a key that can never come ends, as any wait for a key would.
    detail::end_for_lack_of_input();
  }
  return false;
}

}  // namespace console
