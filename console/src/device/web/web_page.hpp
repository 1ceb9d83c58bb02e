// The page as the web device sees it: what it sends to the page and asks of it. In a browser
// the page's glue stands behind it (web_page_glue.hpp); tests bring a page of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace console::detail {

// A cell's place on the screen, 1-based.
struct screen_place {
  int column = 1;
  int row = 1;
  friend bool operator==(const screen_place&, const screen_place&) = default;
};

// What the page is sent of the screen: the cells and the rest of what the JSON dump tells;
// and for what the page tells a screen reader, how far the screen has scrolled and where the
// line being typed starts.
struct web_frame {
  // Character and attribute of each cell, row by row.
  std::span<const std::uint8_t> cells;
  int cursor_column = 1;
  int cursor_row = 1;
  std::uint8_t text_attribute = 0;
  std::uint32_t beeps = 0;
  std::uint64_t elapsed_ms = 0;
  // How often the screen has scrolled up since the program started.
  std::uint64_t scroll_count = 0;
  // Where the line being typed starts while a line input runs; none otherwise.
  std::optional<screen_place> line_start;
  // The rows that left the top since the last frame, oldest first, as `cells` has them: the
  // page's transcript holds every row the program wrote.
  std::span<const std::uint8_t> scrolled_cells;
};

class web_page {
 public:
  virtual ~web_page() = default;

  virtual void show(const web_frame& frame) = 0;
  // The program has ended with the code.
  virtual void finish(int exit_code) = 0;
  // Copies up to the buffer's size of the bytes typed and not yet taken; the count.
  virtual std::size_t take_input(std::span<char> buffer) = 0;
  // Waits until bytes have been typed or the timeout has passed (none: no limit); true when
  // bytes wait. `settled`: the program waits for a key and has taken every key typed, none held
  // back as the start of an escape sequence; the page tells its scripts (program_worker.js).
  virtual bool wait_for_input(std::optional<std::uint64_t> timeout_ms, bool settled) = 0;
  // Waits the milliseconds; the page's messages come in meanwhile.
  virtual void sleep(std::uint16_t milliseconds) = 0;
  // Lets the page's messages in and goes on at once.
  virtual void yield() = 0;
};

}  // namespace console::detail
