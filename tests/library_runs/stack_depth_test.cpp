// The deepest recursion of every program whose input can exhaust the counted stack: the last
// depth that is computed and the first that stops with 202. Each pair is one level apart, so a
// frame that grows or shrinks by one byte moves at least one of them.
#include <gtest/gtest.h>

#include <string>

#include "program_process.hpp"
#include "scripted_run.hpp"

namespace {

using suite_test::run_scripted;

struct depth_case {
  const char* label;
  const char* program;
  // The deepest input that is computed, and the row that shows its result after the final Enter.
  std::string deepest_keys;
  int result_row;
  std::string result_text;
  // One level deeper: the row of the report.
  std::string stopping_keys;
  int report_row;
  std::string report_text;
};

class stack_depth : public testing::TestWithParam<depth_case> {};

TEST_P(stack_depth, deepest_level_then_202) {
  const auto& c = GetParam();
  const auto deepest = run_scripted(c.program, c.deepest_keys);
  EXPECT_EQ(deepest.exit_code, 0);
  EXPECT_EQ(deepest.row(c.result_row), c.result_text);

  const auto stopped = run_scripted(c.program, c.stopping_keys);
  EXPECT_EQ(stopped.exit_code, 202);
  EXPECT_EQ(stopped.process_exit, 202);
  EXPECT_EQ(stopped.row(c.report_row), c.report_text);
}

// Frames with the 4 bytes of every call: compute_factorial 10 + 4 (+4) = 18, 881 levels;
// fibonacci_pair 2 + 4 + 4 + 10 (+4) = 24, 661 levels (k = 662); factorial_of 2 + 4 (+4) = 10,
// 1586 levels below denominator's 8 (+4) = 12, and 1587 from the main sequence. The stack
// gives 16384 - 512 = 15872 bytes.
INSTANTIATE_TEST_SUITE_P(
    recursive_programs, stack_depth,
    testing::Values(depth_case{"factorial", "factorial", "881\r\r", 2,
                               "Fakultät n! =  6.05279161509084112E+2213", "882\r\r", 2,
                               "Runtime error 202 at stack check in compute_factorial."},
                    depth_case{"fibonacci_terms", "fibonacci_terms", "662\r\r", 5,
                               "Das 662. Folgenglied lautet:  1.00076669382169627E+0138", "663\r\r",
                               5, "Runtime error 202 at stack check in fibonacci_pair."},
                    // (n - k)! inside denominator; 1586! wraps to 0 in 32 bits.
                    depth_case{"binomial_in_denominator", "binomial_coefficient", "1586\r0\r\r", 6,
                               "Der Wert kann nicht berechnet werden.", "1587\r0\r\r", 5,
                               "Runtime error 202 at stack check in factorial_of."},
                    // Both denominator factorials are of negative numbers (1), and n arrives as
                    // 1587 or 1588 in 16 bits, so n! nests from the main sequence.
                    depth_case{
                        "binomial_in_main", "binomial_coefficient", "-63949\r-32768\r\r", 6,
                        " ───────────   = 0.0000000000", "-63948\r-32768\r\r", 7,
                        " ───────────   = Runtime error 202 at stack check in factorial_of."}),
    [](const testing::TestParamInfo<depth_case>& run_case) {
      return std::string(run_case.param.label);
    });

// The programs make room on the real stack themselves: the deepest counted nesting still runs
// under a soft stack limit far below what it needs. Native only: node needs more stack itself.
TEST(small_stack_native_output, the_deepest_nesting_runs_under_a_small_soft_limit) {
#ifdef _WIN32
  GTEST_SKIP()
      << "no POSIX shell to lower the stack's soft limit; there the stack is given when linking";
#endif
  const suite_support::input_file keys("-63949\r-32768\r\r");
  suite_support::process_options options;
  options.environment = {{"CONSOLE_DUMP", "text"}};
  options.arguments = {"-c", "ulimit -S -s 64 && exec \"$0\"",
                       suite_test::program_path("binomial_coefficient")};
  const auto run = suite_support::run_process("/bin/sh", keys, options);
  EXPECT_EQ(run.exit_code, 0) << run.standard_error;
  EXPECT_NE(run.standard_output.find(" = 0.0000000000"), std::string::npos) << run.standard_output;
}

}  // namespace
