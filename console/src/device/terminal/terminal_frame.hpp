// Turns the screen model into the bytes that bring a terminal to it: only the cells that
// changed, scrolling through the terminal's own scroll, and the cursor placed absolutely after
// every glyph whose width is uncertain. Its frames hold up when the terminal reads them after
// a resize: every row that scrolls reaches the terminal's scrollback, none lost. Redraws
// overwrite every cell in place and never clear, so that a terminal that keeps what a clear
// removes (tmux) does not get the screen in its scrollback again. Pure: it appends to a string
// and reads no terminal. It sends only the escape sequences listed in terminal.hpp, and asks
// the terminal nothing.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <utility>

#include "console/screen_model.hpp"
#include "device/terminal/terminal_charset.hpp"
#include "device/terminal/terminal_colours.hpp"

namespace console::detail {

struct terminal_size {
  int columns = screen_model::columns;
  int rows = screen_model::rows;
};

class frame_writer {
 public:
  frame_writer(std::uint8_t start_attribute, colour_mode colours, bool erase_paints,
               terminal_charset charset = terminal_charset::utf8);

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
  // first (see push_back_pulled_rows).
  void resize(terminal_size size, std::string& out);
  // Brings the terminal to the model: scrolls as the model did, sends the changed cells, rings
  // the beeps and puts the cursor where the model has it.
  void draw(const screen_model& screen, std::string& out);
  // Gives the terminal back: default colours, scrolling and autowrap as usual, the cursor
  // where the last frame put it, and visible.
  void close(std::string& out);

  // Lines the model has scrolled since the last frame.
  [[nodiscard]] std::uint64_t scrolls_behind(const screen_model& screen) const {
    return screen.scroll_count() - scrolls_;
  }
  // Where the last frame put the cursor, 1-based.
  [[nodiscard]] int cursor_column() const { return cursor_column_; }
  [[nodiscard]] int cursor_row() const { return cursor_row_; }

 private:
  using row_cells = std::array<cell, screen_model::columns>;

  // The terminal's size, autowrap off, the scrolling region and the default colours; the
  // cursor's place unknown.
  void set_up(terminal_size size, std::string& out);
  // The terminal's default colours in force: the start attribute without blink.
  void use_default_colours(std::string& out);
  // Scrolling confined to the screen's rows; the terminal homes the cursor.
  void set_region(std::string& out);
  // The same, the cursor kept where it stands.
  void confine_scrolling(std::string& out);
  // Set up at this size, every cell to be drawn again over what the terminal shows.
  void draw_in_place(terminal_size size, std::string& out);
  // Erases what the terminal shows beyond the screen: the columns right of it, the rows below;
  // in the default colours, which set_up has put in force.
  void erase_beyond_screen(std::string& out);
  // Before a redraw at this many rows, in a terminal that grew.
  void push_back_pulled_rows(int rows, std::string& out);
  // Whether cells in the attribute show in the terminal's own colours.
  [[nodiscard]] bool in_native_colours(std::uint8_t attribute) const;
  [[nodiscard]] bool is_blank(const cell& value) const;
  // What the eye sees of a drawn cell: a blank shows only its background.
  [[nodiscard]] int look(const cell& value) const;
  [[nodiscard]] bool can_erase(std::uint8_t attribute) const;
  // Gives the rows that stay on the screen through the coming scroll their new content where
  // they stand before it, so that a scroll takes only whole rows into the scrollback, also
  // those it takes early: a terminal that shrank below its cursor (tmux) moved the screen's top
  // rows there, and frames drawn before the resize then scroll the rows below them off.
  void complete_rows_before_scrolling(const screen_model& screen, std::string& out);
  // Brings every row that scrolled off the model's top since the last frame into the
  // terminal's scrollback, in order.
  void follow_scroll(const screen_model& screen, std::string& out);
  // Scrolls the visible rows up by this many lines with line feeds on the last row.
  void scroll_terminal(const screen_model& screen, int lines, std::string& out);
  // Sends the row's changed cells: an erase for a blank end, else glyphs and runs of them.
  void draw_row(int row, const row_cells& wanted, std::string& out);
  // The first and last columns that differ from what is shown; every visible column where the
  // row has cells the terminal may show anything in.
  [[nodiscard]] std::pair<int, int> changed_span(int row, const row_cells& wanted) const;
  // Whether the row's rest from this column is one blank end that an erase draws.
  [[nodiscard]] bool may_erase_from(int column, const row_cells& wanted, int& blank_end) const;
  void erase_to_end(int column, int row, const row_cells& wanted, std::string& out);
  // Sends the changed cells that follow in the colours in force as they are; returns the last
  // column drawn.
  int draw_glyph_run(int column, int last, int row, const row_cells& wanted, std::string& out);
  // Whether the glyph just drawn at the span's end may cover the next, unknown, cell.
  [[nodiscard]] bool may_cover_next(int row, int column, int last) const;
  // The column where the row's end of like blanks begins: from there one erase draws it.
  [[nodiscard]] int blank_end_of(const row_cells& wanted) const;
  void draw_cell(int column, int row, const cell& value, std::string& out);
  void set_attribute(std::uint8_t attribute, bool blank, std::string& out);
  void move_to(int column, int row, const row_cells* wanted, std::string& out);
  void move_within_row(int column, std::string& out);
  // Whether the screen's rows are all the terminal has (80x25 or smaller): it then scrolls
  // without a region, and the cursor moves from row to row only relatively.
  [[nodiscard]] bool fills_terminal() const { return terminal_rows_ == visible_rows_; }
  [[nodiscard]] bool can_bridge(const row_cells& wanted, int row, int from, int to) const;
  // Whether the terminal's cell already looks like the wanted one.
  [[nodiscard]] bool shows(int row, std::size_t index, const cell& wanted) const;
  void place_cursor(int column, int row, std::string& out);

  std::uint8_t start_attribute_;
  bool no_colours_;
  bool erase_paints_;
  std::array<std::string, 256> sequences_;  // the SGR of every attribute
  std::array<std::string, 256> glyphs_;     // every byte's glyph as UTF-8
  std::array<bool, 256> certain_width_{};
  row_cells lost_row_{};  // stands in for a scrolled row the model no longer keeps

  int terminal_columns_ = screen_model::columns;
  int terminal_rows_ = screen_model::rows;
  int visible_columns_ = screen_model::columns;
  int visible_rows_ = screen_model::rows;
  bool region_set_ = false;
  // Rows the terminal itself moved from the screen's top into its scrollback when it shrank,
  // the latest there: copies of rows still on the screen, which it pulls back first when it
  // grows again, and which may then be drawn over.
  int rows_pushed_by_shrinking_ = 0;

  // What the terminal shows, as drawn (character 0 as a blank), except where a row's bit says
  // the terminal may show anything there.
  std::array<row_cells, screen_model::rows> shown_{};
  std::array<std::bitset<screen_model::columns>, screen_model::rows> unknown_{};
  std::bitset<screen_model::columns> visible_{};  // the columns the terminal has
  bool dirty_ = true;          // cells wait to be drawn whatever the model's version says
  std::uint64_t scrolls_ = 0;  // the model's scrolls the terminal has followed
  std::uint64_t version_ = 0;
  std::uint32_t beeps_ = 0;

  int attribute_ = -1;  // the SGR in force; -1 when unknown
  int column_ = 0;      // where the terminal's cursor stands; 0 when unknown
  int row_ = 0;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
};

}  // namespace console::detail
