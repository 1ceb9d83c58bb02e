// square_numbers with 100000, in a scripted run, against plain code formatting the same lines
// into a scrolling 80x25 buffer of characters and attributes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "console/colour.hpp"
#include "scripted_program.hpp"
#include "timing.hpp"

namespace {

// The limit comes from memory the compiler cannot see through.
volatile std::int32_t bench_limit = 100000;

// A text screen as plain data: writing wraps after column 80 and scrolls below row 25. Its rows
// form a ring, so that scrolling moves no cells and only blanks the new bottom row.
class plain_screen {
 public:
  void put(char character) {
    line_[column_] = {character, attribute};
    if (++column_ == columns) {
      column_ = 0;
      line_feed();
    }
  }
  void end_line() {
    column_ = 0;
    line_feed();
  }
  void put_number(std::int32_t value, int width) {
    char digits[12];
    int length = 0;
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
      magnitude = 0u - magnitude;
    }
    do {
      digits[length++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
      digits[length++] = '-';
    }
    for (int pad = width - length; pad > 0; --pad) {
      put(' ');
    }
    while (length > 0) {
      put(digits[--length]);
    }
  }
  [[nodiscard]] std::string row_text(int row) const {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      text.push_back(cells_[index(row, column)].character);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

 private:
  static constexpr int columns = 80;
  static constexpr int rows = 25;
  static constexpr std::uint8_t attribute =
      console::attribute_of(console::colour::yellow, console::colour::blue);
  struct cell {
    char character = ' ';
    std::uint8_t attribute = plain_screen::attribute;
  };

  [[nodiscard]] std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(((top_ + row) % rows) * columns + column);
  }

  void line_feed() {
    if (row_ < rows - 1) {
      ++row_;
    } else {
      top_ = (top_ + 1) % rows;
      std::fill_n(cells_.data() + index(rows - 1, 0), columns, cell{});
    }
    line_ = cells_.data() + index(row_, 0);
  }

  std::array<cell, columns * rows> cells_{};
  int top_ = 0;
  int column_ = 0;
  int row_ = 0;
  cell* line_ = cells_.data();  // the cursor's row
};

// The program's list: the number in 5 columns, "² = " ('\xFD' is the code page's "²") and the
// square modulo 2^32, one line each.
std::string plain_squares(std::int32_t limit) {
  plain_screen screen;
  for (std::int32_t counter = 1; counter <= limit; ++counter) {
    screen.put_number(counter, 5);
    screen.put('\xFD');
    screen.put(' ');
    screen.put('=');
    screen.put(' ');
    const auto square = static_cast<std::uint32_t>(counter) * static_cast<std::uint32_t>(counter);
    screen.put_number(static_cast<std::int32_t>(square), 0);
    screen.end_line();
  }
  return screen.row_text(23);
}

}  // namespace

int main(int, char** argv) {
  const bench::keys_file keys("100000\r\r");

  const std::string program = bench::own_folder(argv[0]) + "/../bin/square_numbers";
  bench::scripted_outcome outcome;
  const double measured =
      bench::best_seconds(20, [&] { outcome = bench::run_scripted(program, keys, true); });
  const int exit_code = outcome.exit_code;
  const std::string& dump = outcome.dump;
  std::string last_row;
  const double limit = bench::best_seconds(20, [&] { last_row = plain_squares(bench_limit); });
  if (exit_code != 0 || dump.find("100000² = 1410065408\n") == std::string::npos ||
      last_row != "100000\xFD = 1410065408") {
    std::fprintf(stderr, "square_numbers ended with %d; the plain list ends with \"%s\"\n",
                 exit_code, last_row.c_str());
    return 1;
  }
  return bench::report("square_numbers 100000, scripted", measured, limit, 2.0) ? 0 : 1;
}
