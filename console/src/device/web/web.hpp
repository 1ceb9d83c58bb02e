// The device of a page in a browser: the program runs in a Worker, compiled to WebAssembly.
// The screen goes to the page as its cells (cheap enough to send at every line end), keys come
// from the page as the bytes of the scripted keystroke table. Waiting (for a key, a delay) suspends
// the program through the page's glue, so that the Worker's event loop runs and no core is kept
// busy. The page and the clock are given, so that tests bring their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/device.hpp"
#include "device/device_loop.hpp"
#include "device/frame_pacer.hpp"
#include "device/millisecond_clock.hpp"
#include "device/web/web_page.hpp"
#include "settings.hpp"

namespace console::detail {

class web_device final : public device, private byte_input {
 public:
  // Write statements are drawn together, one frame a pacer's interval; and a line just ended is
  // shown at once, up to this many in an interval, so that the last lines before a long silent
  // computation are on the screen while it runs (no thread draws them later).
  static constexpr int line_ends_per_frame = 8;
  // A frame is sent at once when so many rows have left the top since the last, before the
  // screen forgets the first of them.
  static constexpr std::uint64_t scroll_limit = screen_model::kept_scrolled - 3;

  web_device(run_settings settings, web_page& page, millisecond_clock& clock);

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  void line_input(std::optional<line_start> start) override { line_start_ = start; }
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
  // For the device loop: what the page has typed since the last look, and the page's wait.
  void feed_without_waiting() override;
  bool wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) override;
  void read_bytes() override { feed_without_waiting(); }

  void send(const screen_model& screen);
  // Where the running line input starts on the screen as it is now; none without one.
  [[nodiscard]] std::optional<screen_place> line_start_on(const screen_model& screen) const;

  run_settings settings_;
  web_page& page_;
  millisecond_clock& clock_;
  device_loop loop_{static_cast<byte_input&>(*this), clock_};
  std::uint64_t elapsed_ms_ = 0;
  frame_pacer frames_{clock_, line_ends_per_frame};
  // A busy program lets the page in once an interval too, paced as frames without early ones.
  frame_pacer page_let_in_{clock_, 0};
  // What the page shows: none before the first frame.
  std::optional<std::uint64_t> shown_version_;
  int shown_column_ = 0;
  int shown_row_ = 0;
  // The running line input's start, and the one the page was last sent.
  std::optional<line_start> line_start_;
  std::optional<line_start> shown_line_start_;
  // How often the screen had scrolled at the last frame.
  std::uint64_t shown_scroll_count_ = 0;
  // The rows that left the top since the last frame, as the frame sends them.
  std::vector<std::uint8_t> scrolled_cells_;
  // Character and attribute of each cell, row by row, as the page reads them.
  std::array<std::uint8_t, 2 * screen_model::columns * screen_model::rows> cells_{};
};

}  // namespace console::detail
