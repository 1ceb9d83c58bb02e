// Runs a program of the suite scripted, as a user's script would, and reads its JSON dump.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace suite_test {

struct run_result {
  std::vector<std::u32string> rows;     // 25 rows of 80 glyphs
  std::vector<std::string> attributes;  // 25 rows of 160 hex digits
  int cursor_column = 0;
  int cursor_row = 0;
  int text_attribute = 0;
  std::uint64_t elapsed_ms = 0;
  int beeps = 0;
  int exit_code = -1;     // as the dump says
  int process_exit = -1;  // as the process ended
  std::string standard_error;

  // Row 1-25 as UTF-8 with trailing blanks removed.
  [[nodiscard]] std::string row(int number) const;
  // The attribute byte of a cell, 1-based.
  [[nodiscard]] int attribute(int column, int row) const;
  // The cursor as "column,row", for readable expectations.
  [[nodiscard]] std::string cursor() const;
};

// Runs build/bin/<program> with the keys as standard input (from a file, so every byte is
// there at once) and CONSOLE_DUMP=json, plus the given environment.
run_result run_scripted(std::string_view program, std::string_view keys,
                        const std::map<std::string, std::string>& environment = {});

struct raw_run {
  std::string standard_output;
  std::string standard_error;
  int process_exit = -1;
  bool timed_out = false;  // killed when the timeout passed
};

// Runs build/bin/<program> with the keys as standard input and the environment added, and
// returns what it printed, untouched.
// A timeout of 0 waits as long as it takes.
raw_run run_raw(std::string_view program, std::string_view keys,
                const std::map<std::string, std::string>& environment = {},
                std::chrono::milliseconds timeout = std::chrono::milliseconds{0});

// Where a program is: build/bin (or $SUITE_PROGRAM_DIR) for the suite's programs, else the tests'
// own folder (for programs the tests bring, such as the terminal probe).
std::string program_path(std::string_view program);

// The programs of the build (each in build/bin), by name.
std::vector<std::string> built_programs();

// Rows first_row to last_row hold the expected texts in order, and are empty past the end of
// them; a failure lists every row that differs, with both texts.
testing::AssertionResult rows_are(const run_result& run, int first_row, int last_row,
                                  const std::vector<std::string>& expected);

// Every cell blank in the attribute and the cursor at 1,1: a screen cleared at the end.
testing::AssertionResult cleared_screen(const run_result& run, int attribute);

// Reads a JSON dump into the result; throws on anything malformed.
void parse_dump(const std::string& dump, run_result& result);

// Every JSON dump of a run's output, one a line, in order: a menu's run prints those of the
// programs it started, then its own. Throws on a line that is no dump.
std::vector<run_result> dumps_in(const std::string& output);

// The UTF-8 text of a row as the text dump shows it.
std::string to_utf8(const std::u32string& text);

}  // namespace suite_test
