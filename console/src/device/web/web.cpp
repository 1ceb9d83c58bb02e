#include "device/web/web.hpp"

#include <vector>

#include "posix/clock.hpp"
#include "device/web/web_imports.hpp"

namespace console::detail {

namespace {

// Write statements are drawn together, one frame in this many milliseconds; and a line just
// ended is shown at once, up to this many in a frame, so that the last lines before a long
// silent computation are on the screen while it runs.
constexpr double frame_ms = 16;
constexpr int line_ends_per_frame = 8;
// A key_pressed loop looks for keys this often, and sleeps in between.
constexpr int key_poll_ms = 10;

}  // namespace

web_device::web_device(run_settings settings) : settings_(settings) {}

std::uint8_t web_device::start_attribute() const {
  return settings_.start_attribute;
}

void web_device::send(const screen_model& screen) {
  std::size_t i = 0;
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (const auto& c : screen.row_cells(row)) {
      cells_[i++] = c.character;
      cells_[i++] = c.attribute;
    }
  }
  web_show(cells_.data(), screen.cursor_column(), screen.cursor_row(), screen.text_attribute(),
           screen.beeps(), static_cast<double>(elapsed_ms_));
  shown_version_ = screen.version();
  shown_column_ = screen.cursor_column();
  shown_row_ = screen.cursor_row();
}

void web_device::show(const screen_model& screen, bool now) {
  const bool changed = screen.version() != shown_version_ ||
                       screen.cursor_column() != shown_column_ || screen.cursor_row() != shown_row_;
  if (!changed) {
    return;
  }
  const double at = web_now_ms();
  if (now || at - last_frame_ms_ >= frame_ms || line_end_shown(screen, at)) {
    send(screen);
    last_frame_ms_ = at;
  }
  if (!now && at - last_yield_ms_ >= frame_ms) {
    // A busy program lets the page's messages in once a frame, so that a Ctrl-Break typed
    // meanwhile reaches its next output.
    last_yield_ms_ = at;
    web_yield();
  }
}

bool web_device::line_end_shown(const screen_model& screen, double at) {
  if (screen.cursor_column() != 1) {
    return false;
  }
  if (at - burst_start_ms_ >= frame_ms) {
    burst_start_ms_ = at;
    burst_sends_ = 0;
  }
  return burst_sends_++ < line_ends_per_frame;
}

void web_device::take_typed() {
  char buffer[256];
  for (;;) {
    const int count = web_take_input(buffer, static_cast<int>(sizeof buffer));
    if (count <= 0) {
      return;
    }
    const auto now = static_cast<std::uint64_t>(web_now_ms());
    std::vector<key_event> decoded;
    for (int i = 0; i < count; ++i) {
      decoder_.feed(static_cast<std::uint8_t>(buffer[i]), now, decoded);
    }
    events_.insert(events_.end(), decoded.begin(), decoded.end());
  }
}

void web_device::expire_escape() {
  std::vector<key_event> decoded;
  decoder_.expire(static_cast<std::uint64_t>(web_now_ms()), decoded);
  events_.insert(events_.end(), decoded.begin(), decoded.end());
}

std::optional<key_event> web_device::next_event() {
  for (;;) {
    take_typed();
    if (auto event = take_first(events_)) {
      return event;
    }
    if (decoder_.holding_escape()) {
      const auto now = static_cast<std::uint64_t>(web_now_ms());
      const std::uint64_t deadline = decoder_.escape_deadline();
      if (now >= deadline || web_wait_for_input(static_cast<int>(deadline - now), 0) == 0) {
        expire_escape();
      }
    } else {
      web_wait_for_input(-1, 1);
    }
  }
}

bool web_device::event_waiting() {
  take_typed();
  if (events_.empty() && decoder_.holding_escape()) {
    expire_escape();
  }
  if (events_.empty()) {
    // Sleeps a little, so that a program polling for a key does not spin.
    web_wait_for_input(key_poll_ms, 1);
    take_typed();
  }
  return !events_.empty() || decoder_.holding_escape();
}

bool web_device::take_break() {
  take_typed();
  return take_ctrl_break_first(events_);
}

void web_device::discard_keys() {
  take_typed();
  events_.clear();
  decoder_ = key_decoder{};
}

void web_device::sleep_ms(std::uint16_t milliseconds) {
  elapsed_ms_ += milliseconds;
  web_sleep(milliseconds);
}

time_of_day web_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void web_device::finish(const screen_model& screen, int exit_code) {
  send(screen);
  web_finish(exit_code);
}

}  // namespace console::detail
