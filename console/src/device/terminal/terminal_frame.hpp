// Turns the screen model into the bytes that bring a terminal to it: only the cells that
// changed, scrolling through the terminal's own scroll, and the cursor placed absolutely after
// every glyph whose width is uncertain. Its frames hold up when the terminal reads them after
// a resize: every row that scrolls reaches the terminal's scrollback, none lost. Redraws
// overwrite every cell in place and never clear, so that a terminal that keeps what a clear
// removes (tmux) does not get the screen in its scrollback again. Pure: it appends to a string
// and reads no terminal. It sends only the escape sequences listed in terminal.hpp, and asks
// the terminal nothing.
//
// Its parts: the cursor (terminal_cursor), the window and its scrolling region
// (terminal_window), what the terminal shows (terminal_shown_cells), the rows
// (terminal_row_painter) and the scrolling (terminal_scroll).
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_model.hpp"
#include "device/terminal/terminal_cell_look.hpp"
#include "device/terminal/terminal_charset.hpp"
#include "device/terminal/terminal_colours.hpp"
#include "device/terminal/terminal_cursor.hpp"
#include "device/terminal/terminal_row_painter.hpp"
#include "device/terminal/terminal_scroll.hpp"
#include "device/terminal/terminal_shown_cells.hpp"
#include "device/terminal/terminal_window.hpp"

namespace console::detail {

class frame_writer {
 public:
  frame_writer(std::uint8_t start_attribute, colour_mode colours, bool erase_paints,
               terminal_charset charset = terminal_charset::utf8);
  // Its parts refer to each other.
  frame_writer(const frame_writer&) = delete;
  frame_writer& operator=(const frame_writer&) = delete;

  // Takes the terminal over at this size: autowrap off, scrolling confined to the screen's
  // rows, cleared in the default colours (what the terminal showed before may go to its
  // scrollback, as with a clear-screen command); the next frame draws every cell. A terminal
  // smaller than 80x25 shows what fits. With the ASCII charset, every glyph is sent as its
  // ASCII replacement (terminal_charset.hpp).
  void open(terminal_size size, std::string& out);
  // After the terminal showed something else (a stop, another program): set up again at this
  // size, and the next frame draws every cell in place. Nothing is cleared, so the terminal's
  // scrollback stays as it was; what lies beyond the screen's rows and columns is erased.
  void reopen(terminal_size size, std::string& out);
  // After the terminal changed its size under the frames: as reopen, and where the terminal
  // grew, the rows it may have pulled back from its scrollback onto the screen go back there
  // first.
  void resize(terminal_size size, std::string& out);
  // Brings the terminal to the model: scrolls as the model did, sends the changed cells, rings
  // the beeps and puts the cursor where the model has it.
  void draw(const screen_model& screen, std::string& out);
  // Gives the terminal back: default colours, scrolling and autowrap as usual, the cursor
  // where the last frame put it, and visible.
  void close(std::string& out);

  // Lines the model has scrolled since the last frame.
  [[nodiscard]] std::uint64_t scrolls_behind(const screen_model& screen) const {
    return scroll_.behind(screen);
  }
  // Where the last frame put the cursor, 1-based.
  [[nodiscard]] int cursor_column() const { return cursor_column_; }
  [[nodiscard]] int cursor_row() const { return cursor_row_; }

 private:
  // The terminal's size, autowrap off, the whole screen scrolling and the default colours.
  void set_up(terminal_size size, std::string& out);
  // Set up at this size, every cell to be drawn again over what the terminal shows.
  void draw_in_place(terminal_size size, std::string& out);
  [[nodiscard]] bool shows_already(const screen_model& screen) const;
  // The scrolls, the rows, the beeps and the cursor.
  void draw_changes(const screen_model& screen, std::string& out);
  void place_cursor(int column, int row, std::string& out);

  cell_looks looks_;
  cursor_tracker cursor_;
  terminal_window window_;
  shown_cells shown_;
  row_painter painter_;
  scroll_follower scroll_;

  bool dirty_ = true;  // cells wait to be drawn whatever the model's version says
  std::uint64_t version_ = 0;
  std::uint32_t beeps_ = 0;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
};

}  // namespace console::detail
