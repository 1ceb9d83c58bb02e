// The 80x25 screen as plain data: cells, cursor and text_attribute, with the writing rules.
// No I/O: devices show it, tests inspect it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colour.hpp"

namespace console {

struct cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = plain_attribute;
  friend bool operator==(const cell&, const cell&) = default;
};

class screen_model {
 public:
  // The page's screen has them too, from the web build (web/facts/site_facts.cpp).
  static constexpr int columns = 80;
  static constexpr int rows = 25;
  // How many of the rows that scrolled off the top stay readable (scrolled_row).
  static constexpr int kept_scrolled = 103;

  // Blank in the start attribute, cursor at 1,1, text_attribute the start colours, blink off.
  explicit screen_model(std::uint8_t start_attribute = plain_attribute);

  // Writes one byte at the cursor by the rules: CR, LF, BS, BEL, else its glyph and advance,
  // wrapping after column 80 and scrolling below row 25.
  void write(std::uint8_t byte);
  // Writes bytes one after the other as write() does; the fast path of text output.
  void write(std::string_view bytes);
  // All cells blank in text_attribute, cursor to 1,1.
  void clear();
  // Rows from the cursor row down move one down, row 25 is lost, the cursor row turns blank.
  void insert_line();
  // Ignored outside 1-80, 1-25.
  void move_cursor(int column, int row);
  void set_text_colour(std::uint8_t colour);
  void set_background(std::uint8_t colour);
  // Puts a cell without moving the cursor (the line input's erasing).
  void put(int column, int row, cell value);
  // Becomes equal to `other`, copying only the rows changed since it last followed it (or
  // since both were made alike): a device keeps its copy of the screen up to date cheaply.
  void follow(const screen_model& other);

  [[nodiscard]] int cursor_column() const { return column_; }
  [[nodiscard]] int cursor_row() const { return row_; }
  [[nodiscard]] std::uint8_t text_attribute() const { return text_attribute_; }
  void set_text_attribute(std::uint8_t attribute) { text_attribute_ = attribute; }
  [[nodiscard]] const cell& at(int column, int row) const;
  // The cells of one row (1-25), columns 1 to 80.
  [[nodiscard]] const std::array<cell, columns>& row_cells(int row) const;
  // How often the screen has scrolled up since it was made; devices follow it.
  [[nodiscard]] std::uint64_t scroll_count() const { return scroll_count_; }
  // The row that left the top at scroll `number` (1 to scroll_count()), as it was then, while
  // it is among the last kept_scrolled rows to leave; else null. A device that follows the
  // model at least every kept_scrolled scrolls can show every row that went by.
  [[nodiscard]] const std::array<cell, columns>* scrolled_row(std::uint64_t number) const;
  // Every change bumps this; devices skip drawing when it is unchanged.
  [[nodiscard]] std::uint64_t version() const { return version_; }
  [[nodiscard]] std::uint32_t beeps() const { return beeps_; }

 private:
  [[nodiscard]] int line_index(int row) const;
  // A row to change: its version moves on, so that follow() copies it.
  std::array<cell, columns>& line(int row);
  void blank_line(int row);
  void line_feed();
  void put_glyph(std::uint8_t byte);

  // Rows live in a ring so that a scroll moves no cells: screen row r is lines_[(top_+r-1)%ring],
  // and the slots above top_ still hold the rows that scrolled off last.
  static constexpr int ring = rows + kept_scrolled;
  static_assert((ring & (ring - 1)) == 0, "the ring is indexed by a mask");
  std::array<std::array<cell, columns>, ring> lines_{};
  std::array<cell, columns> blank_row_{};
  int top_ = 0;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t text_attribute_;
  std::uint64_t scroll_count_ = 0;
  std::uint64_t version_ = 0;
  std::uint32_t beeps_ = 0;
  // The model's version when each line (by its place in the ring) last changed.
  std::array<std::uint32_t, ring> line_versions_{};
};

}  // namespace console
