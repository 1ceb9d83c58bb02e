// Long listings scrolled back in the terminal: the pane's scrollback and screen hold every row
// the program wrote, in order, in its colours, as the scripted run of the same keys records
// them (the rows that scrolled off, then the final screen).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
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

// Empty when the last lines of the pane's history are the rows, else the first differences.
std::string history_difference(const std::vector<std::vector<pane_cell>>& history,
                               const std::vector<expected_row>& wanted, const look_rules& rules) {
  if (history.size() < wanted.size()) {
    return std::to_string(history.size()) + " lines in the pane's history, wanted at least " +
           std::to_string(wanted.size());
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

INSTANTIATE_TEST_SUITE_P(listings, scrollback,
                         testing::Values(listing{"divisor_list", "5040\r"},
                                         listing{"prime_count", "2000\r"},
                                         listing{"square_numbers", "3000\r"}),
                         [](const testing::TestParamInfo<listing>& case_info) {
                           return std::string(case_info.param.program);
                         });

}  // namespace
}  // namespace terminal_test
