// What the environment asks of a run: a dumb terminal refused before anything is drawn, an
// unset TERM taken as an ANSI one, NO_COLOR drawn without a colour but in reverse video where
// the background is not the start's, a locale that is not UTF-8 drawn in ASCII, and a final
// screen that cannot be written reported with its own exit code, on the terminal and in a
// scripted run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

constexpr int exit_dump_failed = 74;

class terminal_environment : public tmux_test {};

TEST_F(terminal_environment, a_dumb_terminal_is_refused_and_left_untouched) {
  pane_run run({.program = "gcd_recursive", .environment = {{"TERM", "dumb"}}});
  ASSERT_EQ(run.await_exit(), 2);
  EXPECT_EQ(run.file("after"), run.file("before"));
  const std::string errors = run.file("shell_errors");
  EXPECT_TRUE(errors.starts_with("gcd_recursive: ")) << errors;
  EXPECT_NE(errors.find("TERM=dumb"), std::string::npos) << errors;
  EXPECT_NE(errors.find("scripted run"), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  const auto screen = run.screen();
  for (int row = 1; row <= screen.rows; ++row) {
    EXPECT_EQ(screen.row_text(row), "") << "row " << row;
  }
}

// An unset TERM is an ANSI terminal: the program runs on it as on any other.
TEST_F(terminal_environment, an_unset_term_counts_as_an_ansi_terminal) {
  pane_run run({.program = "gcd_recursive", .unset = {"TERM"}});
  run.type("12\r");
  ASSERT_EQ(run.await_scripted_screen(), "") << run.file("shell_errors");
  run.type("18\r\r");
  ASSERT_EQ(run.await_exit(), 0) << run.file("shell_errors");
  EXPECT_EQ(run.file("shell_errors"), "");
  EXPECT_EQ(run.file("after"), run.file("before"));
  EXPECT_EQ(screen_difference(run.screen_after_end(), run.scripted(), run.looks()), "");
}

// The SGR parameters of every CSI ... m in the bytes.
std::vector<int> sgr_parameters(const std::string& bytes) {
  std::vector<int> parameters;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') {
      continue;
    }
    std::istringstream list(bytes.substr(at + 2, end - at - 2));
    for (std::string number; std::getline(list, number, ';');) {
      parameters.push_back(number.empty() ? 0 : std::stoi(number));
    }
  }
  return parameters;
}

// Without colours the cells in another background than the start's (divisor_list's boxes, the
// menu's selection) show in reverse video, the others plain.
TEST_F(terminal_environment, no_color_sends_no_colour_but_keeps_the_glyphs_and_the_boxes) {
  // divisor_list draws its glyphs (the arrow of a prime) on colours.
  pane_run run({.program = "divisor_list",
                .environment = {{"NO_COLOR", "1"}},
                .truecolor = true,
                .record_output = true});
  run.type("7\r");
  ASSERT_TRUE(
      wait_until([&] { return run.screen().row_text(25).find("Teiler") != std::string::npos; }));
  const auto scripted = run.scripted();
  const auto screen = run.screen();
  int reversed = 0;
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.row_text(row), scripted.row(row)) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const auto& shown = screen.at(column, row);
      ASSERT_EQ(shown.background, colour{}) << column << "," << row;
      ASSERT_EQ(shown.foreground, colour{}) << column << "," << row;
      const bool on_black = (scripted.attribute(column, row) & 0x70) == 0;
      if (shown.reported) {
        ASSERT_EQ(shown.reverse, !on_black) << column << "," << row;
      }
      reversed += shown.reverse ? 1 : 0;
    }
  }
  EXPECT_GT(reversed, 0);
  const std::string sent = run.file("sent");
  ASSERT_NE(sent.find("\u25BA"), std::string::npos) << "the glyphs are sent";
  for (const int parameter : sgr_parameters(sent)) {
    EXPECT_TRUE(parameter == 0 || parameter == 5 || parameter == 7) << "SGR " << parameter;
  }
}

// A terminal whose character set is not UTF-8 (GNU screen started under LANG=C) takes the
// bytes 0x80-0x9F for controls: the UTF-8 of "═" holds 0x90, which starts a control string
// there and swallows what follows. Under such a locale the program sends only ASCII, the
// screen's glyphs as ASCII characters, every row as the scripted run has it.
TEST_F(terminal_environment, a_locale_that_is_not_utf8_gets_ascii_and_no_control_byte) {
  // "": no locale set at all; "de_DE": no codeset in the name, and a locale the system either
  // lacks or defines in ISO 8859-1.
  for (const char* lang : {"C", "", "de_DE.ISO-8859-1", "de_DE"}) {
    pane_run run({.program = "divisor_list",
                  .environment = {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", lang}},
                  .record_output = true});
    run.type("7\r");
    const auto scripted = run.scripted();
    std::string difference;
    const auto shows_scripted_in_ascii = [&] {
      const auto screen = run.screen();
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
          const char32_t got = screen.at(column, row).glyph;
          const char32_t wanted =
              scripted
                  .rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
          if (wanted < 0x80 ? got != wanted : got < 0x20 || got >= 0x7F) {
            difference = "row " + std::to_string(row) + ", column " + std::to_string(column) +
                         ": " + screen.row_text(row);
            return false;
          }
        }
      }
      return true;
    };
    ASSERT_TRUE(wait_until(shows_scripted_in_ascii)) << lang << ": " << difference;
    EXPECT_EQ(run.screen().row_text(10), " ==> Die Zahl 7 ist eine Primzahl!") << lang;
    run.type("\r");
    ASSERT_EQ(run.await_exit(), 0) << lang;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(run.screen().row_text(row), "") << lang << ": the final clear, row " << row;
    }
    const std::string sent = run.file("sent");
    ASSERT_FALSE(sent.empty());
    const auto high = std::find_if(sent.begin(), sent.end(), [](char byte) {
      return static_cast<unsigned char>(byte) >= 0x80;
    });
    EXPECT_EQ(high, sent.end()) << lang << ": a byte from 0x80 up at " << high - sent.begin();
  }
}

TEST_F(terminal_environment, a_final_screen_that_cannot_be_written_ends_with_its_own_code) {
  pane_run run({.program = "gcd_recursive", .output = "> /dev/full"});
  run.type("12\r18\r\r");
  ASSERT_EQ(run.await_exit(), exit_dump_failed);
  EXPECT_EQ(run.file("after"), run.file("before"));
  EXPECT_NE(run.file("shell_errors")
                .find("gcd_recursive: the final screen could not be written to standard output"),
            std::string::npos)
      << run.file("shell_errors");
}

// Scripted runs: a full disk, and a pipe whose reader has gone before the dump comes.
TEST(scripted_dump, a_dump_that_cannot_be_written_is_reported_with_its_own_code) {
  const std::string program = suite_test::program_path("gcd_recursive");
  const std::string keys = "printf \"12\\r18\\r\\r\"";
  // Each with the reason the system gave.
  const std::vector<std::pair<std::string, int>> commands = {
      {keys + " | " + program + " > /dev/full", ENOSPC},
      {"{ sleep 0.3; " + keys + "; } | " + program + " | true; exit ${PIPESTATUS[1]}", EPIPE},
  };
  for (const auto& [command, reason] : commands) {
    const std::string errors_file = testing::TempDir() + "scripted_dump_errors";
    const int status = std::system(("bash -c '" + command + "' 2> " + errors_file).c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), exit_dump_failed) << command;
    std::ifstream in(errors_file);
    const std::string errors((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(errors, std::string("gcd_recursive: the final screen could not be written to "
                                  "standard output: ") +
                          std::strerror(reason) + "\n")
        << command;
  }
}

}  // namespace
}  // namespace terminal_test
