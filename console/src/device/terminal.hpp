// The interactive device: a POSIX terminal in raw mode, drawn from the screen model.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "console/device.hpp"
#include "settings.hpp"

namespace console::detail {

// How the 16 colours reach the terminal.
enum class colour_mode { ansi16, truecolor };

// Truecolor where COLORTERM says so, else the 16 ANSI colours.
colour_mode colour_mode_for(const char* colorterm);

// The SGR sequence that draws an attribute; cells in the start attribute use the terminal's
// own default colours, so a program that never sets a colour looks native.
std::string attribute_sequence(std::uint8_t attribute, std::uint8_t start_attribute,
                               colour_mode mode);

class terminal_device final : public device {
 public:
  terminal_device(int input_fd, int output_fd, run_settings settings);
  ~terminal_device() override;
  terminal_device(const terminal_device&) = delete;
  terminal_device& operator=(const terminal_device&) = delete;

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override { return input_ended_ && events_.empty(); }
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override {}
  void finish(const screen_model& screen, int exit_code) override;

 private:
  void enter_raw_mode();
  void restore_terminal();
  void draw(const screen_model& screen);
  void follow_scroll(const screen_model& screen);
  void draw_cell(int column, int row, const cell& value);
  void flush_output();
  // Reads what the terminal has sent, waiting up to timeout_ms (-1: until something comes).
  void read_input(int timeout_ms);
  // Acts on signals recorded since the last look: a stop, a resize, a request to end.
  void handle_signals(const screen_model* screen);

  int input_fd_;
  int output_fd_;
  run_settings settings_;
  colour_mode colours_;
  key_decoder decoder_;
  std::deque<key_event> events_;
  bool input_ended_ = false;

  std::array<std::array<cell, screen_model::columns>, screen_model::rows> shown_{};
  bool shown_valid_ = false;
  std::uint64_t shown_scrolls_ = 0;
  std::uint64_t shown_version_ = ~std::uint64_t{0};
  std::uint32_t shown_beeps_ = 0;
  std::uint64_t last_frame_ms_ = 0;
  const screen_model* last_screen_ = nullptr;

  std::string output_;
  int current_attribute_ = -1;  // the SGR in force; -1: unknown
  int cursor_column_ = 0;       // where the terminal's cursor stands; 0: unknown
  int cursor_row_ = 0;
};

}  // namespace console::detail
