// What a script sees of any program: the dumps, the settings, the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "console/colour.hpp"
#include "program_process.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_raw;
using suite_test::run_scripted;

TEST(scripted_device, text_dump_is_25_trimmed_lines_and_nothing_else) {
  const auto run = run_raw("gcd_recursive", "12\r18\r\r");
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_EQ(run.standard_output.substr(0, 31), "Berechnung des ggT [REKURSIV]\n\n");
  EXPECT_EQ(std::count(run.standard_output.begin(), run.standard_output.end(), '\n'), 25);
  EXPECT_EQ(run.standard_output.find(" \n"), std::string::npos);
  EXPECT_EQ(run.standard_error, "");
}

TEST(scripted_device, json_dump_has_every_field) {
  const auto run = run_scripted("gcd_recursive", "12\r18\r\r");
  ASSERT_EQ(run.rows.size(), 25u);
  ASSERT_EQ(run.attributes.size(), 25u);
  for (std::size_t row = 0; row < 25; ++row) {
    EXPECT_EQ(run.rows[row].size(), 80u);
    EXPECT_EQ(run.attributes[row].size(), 160u);
  }
  EXPECT_EQ(run.text_attribute, attribute_of(colour::white, colour::black));
  EXPECT_EQ(run.elapsed_ms, 0u);
  EXPECT_EQ(run.exit_code, 0);
}

TEST(scripted_device, malformed_settings_are_refused_before_the_program_starts) {
  for (const auto& [name, value] : {std::pair{"CONSOLE_CLOCK", "25:00:00.00"},
                                    {"CONSOLE_CLOCK", "13:45:30"},
                                    {"CONSOLE_ATTRIBUTE", "256"},
                                    {"CONSOLE_ATTRIBUTE", "blue"},
                                    {"CONSOLE_DUMP", "xml"}}) {
    const auto run = run_raw("gcd_recursive", "12\r18\r\r", {{name, value}});
    EXPECT_EQ(run.process_exit, 2) << name << "=" << value;
    EXPECT_EQ(run.standard_output, "") << name << "=" << value;
    EXPECT_NE(run.standard_error.find(name), std::string::npos) << run.standard_error;
  }
}

TEST(scripted_device, start_attribute_colours_the_blank_screen) {
  // gcd_recursive's set_text_mode restores the start colours before it clears.
  const auto run = run_scripted("gcd_recursive", "", {{"CONSOLE_ATTRIBUTE", "0x9E"}});
  EXPECT_EQ(run.attribute(40, 12), attribute_of(colour::yellow, colour::blue));
  EXPECT_EQ(run.exit_code, 255);
}

TEST(scripted_device, escape_sequences_and_stray_bytes_never_reach_the_screen) {
  const auto run = run_scripted("gcd_recursive",
                                "\x1b[A\x1b[1;5D\x7f\xff\x01"
                                "4\x1b[3~2\r6\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(4), "Bitte a eingeben: 42");
  EXPECT_EQ(run.row(8), "ggT = 6");
}

// A standard input that cannot be read, here one closed before the start, ends the run as an
// exhausted one does: no wait for keys that can never come.
TEST(scripted_device, a_closed_standard_input_ends_like_an_exhausted_one) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX shell to close standard input with";
#endif
  const suite_support::input_file no_keys("");
  suite_support::process_options options;
  options.environment = {{"CONSOLE_DUMP", "text"}};
  options.timeout = std::chrono::seconds(20);
  options.arguments = {"-c", "exec \"$0\" <&-", suite_test::program_path("factorial")};
  const auto run = suite_support::run_process("/bin/sh", no_keys, options);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.standard_error, "factorial: input ended while the program was waiting for a key\n");
}

// The scrolled rows are an output of the run like its final screen: one that cannot be written
// is said on standard error and ends the run with the same code, the screen still dumped. Native
// only: the WebAssembly module has no file system to write them to.
TEST(scripted_device_native_output, scrolled_rows_that_cannot_be_written_end_with_the_dump_code) {
  const std::string record = testing::TempDir() + "no_such_folder/scrolled_rows";
  const auto run = run_raw("gcd_recursive", "12\r18\r\r", {{"CONSOLE_SCROLLED_ROWS", record}});
  EXPECT_EQ(run.process_exit, 74);
  EXPECT_TRUE(run.standard_error.starts_with(
      "gcd_recursive: the scrolled rows could not be written to " + record + ": "))
      << run.standard_error;
  EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1)
      << run.standard_error;
  EXPECT_TRUE(run.standard_output.starts_with("Berechnung des ggT")) << run.standard_output;
}

// The rows that scrolled off, written to the record as they left, and then the final screen
// hold the whole listing: each square once, in order.
TEST(scripted_device_native_output, scrolled_rows_are_recorded_in_the_order_they_left) {
  const std::string record = testing::TempDir() + "square_numbers_scrolled_rows";
  const auto run = run_scripted("square_numbers", "40\r\r", {{"CONSOLE_SCROLLED_ROWS", record}});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> rows;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    rows.push_back(line.substr(0, line.find('\t')));
  }
  std::remove(record.c_str());
  ASSERT_GT(rows.size(), 20u) << "the listing scrolled more than a screen";
  for (int row = 1; row <= 25; ++row) {
    rows.push_back(run.row(row));
  }
  // Each square is found after the one before it; blank rows and the others lie between.
  const auto trimmed = [](const std::string& row) {
    const auto first = row.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : row.substr(first, row.find_last_not_of(' ') + 1 - first);
  };
  std::size_t at = 0;
  for (int number = 1; number <= 40; ++number) {
    const std::string square =
        std::to_string(number) + "\u00b2 = " + std::to_string(number * number);
    while (at < rows.size() && trimmed(rows[at]) != square) {
      ++at;
    }
    ASSERT_LT(at, rows.size()) << square << " in its place";
    ++at;
  }
}

}  // namespace
