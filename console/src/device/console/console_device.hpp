// The interactive device of Windows: the screen drawn into the console's cells by differences,
// keys read as the console's key events. It opens the console itself (CONIN$, CONOUT$), since
// standard input and output may lead elsewhere, and leaves it as it found it at every end: its
// modes, attribute, cursor and code pages, the last screen visible.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "console/device.hpp"
#include "device/console/console_cells.hpp"
#include "device/key_queue.hpp"
#include "settings.hpp"

namespace console::detail {

// The console could not be opened or set up; what() says which step failed.
class console_unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class console_device final : public device {
 public:
  explicit console_device(const run_settings& settings);
  ~console_device() override;
  console_device(const console_device&) = delete;
  console_device& operator=(const console_device&) = delete;

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override;
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override;
  void finish(const screen_model& screen, int exit_code) override;
  void hand_over() override;
  void take_back(const screen_model& screen) override;

 private:
  // The console's state as this process found it.
  struct saved_state {
    unsigned long input_mode = 0;
    unsigned long output_mode = 0;
    std::uint16_t attributes = 0x07;
    unsigned long cursor_size = 25;
    bool cursor_visible = true;
    unsigned int output_code_page = 0;
    unsigned int input_code_page = 0;
  };

  void set_up();
  void restore();
  // Reads the console's events that wait, up to the first that gives a key, or waits for them
  // up to the timeout (milliseconds).
  void pump(unsigned long timeout_ms);
  // Which records read_record takes: those up to a key, only a Ctrl-C and what gives no key,
  // or any.
  enum class record_use { up_to_a_key, breaks_first, all };
  // Takes the console's next record, if one waits and it is of the use: true when it took one.
  bool read_record(record_use use);
  void draw();
  // The rows the model scrolled off since the last frame put above the screen in the buffer.
  void follow_scrolls();
  // The screen's place: the window's first row, with the screen's 25 rows within the buffer.
  void place_screen();
  void write_row(int buffer_row, const console_row& cells, int first_column, int last_column);
  [[nodiscard]] bool blink_visible() const;

  run_settings settings_;
  void* input_ = nullptr;   // CONIN$
  void* output_ = nullptr;  // CONOUT$
  saved_state saved_;
  short origin_row_ = 0;             // the console's row of the screen's first
  std::uint64_t scrolls_shown_ = 0;  // the model's scroll_count() at the last frame
  console_cells cells_;
  screen_model latest_;
  std::uint32_t beeps_rung_ = 0;
  bool has_blink_ = false;
  bool finished_ = false;
  key_queue events_;
  bool ended_ = false;
  bool handed_over_ = false;
};

}  // namespace console::detail
