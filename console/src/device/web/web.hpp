// The device of a page in a browser: the program runs in a Worker, compiled to WebAssembly.
// The screen goes to the page as its cells (cheap enough to send at every line end), keys come
// from the page as the bytes of the scripted keystroke table. Waiting (for a key, a delay) suspends
// the program through the page's glue, so that the Worker's event loop runs and no core is kept
// busy.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/device.hpp"
#include "device/key_queue.hpp"
#include "settings.hpp"

namespace console::detail {

class web_device final : public device {
 public:
  explicit web_device(run_settings settings);

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override { return false; }
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override {}
  void finish(const screen_model& screen, int exit_code) override;

 private:
  // Decodes what the page has typed since the last look.
  void take_typed();
  // Turns a held-back ESC into its keys once its wait is over.
  void expire_escape();
  void send(const screen_model& screen);
  // Whether a write statement that ended a line is shown now (a few in each frame).
  bool line_end_shown(const screen_model& screen, double at);

  run_settings settings_;
  key_decoder decoder_;
  key_queue events_;
  std::uint64_t elapsed_ms_ = 0;
  double last_frame_ms_ = -1e9;
  double last_yield_ms_ = -1e9;
  double burst_start_ms_ = -1e9;
  int burst_sends_ = 0;
  std::uint64_t shown_version_ = ~std::uint64_t{0};
  int shown_column_ = 0;
  int shown_row_ = 0;
  // Character and attribute of each cell, row by row, as the page reads them.
  std::array<std::uint8_t, 2 * screen_model::columns * screen_model::rows> cells_{};
};

}  // namespace console::detail
