// The platform layer: what shows the screen, delivers keys, sleeps and tells the time. Three
// implementations, the terminal, the scripted run and the web page; tests may bring their own.
#pragma once

#include <cstdint>
#include <optional>

#include "console/key_decoder.hpp"
#include "console/screen_model.hpp"
#include "console/time_of_day.hpp"

namespace console {

// Where a line input began: its column, and its row counted from the screen's first row ever
// (the screen's scroll_count() plus the row), which stays right while the screen scrolls.
struct line_start {
  int column = 1;
  std::uint64_t absolute_row = 1;
  friend bool operator==(const line_start&, const line_start&) = default;
};

class device {
 public:
  virtual ~device() = default;

  // The attribute of the screen's cells, and so of the cell under the cursor, at start.
  [[nodiscard]] virtual std::uint8_t start_attribute() const = 0;
  // Shows the model: at once when `now` is set (before waiting, sleeping or ending), else
  // whenever the device sees fit.
  virtual void show(const screen_model& screen, bool now) = 0;
  // A line input has begun at `start`, or has ended (none); a device that tells its page where
  // the typed line starts sends it with the next screen.
  virtual void line_input(std::optional<line_start> /*start*/) {}
  // Waits for the next key or Ctrl-Break; nothing once the input has ended.
  virtual std::optional<key_event> next_event() = 0;
  // True when next_event would answer at once; never takes the event.
  virtual bool event_waiting() = 0;
  // True once the input has ended for good.
  [[nodiscard]] virtual bool input_ended() const = 0;
  // Takes a Ctrl-Break when one has been pressed and every key before it has been taken.
  virtual bool take_break() = 0;
  // Throws away keys typed but not yet taken.
  virtual void discard_keys() = 0;
  virtual void sleep_ms(std::uint16_t milliseconds) = 0;
  virtual time_of_day time_now() = 0;
  // The program needed a key and the input had ended.
  virtual void report_input_ended() = 0;
  // The program has ended with the code: show the last screen and give the platform back.
  virtual void finish(const screen_model& screen, int exit_code) = 0;
  // After finish: true when the last screen (or the scrolled rows) could not be written where it
  // goes (a full disk, a closed pipe), which the device has said on standard error.
  [[nodiscard]] virtual bool dump_failed() const { return false; }
  // Another program runs in this one's place until take_back: the screen, the keys and the
  // signals meant for it are its own, and the platform is as this program found it.
  virtual void hand_over() {}
  // The other program has ended: the device takes the platform again and shows the model anew.
  virtual void take_back(const screen_model& /*screen*/) {}
};

}  // namespace console
