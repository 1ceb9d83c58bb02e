// Long listings scrolled back in the terminal: the pane's scrollback and screen hold every row
// the program wrote, in order, in its colours, as the scripted run of the same keys records
// them (the rows that scrolled off, then the final screen). Also after storms of resizes and
// SIGWINCH, while the program waits and during a listing: a redraw never puts the screen into
// the scrollback (tmux keeps what a clear-screen clears, by default), and a window made taller
// or shorter during a fast listing loses no row.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

struct expected_row {
  std::string text;        // 80 glyphs as UTF-8
  std::string attributes;  // 160 hex digits
};

// The scripted run's record of the rows that scrolled off, then its final screen.
std::vector<expected_row> rows_written(const std::string& program, const std::string& keys,
                                       const std::string& directory) {
  const std::string record = directory + "/scrolled_rows";
  const auto run = suite_test::run_scripted(program, keys, {{"CONSOLE_SCROLLED_ROWS", record}});
  std::vector<expected_row> rows;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    rows.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  for (std::size_t row = 0; row < run.rows.size(); ++row) {
    rows.push_back({suite_test::to_utf8(run.rows[row]), run.attributes[row]});
  }
  return rows;
}

std::string pane_text(const std::vector<pane_cell>& cells) {
  std::u32string glyphs;
  for (const auto& cell : cells) {
    glyphs.push_back(cell.glyph);
  }
  return suite_test::to_utf8(glyphs);
}

// Empty when the last lines of the pane's history are the rows (with `exact`, all its lines),
// else the first differences.
std::string history_difference(const std::vector<std::vector<pane_cell>>& history,
                               const std::vector<expected_row>& wanted, const look_rules& rules,
                               bool exact = false) {
  if (exact ? history.size() != wanted.size() : history.size() < wanted.size()) {
    return std::to_string(history.size()) + " lines in the pane's history, wanted " +
           (exact ? "" : "at least ") + std::to_string(wanted.size());
  }
  std::ostringstream out;
  int differences = 0;
  const std::size_t first = history.size() - wanted.size();
  for (std::size_t row = 0; row < wanted.size() && differences < 5; ++row) {
    const auto& got = history[first + row];
    if (pane_text(got) != wanted[row].text) {
      out << "row " << row + 1 << ": shown |" << pane_text(got) << "|, wanted |" << wanted[row].text
          << "|\n";
      ++differences;
      continue;
    }
    for (std::size_t column = 0; column < got.size(); ++column) {
      const int attribute = std::stoi(wanted[row].attributes.substr(2 * column, 2), nullptr, 16);
      const auto difference = cell_difference(got[column], got[column].glyph, attribute, rules);
      if (!difference.empty()) {
        out << "row " << row + 1 << ", column " << column + 1 << ": " << difference << "\n";
        ++differences;
        break;
      }
    }
  }
  return out.str();
}

struct listing {
  const char* program;
  const char* keys;  // up to where the program waits, the listing on the screen
};

class scrollback : public tmux_test, public testing::WithParamInterface<listing> {};

TEST_P(scrollback, holds_every_row_the_program_wrote_in_order) {
  const auto& [program, keys] = GetParam();
  pane_run run({program});
  run.type(keys);
  ASSERT_EQ(run.await_scripted_screen(), "");
  const auto wanted = rows_written(program, keys, run.directory());
  ASSERT_GT(wanted.size(), 25u) << "a listing that scrolls";
  EXPECT_EQ(history_difference(run.history(), wanted, run.looks()), "");
}

// A row's text as the pane gives it without colours: trailing blanks removed.
std::string trimmed(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// For a long listing, by text alone: empty when the pane's history is the rows, exactly, or
// (with `repeats_allowed`) holds them in order, others between; else where it departs.
std::string text_history_difference(const std::vector<std::string>& history,
                                    const std::vector<expected_row>& wanted, bool repeats_allowed) {
  if (!repeats_allowed && history.size() != wanted.size()) {
    std::ostringstream out;
    out << history.size() << " lines in the pane's history, wanted " << wanted.size();
    for (std::size_t row = 0; row < std::min(history.size(), wanted.size()); ++row) {
      if (history[row] != trimmed(wanted[row].text)) {
        out << "; the first difference at row " << row + 1 << ": |" << history[row] << "|, wanted |"
            << trimmed(wanted[row].text) << "|";
        break;
      }
    }
    return out.str();
  }
  std::size_t found = 0;
  for (std::size_t line = 0; line < history.size() && found < wanted.size(); ++line) {
    if (history[line] == trimmed(wanted[found].text)) {
      ++found;
    } else if (!repeats_allowed) {
      return "row " + std::to_string(line + 1) + ": |" + history[line] + "|, wanted |" +
             trimmed(wanted[found].text) + "|";
    }
  }
  if (found < wanted.size()) {
    return "row " + std::to_string(found + 1) + " of " + std::to_string(wanted.size()) +
           " is missing: |" + trimmed(wanted[found].text) + "|";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(listings, scrollback,
                         testing::Values(listing{"divisor_list", "5040\r"},
                                         listing{"prime_count", "2000\r"},
                                         listing{"square_numbers", "3000\r"}),
                         [](const testing::TestParamInfo<listing>& case_info) {
                           return std::string(case_info.param.program);
                         });

// A storm of resizes, each followed by SIGWINCH after SIGWINCH, while the program waits. Where
// the program's rows are as wide as the screen, the pane stays at least 80 columns wide: a
// narrower tmux rewraps them, in its scrollback too. tmux gives the pseudo-terminal a pane's
// new size at most every quarter second, while its own screen changes at once: the signals
// wait for the size, as a program redrawn in between would be drawn for the size before.
struct waiting_storm {
  const char* program;
  const char* keys;  // up to where the program waits
  std::vector<std::pair<int, int>> sizes;
};

class storm_while_waiting : public tmux_test, public testing::WithParamInterface<waiting_storm> {};

TEST_P(storm_while_waiting, leaves_every_row_in_the_scrollback_once_in_order) {
#if defined(__SANITIZE_ADDRESS__)
  // tmux gives the pseudo-terminal a new size at most every quarter second; a program slowed
  // down by the sanitizers may then draw a redraw for the size before, which adds a row. The
  // optimised build runs this storm.
  GTEST_SKIP() << "a storm of resizes against tmux's size delay needs the optimised build";
#endif
  const auto& [program, keys, sizes] = GetParam();
  pane_run run({program});
  ASSERT_EQ(run.await_scripted_screen(), "");  // no key typed before raw mode, echoed
  run.type(keys);
  ASSERT_EQ(run.await_scripted_screen(), "");
  for (const auto& [columns, rows] : sizes) {
    run.resize(columns, rows);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int signal = 0; signal < 10; ++signal) {
      run.send_signal(SIGWINCH);
    }
  }
  run.resize(80, 25);
  ASSERT_EQ(run.await_scripted_screen(), "");
  const auto history = run.history();
  EXPECT_EQ(
      history_difference(history, rows_written(program, keys, run.directory()), run.looks(), true),
      "");
  std::cout << program << ": " << history.size() << " rows in the history after the storm\n";
}

INSTANTIATE_TEST_SUITE_P(programs, storm_while_waiting,
                         testing::Values(waiting_storm{"gcd_recursive",
                                                       "12\r",
                                                       {{60, 20},
                                                        {100, 40},
                                                        {50, 10},
                                                        {80, 25},
                                                        {70, 30},
                                                        {120, 24},
                                                        {40, 50},
                                                        {81, 26},
                                                        {80, 12}}},
                                         waiting_storm{"prime_count",
                                                       "2000\r",
                                                       {{100, 30},
                                                        {80, 40},
                                                        {80, 20},
                                                        {80, 12},
                                                        {120, 50},
                                                        {90, 26},
                                                        {80, 24},
                                                        {80, 60},
                                                        {100, 25}}}),
                         [](const testing::TestParamInfo<waiting_storm>& storm) {
                           return std::string(storm.param.program);
                         });

// The squares of 1 to 200000: 200011 rows in all, the last listed in well under a second.
constexpr const char* long_listing = "200000\r";
constexpr int long_history = 250000;

// True once the listing has begun: a square on the screen.
bool listing_begun(pane_run& run) {
  return run.screen().shows("\u00B2 = ");
}

class listing_storm : public tmux_test {};

TEST_F(listing_storm, of_sigwinch_and_width_changes_leaves_every_row_once_in_order) {
  pane_run run({.program = "square_numbers", .history_limit = long_history});
  ASSERT_EQ(run.await_scripted_screen(), "");  // no key typed before raw mode, echoed
  run.type(long_listing);
  // From the pause before the listing to its end, a SIGWINCH every millisecond.
  ASSERT_TRUE(wait_until([&] { return run.screen().row_text(5).starts_with("Berechnung beendet"); },
                         std::chrono::seconds(30)));
  const int pid = std::stoi(run.file("pid"));
  std::atomic<bool> storming = true;
  int signals = 0;
  std::thread storm([&] {
    for (; storming; ++signals) {
      kill(pid, SIGWINCH);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(wait_until([&] { return listing_begun(run); }));
  const int begun_at = run.history_size();
  const int widths[] = {100, 120, 90, 80, 110, 81, 130, 95};
  int resizes = 0;
  while (resizes < 200 && !run.screen().row_text(25).starts_with("Dies waren")) {
    run.resize(widths[resizes % std::size(widths)], 25);
    ++resizes;
  }
  storming = false;
  storm.join();
  run.resize(80, 25);
  ASSERT_EQ(run.await_scripted_screen(), "");
  EXPECT_LT(begun_at, 100000) << "the storm came during the listing";
  const auto history = run.history_text();
  EXPECT_EQ(text_history_difference(
                history, rows_written("square_numbers", long_listing, run.directory()), false),
            "");
  std::cout << history.size() << " rows in the history after " << signals << " SIGWINCH and "
            << resizes << " width changes during the listing\n";
}

// The window made taller, or shorter and then taller again, while the listing runs, then
// 80x25 again once it has ended: every square is in the scrollback and on the screen, in
// order. A taller window holds each row once; a shorter one may hold some twice, because tmux
// moves the screen's top rows into its scrollback when it shrinks below the cursor.
class listing_resized : public tmux_test, public testing::WithParamInterface<std::vector<int>> {};

TEST_P(listing_resized, loses_no_row) {
  const auto& heights = GetParam();
  pane_run run({.program = "square_numbers", .history_limit = long_history});
  ASSERT_EQ(run.await_scripted_screen(), "");  // no key typed before raw mode, echoed
  run.type(long_listing);
  ASSERT_TRUE(wait_until([&] { return listing_begun(run); }, std::chrono::seconds(30)));
  std::vector<int> resized_at;
  for (const int rows : heights) {
    if (!resized_at.empty()) {
      // The next size after tmux has given the last one to the pseudo-terminal.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    run.resize(80, rows);
    resized_at.push_back(run.history_size());
  }
  ASSERT_EQ(run.await_scripted_screen(), "") << "at 80x" << heights.back();
  run.resize(80, 25);
  ASSERT_EQ(run.await_scripted_screen(), "");
  EXPECT_LT(resized_at.back(), 190000) << "the resizes came during the listing";
  const auto history = run.history_text();
  const bool shrank =
      std::any_of(heights.begin(), heights.end(), [](int rows) { return rows < 25; });
  EXPECT_EQ(text_history_difference(
                history, rows_written("square_numbers", long_listing, run.directory()), shrank),
            "");
  std::cout << history.size() << " rows in the history, resized after";
  for (const int lines : resized_at) {
    std::cout << " " << lines;
  }
  std::cout << " lines\n";
}

INSTANTIATE_TEST_SUITE_P(sizes, listing_resized,
                         testing::Values(std::vector<int>{40}, std::vector<int>{26},
                                         std::vector<int>{20, 40}),
                         [](const testing::TestParamInfo<std::vector<int>>& heights) {
                           std::string name = "to";
                           for (const int rows : heights.param) {
                             name += "_80x" + std::to_string(rows);
                           }
                           return name;
                         });

}  // namespace
}  // namespace terminal_test
