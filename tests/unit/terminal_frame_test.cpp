// The frame writer's bytes replayed into a small terminal of the test's own, after random
// changes of the model: the replayed screen must show the model in every visible cell, at
// several sizes, with and without erasing in colour, in a terminal that draws the glyphs of
// uncertain width two columns wide (where no other glyph may move) and in one that is not
// UTF-8, and every row that scrolled off the model's top must be in the terminal's scrollback,
// in order, once: also after redraws and resizes, in a terminal that keeps what a clear-screen
// clears and pulls rows back from its scrollback when it grows, as tmux does. The writer may
// send only the sequences it lists; the replay fails on anything else.
#include "device/terminal/terminal_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "console/screen_model.hpp"
#include "device/terminal/terminal_charset.hpp"
#include "device/terminal/terminal_glyph_width.hpp"
#include "replay_terminal.hpp"

namespace console::detail {
namespace {

using suite_test::covered;
using suite_test::default_colour;
using suite_test::replay_terminal;
using suite_test::replayed_cell;
using suite_test::written;

constexpr std::uint8_t start_attribute = plain_attribute;

// How an attribute looks with the 16 ANSI colours, its glyph in the terminal's set.
replayed_cell expected_look(const cell& value, terminal_charset charset = terminal_charset::utf8) {
  static constexpr int ansi[] = {0, 4, 2, 6, 1, 5, 3, 7};
  const char32_t glyph = charset == terminal_charset::utf8
                             ? cp437_to_unicode(value.character)
                             : static_cast<char32_t>(ascii_replacement(value.character));
  replayed_cell wanted{glyph, default_colour, default_colour, blinks(value.attribute)};
  if (without_blink(value.attribute) != without_blink(start_attribute)) {
    wanted.foreground =
        ansi[foreground_of(value.attribute) & 7] + (foreground_of(value.attribute) & 8);
    wanted.background = ansi[background_of(value.attribute)];
  }
  return wanted;
}

struct terminal_setup {
  const char* name;
  int columns;
  int rows;
  bool erase_paints;
  bool ambiguous_wide;
  terminal_charset charset = terminal_charset::utf8;
  friend void PrintTo(const terminal_setup& setup, std::ostream* out) { *out << setup.name; }
};

// Whether a replayed cell shows the model's cell.
bool shows_cell(const replayed_cell& got, const cell& model, const terminal_setup& setup) {
  if (setup.ambiguous_wide && !has_certain_width(model.character)) {
    return true;  // may be covered by its neighbour: what counts is that nothing moved
  }
  const replayed_cell wanted = expected_look(model, setup.charset);
  const bool blank = wanted.glyph == U' ';
  if (setup.ambiguous_wide && blank && got.glyph == covered) {
    return true;  // a blank the wide glyph before it spills into
  }
  return got.glyph == wanted.glyph && got.background == wanted.background &&
         (blank || (got.foreground == wanted.foreground && got.blink == wanted.blink));
}

std::string describe(const replayed_cell& value) {
  std::ostringstream out;
  out << "U+" << std::hex << static_cast<int>(value.glyph) << std::dec << " fg " << value.foreground
      << " bg " << value.background;
  return out.str();
}

// Empty when the replayed terminal shows the model; else the first difference.
std::string replay_difference(const replay_terminal& terminal, const screen_model& screen,
                              const terminal_setup& setup) {
  std::ostringstream out;
  const int columns = std::min(setup.columns, 80);
  const int rows = std::min(setup.rows, 25);
  for (int row = 1; row <= setup.rows; ++row) {
    for (int column = 1; column <= setup.columns; ++column) {
      const replayed_cell& got = terminal.at(column, row);
      if (row > rows || column > columns) {
        if (written(got)) {
          out << "painted beyond the screen at " << column << "," << row;
          return out.str();
        }
        continue;
      }
      const cell& model = screen.at(column, row);
      if (!shows_cell(got, model, setup)) {
        out << "cell " << column << "," << row << ": wanted "
            << describe(expected_look(model, setup.charset)) << ", shown " << describe(got);
        return out.str();
      }
    }
  }
  const int cursor_column = std::min(screen.cursor_column(), columns);
  const int cursor_row = std::min(screen.cursor_row(), rows);
  if (terminal.column() != cursor_column || terminal.row() != cursor_row) {
    out << "cursor at " << terminal.column() << "," << terminal.row() << ", wanted "
        << cursor_column << "," << cursor_row;
  }
  return out.str();
}

using scrolled_rows = std::vector<std::array<cell, screen_model::columns>>;

// Notes the rows that scrolled off the model since the last note.
void note_scrolled(const screen_model& screen, std::uint64_t& noted, scrolled_rows& rows) {
  for (; noted < screen.scroll_count(); ++noted) {
    rows.push_back(*screen.scrolled_row(noted + 1));
  }
}

// Empty when the scrollback holds the scrolled rows in order; else the first difference.
std::string history_difference(const replay_terminal& terminal, const scrolled_rows& wanted,
                               const terminal_setup& setup) {
  std::ostringstream out;
  if (terminal.history().size() != wanted.size()) {
    out << terminal.history().size() << " rows in the scrollback, wanted " << wanted.size() << "; ";
  }
  for (std::size_t row = 0; row < std::min(terminal.history().size(), wanted.size()); ++row) {
    // A row keeps the width the terminal had when it went to the scrollback.
    const int columns =
        std::min({setup.columns, 80, static_cast<int>(terminal.history()[row].size())});
    for (int column = 1; column <= columns; ++column) {
      const auto index = static_cast<std::size_t>(column - 1);
      if (!shows_cell(terminal.history()[row][index], wanted[row][index], setup)) {
        out << "scrolled row " << row + 1 << ", column " << column << ": wanted "
            << describe(expected_look(wanted[row][index], setup.charset)) << ", shown "
            << describe(terminal.history()[row][index]);
        return out.str();
      }
    }
  }
  return out.str();
}

// Random text: letters, glyphs of certain and uncertain width, blanks and controls.
std::string random_text(std::mt19937& random) {
  static constexpr std::uint8_t pieces[] = {'a',  'Z',  '7',  ' ',  ' ',  0x84, 0xB1, 0xCD, 0xFD,
                                            0xF3, 0xDB, 0x1B, '\r', '\n', 8,    7,    0xFF, 0};
  std::string text;
  const auto length = std::uniform_int_distribution<int>(1, 90)(random);
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(pieces[random() % sizeof pieces]);
  }
  return text;
}

void change_randomly(screen_model& screen, std::mt19937& random) {
  switch (random() % 8) {
    case 0:
      screen.set_text_colour(static_cast<std::uint8_t>(random() % 32));
      break;
    case 1:
      screen.set_background(static_cast<std::uint8_t>(random() % 8));
      break;
    case 2:
      screen.move_cursor(static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1);
      break;
    case 3:
      if (random() % 4 == 0) {
        screen.clear();
      } else {
        screen.insert_line();
      }
      break;
    case 4: {  // a burst of lines, scrolling
      const auto lines = random() % 40;
      for (std::uint32_t line = 0; line < lines; ++line) {
        for (const char c : std::string("line ") + std::to_string(line) + "\xFD\r\n") {
          screen.write(static_cast<std::uint8_t>(c));
        }
      }
      break;
    }
    default:
      for (const char c : random_text(random)) {
        screen.write(static_cast<std::uint8_t>(c));
      }
  }
}

class frame_replay : public testing::TestWithParam<terminal_setup> {};

TEST_P(frame_replay, every_frame_shows_the_model) {
  const auto& setup = GetParam();
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    screen_model screen(start_attribute);
    frame_writer writer(start_attribute, colour_mode::ansi16, setup.erase_paints, setup.charset);
    replay_terminal terminal(setup.columns, setup.rows, setup.erase_paints, setup.ambiguous_wide);
    std::string out;
    std::uint64_t noted = 0;
    scrolled_rows scrolled;
    writer.open({setup.columns, setup.rows}, out);
    for (int step = 0; step < 400; ++step) {
      change_randomly(screen, random);
      note_scrolled(screen, noted, scrolled);
      // Several changes in one frame, up to as many scrolls as the device lets pass.
      if (random() % 3 == 0 && writer.scrolls_behind(screen) < 60) {
        continue;
      }
      if (random() % 50 == 0) {
        writer.reopen({setup.columns, setup.rows}, out);  // what a resume does
      } else if (random() % 50 == 0) {
        writer.resize({setup.columns, setup.rows}, out);  // what a SIGWINCH does
      }
      writer.draw(screen, out);
      if (setup.charset != terminal_charset::utf8) {
        ASSERT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return c >= 0; }))
            << "a byte from 0x80 up";
      }
      terminal.feed(out);
      out.clear();
      ASSERT_EQ(terminal.errors(), "") << "seed " << seed << ", step " << step;
      ASSERT_EQ(replay_difference(terminal, screen, setup), "")
          << "seed " << seed << ", step " << step;
      ASSERT_TRUE(terminal.cursor_visible());
      ASSERT_EQ(terminal.bells(), static_cast<int>(screen.beeps()));
    }
    EXPECT_EQ(history_difference(terminal, scrolled, setup), "") << "seed " << seed;
    writer.draw(screen, out);
    writer.close(out);
    terminal.feed(out);
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_EQ(terminal.region_top(), 1);
    EXPECT_EQ(terminal.region_bottom(), setup.rows);
    EXPECT_EQ(terminal.pen().foreground, default_colour);
    EXPECT_EQ(terminal.pen().background, default_colour);
    EXPECT_EQ(terminal.column(), std::min(screen.cursor_column(), setup.columns));
    EXPECT_EQ(terminal.row(), std::min(screen.cursor_row(), setup.rows));
  }
}

INSTANTIATE_TEST_SUITE_P(
    terminals, frame_replay,
    testing::Values(terminal_setup{"exactly_80x25", 80, 25, true, false},
                    terminal_setup{"larger", 100, 30, true, false},
                    terminal_setup{"smaller", 60, 20, true, false},
                    terminal_setup{"erasing_in_default_colours", 100, 30, false, false},
                    terminal_setup{"ambiguous_glyphs_two_wide", 80, 25, true, true},
                    terminal_setup{"ascii", 80, 25, true, false, terminal_charset::ascii},
                    terminal_setup{"ascii_larger", 100, 30, true, false, terminal_charset::ascii},
                    terminal_setup{"one_row", 40, 1, true, false}),
    [](const testing::TestParamInfo<terminal_setup>& setup) { return setup.param.name; });

// The model's scrolling reaches the terminal as its own scrolling: one line feed and the new
// row, not a redraw of the rows that only moved.
TEST(frame_writer, a_scrolled_line_costs_a_line_feed_and_the_new_row) {
  screen_model screen(start_attribute);
  screen.set_background(colour::blue);
  screen.set_text_colour(colour::yellow);
  screen.clear();
  frame_writer writer(start_attribute, colour_mode::ansi16, true);
  std::string out;
  writer.open({}, out);
  for (int line = 1; line <= 30; ++line) {
    for (const char c : std::to_string(line * 1000) + " is a row of the listing\r\n") {
      screen.write(static_cast<std::uint8_t>(c));
    }
  }
  writer.draw(screen, out);
  out.clear();
  for (const char c : std::string("31000 is a row of the listing\r\n")) {
    screen.write(static_cast<std::uint8_t>(c));
  }
  writer.draw(screen, out);
  // The scroll alone: the new row is drawn on the last row, and then scrolled up into place.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
  EXPECT_LT(out.size(), 60u) << out;
  out.clear();
  writer.draw(screen, out);
  EXPECT_EQ(out, "") << "an unchanged model sends nothing";
}

// The bytes of a frame that follows a small change: unchanged plain cells between two changes
// are drawn again where that is shorter than a move, a row's blank end of three or more is
// erased, and the first frame after the take-over draws no cell the clear left blank.
TEST(frame_writer, a_small_change_costs_the_fewest_bytes) {
  struct put_cell {
    int column;
    int row;
    char character;
  };
  struct small_change {
    const char* name;
    std::vector<put_cell> before;
    std::vector<put_cell> change;
    std::string_view bytes;
    terminal_size size{};
  };
  const auto text = [](int column, int row, std::string_view characters) {
    std::vector<put_cell> cells;
    for (const char c : characters) {
      cells.push_back({column++, row, c});
    }
    return cells;
  };
  const small_change cases[] = {
      {"three cells between drawn again",
       text(1, 1, "abcdefgh"),
       {{1, 1, 'X'}, {5, 1, 'Y'}},
       "\x1b[?25l\rXbcdY\r\x1b[?25h"},
      {"four cells between moved over",
       text(1, 1, "abcdefgh"),
       {{1, 1, 'X'}, {6, 1, 'Y'}},
       "\x1b[?25l\rX\x1b[6GY\r\x1b[?25h"},
      {"to the next row",
       text(1, 1, "abcdefgh"),
       {{8, 1, 'X'}, {3, 2, 'Y'}},
       "\x1b[?25l\x1b[8GX\r\n  Y\x1b[A\r\x1b[?25h"},
      {"a blank end of three erased", text(70, 1, "0123456789A"), text(78, 1, "   "),
       "\x1b[?25l\x1b[78G\x1b[K\r\x1b[?25h"},
      {"not over a glyph that is no ASCII character",
       text(1, 1,
            "ab\x7F"
            "def"),
       {{1, 1, 'X'}, {4, 1, 'Y'}},
       "\x1b[?25l\rX\x1b[4GY\r\x1b[?25h"},
      {"a row blanked whole", text(1, 1, "abcdefgh"), text(1, 1, "        "),
       "\x1b[?25l\r\x1b[K\x1b[?25h"},
      {"a blank end of a narrower terminal's row",
       text(55, 1, "abcdefghij"),
       text(58, 1, "   "),
       "\x1b[?25l\x1b[58G\x1b[K\r\x1b[?25h",
       {60, 25}},
      {"a blank end of two drawn", text(70, 1, "0123456789A"), text(79, 1, "  "),
       "\x1b[?25l\x1b[79G  \r\x1b[?25h"},
      {"the first frame, on the last row",
       {},
       {{1, 25, 'Z'}},
       "\x1b[?25l\x1b[24B\rZ\x1b[24A\r\x1b[?25h"},
  };
  for (const auto& [name, before, change, bytes, size] : cases) {
    screen_model screen(start_attribute);
    frame_writer writer(start_attribute, colour_mode::ansi16, true);
    std::string out;
    writer.open(size, out);
    out.clear();
    for (const auto& [column, row, character] : before) {
      screen.put(column, row, cell{static_cast<std::uint8_t>(character), start_attribute});
    }
    if (!before.empty()) {
      writer.draw(screen, out);
    }
    out.clear();
    for (const auto& [column, row, character] : change) {
      screen.put(column, row, cell{static_cast<std::uint8_t>(character), start_attribute});
    }
    writer.draw(screen, out);
    EXPECT_EQ(out, bytes) << name;
  }
}

// Taken over again, the terminal is cleared and every cell drawn anew; given back, the cursor
// is placed absolutely where the last frame put it.
TEST(frame_writer, opens_again_and_closes) {
  screen_model screen(start_attribute);
  frame_writer writer(start_attribute, colour_mode::ansi16, true);
  replay_terminal terminal(80, 25, true, false);
  std::string out;
  writer.open({}, out);
  screen.write("first\r\n  second");
  writer.draw(screen, out);
  writer.open({}, out);
  writer.draw(screen, out);
  terminal.feed(out);
  EXPECT_EQ(terminal.errors(), "");
  EXPECT_EQ(replay_difference(terminal, screen, {"80x25", 80, 25, true, false}), "");
  for (const auto& [column, bytes] : {std::pair{1, "\x1b[0m\x1b[?7h\x1b[2H\x1b[?25h"},
                                      std::pair{9, "\x1b[0m\x1b[?7h\x1b[2;9H\x1b[?25h"}}) {
    screen.move_cursor(column, 2);
    writer.draw(screen, out);
    out.clear();
    writer.close(out);
    EXPECT_EQ(out, bytes);
  }
}

// A listing that scrolls many screens before its first frame, in colours, still reaches the
// scrollback whole: every row, in order, then the screen.
TEST(frame_writer, rows_scrolled_before_a_frame_reach_the_scrollback) {
  const terminal_setup setup{"80x25", 80, 25, true, false};
  screen_model screen(start_attribute);
  frame_writer writer(start_attribute, colour_mode::ansi16, true);
  replay_terminal terminal(80, 25, true, false);
  std::string out;
  writer.open({}, out);
  screen.set_background(colour::blue);
  screen.set_text_colour(colour::white);
  screen.clear();
  for (int line = 1; line <= 90; ++line) {
    screen.set_text_colour(static_cast<std::uint8_t>(line % 16));
    screen.write(" (" + std::to_string(line) + ")  \xFE\r\n");
  }
  std::uint64_t noted = 0;
  scrolled_rows scrolled;
  note_scrolled(screen, noted, scrolled);
  ASSERT_EQ(scrolled.size(), 66u);
  writer.draw(screen, out);
  terminal.feed(out);
  EXPECT_EQ(terminal.errors(), "");
  EXPECT_EQ(history_difference(terminal, scrolled, setup), "");
  EXPECT_EQ(replay_difference(terminal, screen, setup), "");
}

// A terminal resized while the program waits: it may pull rows back from its scrollback or
// move rows there itself, and the writer's redraw must leave the scrollback as it was: every
// scrolled row once, in order, and the screen drawn at every size. The program scrolls only
// while the terminal shows the whole screen: rows that scroll after the terminal moved rows
// of the screen into its scrollback (at fewer than 25 rows) would be there twice, and a row
// that scrolls in a narrower terminal is narrower there.
struct resizing_terminal {
  const char* name;
  bool pulls_back;
  friend void PrintTo(const resizing_terminal& kind, std::ostream* out) { *out << kind.name; }
};

class resizes : public testing::TestWithParam<resizing_terminal> {};

TEST_P(resizes, leave_the_scrollback_as_it_was) {
  const bool pulls_back = GetParam().pulls_back;
  constexpr terminal_size sizes[] = {{80, 25},  {100, 30}, {60, 20}, {80, 40}, {80, 24},
                                     {120, 25}, {80, 12},  {90, 26}, {70, 50}};
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    screen_model screen(start_attribute);
    frame_writer writer(start_attribute, colour_mode::ansi16, true);
    replay_terminal terminal(80, 25, true, false);
    terminal_size size{80, 25};
    std::string out;
    std::uint64_t noted = 0;
    scrolled_rows scrolled;
    writer.open(size, out);
    for (int step = 0; step < 300; ++step) {
      if (random() % 3 == 0 || size.rows < 25 || size.columns < 80) {
        size = sizes[random() % std::size(sizes)];
        terminal.resize(size.columns, size.rows, pulls_back);
        writer.resize(size, out);
      } else {
        change_randomly(screen, random);
        note_scrolled(screen, noted, scrolled);
      }
      writer.draw(screen, out);
      terminal.feed(out);
      out.clear();
      const terminal_setup setup{"", size.columns, size.rows, true, false};
      ASSERT_EQ(terminal.errors(), "") << "seed " << seed << ", step " << step;
      ASSERT_EQ(replay_difference(terminal, screen, setup), "")
          << "seed " << seed << ", step " << step;
    }
    // Back at a size that shows the whole screen, the scrollback ends where the screen begins.
    terminal.resize(80, 25, pulls_back);
    writer.resize({80, 25}, out);
    writer.draw(screen, out);
    terminal.feed(out);
    EXPECT_EQ(history_difference(terminal, scrolled, {"80x25", 80, 25, true, false}), "")
        << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(terminals, resizes,
                         testing::Values(resizing_terminal{"pulling_rows_back", true},
                                         resizing_terminal{"keeping_its_top_row", false}),
                         [](const testing::TestParamInfo<resizing_terminal>& kind) {
                           return kind.param.name;
                         });

// Frames written before a resize may reach the terminal after it, when it has another size:
// the rows they scroll off still reach its scrollback, whole, in order, also where frames
// come with rows half written and the last one before the resize left the cursor past a
// blank. A terminal that grows gets them exactly, whether it keeps its top row or pulls rows
// back onto it (tmux); one that shrinks and moves its top rows into the scrollback (tmux) may
// get some twice, never fewer. Only where a terminal already taller than the screen pulls rows
// back, frames that scroll through a region cannot know, and up to a screen of rows is lost.
struct stale_frames {
  terminal_size from;
  terminal_size to;
  bool pulls_back;
  int rows_lost_at_most;  // -1: the scrollback exactly the rows
};

TEST(frame_writer, frames_read_after_a_resize_lose_no_scrolled_row) {
  const stale_frames cases[] = {{{80, 25}, {80, 40}, false, -1}, {{80, 25}, {80, 26}, false, -1},
                                {{80, 25}, {80, 40}, true, -1},  {{80, 25}, {100, 25}, true, -1},
                                {{80, 25}, {80, 20}, true, 0},   {{80, 30}, {80, 50}, true, 25}};
  for (const auto& [from, to, pulls_back, rows_lost_at_most] : cases) {
    const std::string name = std::to_string(from.rows) + " to " + std::to_string(to.columns) + "x" +
                             std::to_string(to.rows);
    screen_model screen(start_attribute);
    frame_writer writer(start_attribute, colour_mode::ansi16, true);
    replay_terminal terminal(from.columns, from.rows, true, false);
    std::string out;
    std::uint64_t noted = 0;
    scrolled_rows scrolled;
    writer.open(from, out);
    int line = 0;
    // Each row in two writes, a frame after the first of the last row's: a row half written,
    // the cursor past a blank.
    const auto list = [&](int lines) {
      for (int i = 0; i < lines; ++i) {
        ++line;
        screen.write(std::to_string(line) + "\xFD = ");
        if (i == lines - 1) {
          writer.draw(screen, out);
        }
        screen.write(std::to_string(line * line) + "\r\n");
      }
      note_scrolled(screen, noted, scrolled);
      writer.draw(screen, out);
    };
    for (int frame = 0; frame < 10; ++frame) {
      list(20);
    }
    ++line;
    screen.write(std::to_string(line) + "\xFD = ");
    writer.draw(screen, out);  // the cursor past a blank when the terminal resizes
    terminal.feed(out);
    out.clear();
    screen.write(std::to_string(line * line) + "\r\n");
    for (int frame = 0; frame < 10; ++frame) {
      list(frame % 2 == 0 ? 20 : 7);  // drawn for the size before ...
    }
    terminal.resize(to.columns, to.rows, pulls_back);
    terminal.feed(out);  // ... read at the new one
    out.clear();
    writer.resize(to, out);
    writer.draw(screen, out);
    for (int frame = 0; frame < 10; ++frame) {
      list(20);
    }
    terminal.feed(out);
    ASSERT_EQ(terminal.errors(), "") << name;
    const terminal_setup setup{"", to.columns, to.rows, true, false};
    EXPECT_EQ(replay_difference(terminal, screen, setup), "") << name;
    if (rows_lost_at_most < 0) {
      EXPECT_EQ(history_difference(terminal, scrolled, setup), "") << name;
      continue;
    }
    // Each scrolled row, in order, in what the terminal holds.
    std::vector<std::vector<replayed_cell>> held = terminal.history();
    for (int row = 1; row <= to.rows; ++row) {
      held.emplace_back();
      for (int column = 1; column <= to.columns; ++column) {
        held.back().push_back(terminal.at(column, row));
      }
    }
    int lost = 0;
    auto next = held.begin();
    for (const auto& wanted : scrolled) {
      const auto found = std::find_if(next, held.end(), [&](const std::vector<replayed_cell>& row) {
        return std::equal(
            row.begin(), row.begin() + 20, wanted.begin(),
            [](const replayed_cell& got, const cell& value) { return shows_cell(got, value, {}); });
      });
      if (found == held.end()) {
        ++lost;
      } else {
        next = found + 1;
      }
    }
    EXPECT_LE(lost, rows_lost_at_most) << name << ": scrolled rows not found in order";
  }
}

}  // namespace
}  // namespace console::detail
