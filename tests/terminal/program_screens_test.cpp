// Every program in tmux, step by step: after each step of its keys the pane shows what the
// scripted run of the same keys dumps, cell by cell (glyph, colours, blink) and the cursor,
// with the 16 ANSI colours and with 24-bit colours. At the end the exit code is the scripted
// one, the terminal's settings and modes are as before, the last screen stays, and no key is
// left for whatever reads the terminal next, not even the one that ends a program's last wait
// (which the program leaves unread). A program that is not built, or one of the catalogue that has
// no row here, fails: adding a program is one row.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/catalogue.hpp"
#include "pane_run.hpp"
#include "tmux_test.hpp"

namespace terminal_test {
namespace {

struct program_script {
  const char* name;
  const char* program;
  std::vector<std::string> steps;  // the program waits for a key after each but the last
  std::map<std::string, std::string> environment = {};
  friend void PrintTo(const program_script& script, std::ostream* out) { *out << script.name; }
};

const std::vector<program_script> scripts = {
    {"gcd_recursive", "gcd_recursive", {"12\r", "18\r", "\r"}},
    {"gcd_division_by_zero", "gcd_recursive", {"7\r", "0\r"}},
    {"gcd_unreadable_number", "gcd_recursive", {"abc\r"}},
    // Backspace as 127 and as 8, then Esc, which erases the line.
    {"gcd_line_editing", "gcd_recursive", {"9x\177\01012\r", "1\03318\r", "\r"}},
    {"fibonacci_terms", "fibonacci_terms", {"10\r", "\r"}},
    {"square_numbers", "square_numbers", {"30\r", "\r"}},
    {"alternating_sum", "alternating_sum", {"7\r", "\r"}},
    {"factorial", "factorial", {"20\r", "\r"}},
    {"binomial_coefficient", "binomial_coefficient", {"49\r", "6\r", "\r"}},
    {"quadratic_equation", "quadratic_equation", {"1\r", "-3\r", "2\r", "\r"}},
    {"fraction_adder", "fraction_adder", {"1\r", "2\r", "1\r", "3\r", "\r"}},
    {"prime_count", "prime_count", {"2000\r", "x"}},
    {"divisor_list", "divisor_list", {"360\r", "x"}},
    {"digit_sum", "digit_sum", {"98765\r", "\r"}},
    {"digit_sum_table",
     "digit_sum_table",
     {"200\r", "\r", "\r"},
     {{"CONSOLE_CLOCK", "13:45:30.25"}}},
    {"base_conversion", "base_conversion", {"255\r", "2\r", "\r"}},
    {"guessing_game", "guessing_game", {"42\r", "50\r", "25\r", "42\r", "\r"}},
    {"recursive_sort", "recursive_sort", {"20\r", "\r"}},
    {"probe_glyphs", "terminal_probe", {"g", "x"}},
    {"probe_glyphs_on_blue", "terminal_probe", {"g", "x"}, {{"CONSOLE_ATTRIBUTE", "0x1E"}}},
    {"probe_listing", "terminal_probe", {"l", "60\r", "\r"}},
    {"probe_key_codes",
     "terminal_probe",
     {"r", "a\x1b\x1b[A\x1bOP\x1b[7~\x1b[4~\x1b[24~\x1b[Z\x7f\x08\xc3\xa4\r"}},
    {"probe_key_pressed", "terminal_probe", {"k", "x"}},
};

TEST(program_screens_table, holds_every_program_of_the_catalogue) {
  for (const auto& entry : console::suite_catalogue()) {
    EXPECT_TRUE(std::ranges::any_of(
        scripts, [&](const program_script& script) { return script.program == entry.name; }))
        << entry.name << " has no row in the table of scripts";
  }
}

class program_screens : public tmux_test,
                        public testing::WithParamInterface<std::tuple<program_script, bool>> {};

TEST_P(program_screens, pane_follows_scripted_run) {
  const auto& [script, truecolor] = GetParam();
  ASSERT_TRUE(program_built(script.program)) << script.program << " is not built";
  pane_run run({script.program, script.environment, truecolor});
  for (std::size_t step = 0; step + 1 < script.steps.size(); ++step) {
    run.type(script.steps[step]);
    ASSERT_EQ(run.await_scripted_screen(), "") << "after step " << step + 1;
  }
  run.type(script.steps.back());
  const auto exit_status = run.await_exit();
  ASSERT_TRUE(exit_status.has_value()) << "the program did not end";
  const auto expected = run.scripted();
  EXPECT_EQ(*exit_status, expected.exit_code);
  EXPECT_EQ(run.file("after"), run.file("before")) << "stty settings changed";
  const auto last = run.screen_after_end(expected);
  EXPECT_EQ(screen_difference(last, expected, run.looks()), "") << "the last screen";
  EXPECT_TRUE(last.cursor_visible);
  EXPECT_TRUE(last.autowrap);
  EXPECT_EQ(last.region_top, 1);
  EXPECT_EQ(last.region_bottom, 25);
  EXPECT_EQ(run.file("leftover"), "");

  // What the shell writes next comes in its own colours, at the start of the row after the
  // last one in use.
  run.print_marker();
  pane_cell marker;
  EXPECT_TRUE(wait_until([&] {
    marker = run.screen().at(1, run.shell_row_after(expected));
    return marker.glyph == U'X';
  }));
  EXPECT_EQ(marker.foreground, colour{});
  EXPECT_EQ(marker.background, colour{});
  EXPECT_FALSE(marker.blink);
}

INSTANTIATE_TEST_SUITE_P(each, program_screens,
                         testing::Combine(testing::ValuesIn(scripts), testing::Bool()),
                         [](const testing::TestParamInfo<program_screens::ParamType>& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) ? "_24bit" : "_ansi");
                         });

}  // namespace
}  // namespace terminal_test
