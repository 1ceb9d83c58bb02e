// A small terminal of the tests' own: what the frame writer's bytes do to the cells, the
// cursor and the scrollback of a common terminal with autowrap off, so that a test can compare
// what a terminal would show with the model that was drawn. It knows only the sequences the
// frame writer may send, and notes anything else as an error.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace suite_test {

constexpr int default_colour = -1;  // the terminal's own foreground or background
constexpr char32_t covered = 0;     // the right half of a glyph drawn two wide

// A cell as the terminal shows it. Colours are 0-15 for the ANSI ones, 0x1000000 | RGB for
// 24-bit ones, or default_colour.
struct replayed_cell {
  char32_t glyph = U' ';
  int foreground = default_colour;
  int background = default_colour;
  bool blink = false;
  friend bool operator==(const replayed_cell&, const replayed_cell&) = default;
};

using replayed_row = std::vector<replayed_cell>;

// A cell something was written to or painted: not a blank in the terminal's default colours.
bool written(const replayed_cell& value);

class replay_terminal {
 public:
  // erase_paints: erasing and scrolling fill with the background in force. ambiguous_wide: the
  // glyphs of uncertain width are drawn two columns wide.
  replay_terminal(int columns, int rows, bool erase_paints, bool ambiguous_wide);

  void feed(std::string_view bytes);
  // What a terminal does when its window changes size. Every kind frees the scrolling region
  // and cuts or widens the rows. One that pulls back grows by taking rows back from its
  // scrollback onto its top, and shrinks by dropping the rows below the cursor, then moving its
  // top rows into the scrollback; it also puts a cursor past a row's trailing blanks back to
  // them, as its rewrapping does. The other keeps its top row and adds or drops rows at the
  // bottom.
  void resize(int columns, int rows, bool pulls_back);

  // 1-based.
  [[nodiscard]] const replayed_cell& at(int column, int row) const;
  [[nodiscard]] int column() const { return column_; }
  [[nodiscard]] int row() const { return row_; }
  [[nodiscard]] int region_top() const { return region_top_; }
  [[nodiscard]] int region_bottom() const { return region_bottom_; }
  [[nodiscard]] const replayed_cell& pen() const { return pen_; }  // the colours in force
  [[nodiscard]] bool cursor_visible() const { return cursor_visible_; }
  [[nodiscard]] bool autowrap() const { return autowrap_; }
  [[nodiscard]] int bells() const { return bells_; }
  // The scrollback, oldest first; each row as wide as the terminal was when it went there.
  [[nodiscard]] const std::vector<replayed_row>& history() const { return history_; }
  // Empty while every byte fed was one the frame writer may send.
  [[nodiscard]] std::string errors() const { return errors_.str(); }

 private:
  std::ostream& fail();
  replayed_cell& cell(int column, int row);
  [[nodiscard]] replayed_cell blank() const;
  void escape(std::string_view bytes, std::size_t& at);
  void line_feed();
  void put(int column, const replayed_cell& value);
  void glyph(char32_t code_point);
  void shrink(int rows, bool pulls_back);
  void grow(int columns, int rows, bool pulls_back);
  std::size_t control_sequence(std::string_view bytes, std::size_t at);
  void private_mode(char final_byte, const std::vector<int>& parameters);
  void select_graphic_rendition(const std::vector<int>& parameters);
  void move(char final_byte, const std::vector<int>& parameters);
  void erase(char final_byte, const std::vector<int>& parameters);
  void clear_screen();
  void set_region(const std::vector<int>& parameters);

  int columns_;
  int rows_;
  bool erase_paints_;
  bool ambiguous_wide_;
  std::vector<replayed_row> cells_;
  std::vector<replayed_row> history_;
  int column_ = 1;
  int row_ = 1;
  int region_top_ = 1;
  int region_bottom_;
  replayed_cell pen_;
  bool cursor_visible_ = true;
  bool autowrap_ = true;
  int bells_ = 0;
  std::tuple<int, int, replayed_cell> saved_{1, 1, replayed_cell{}};
  std::ostringstream errors_;
};

}  // namespace suite_test
