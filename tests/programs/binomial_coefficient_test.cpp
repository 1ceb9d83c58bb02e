#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int yellow_on_black = attribute_of(colour::yellow, colour::black);
constexpr int white_on_black = attribute_of(colour::white, colour::black);

constexpr const char* credit_line = "Teil der Schulmathematik-Suite mit 15 Programmen.";
constexpr const char* bar_row = " ───────────   = ";
constexpr const char* not_computable = "Der Wert kann nicht berechnet werden.";

std::string keys_of(const std::string& n, const std::string& k) {
  return n + "\r" + k + "\r\r";
}

TEST(binomial_coefficient, five_over_two_fills_every_row_in_its_colour) {
  const auto run = run_scripted("binomial_coefficient", "5\r2\r");
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  const std::vector<std::string> rows = {
      "Berechnung von N ÜBER K",
      "",
      "Bitte n eingeben: 5",
      "Bitte k eingeben: 2",
      "",
      "     n!",
      std::string(bar_row) + "10.0000000000",
      " k! * (n-k)!",
  };
  EXPECT_TRUE(rows_are(run, 1, 24, rows));
  EXPECT_EQ(run.row(25), credit_line);
  EXPECT_EQ(run.cursor(), "50,25");
  EXPECT_EQ(run.attribute(1, 1), yellow_on_black);
  EXPECT_EQ(run.attribute(1, 3), white_on_black);
  EXPECT_EQ(run.attribute(19, 4), white_on_black);  // the echoed answer
  EXPECT_EQ(run.attribute(6, 6), white_on_black);
  EXPECT_EQ(run.attribute(2, 7), white_on_black);
  EXPECT_EQ(run.attribute(18, 7), white_on_black);  // the value starts in column 18
  EXPECT_EQ(run.attribute(12, 8), white_on_black);
  EXPECT_EQ(run.attribute(1, 25), yellow_on_black);
  EXPECT_EQ(
      run.attribute(80, 12),
      attribute_of(colour::light_grey, colour::black));  // blank in the colours found at start

  // The Enter on row 25 scrolls the screen up by one row.
  const auto ended = run_scripted("binomial_coefficient", keys_of("5", "2"));
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
  EXPECT_EQ(ended.row(1), "");
  EXPECT_EQ(ended.row(6), std::string(bar_row) + "10.0000000000");
  EXPECT_EQ(ended.row(24), credit_line);
  EXPECT_EQ(ended.row(25), "");
  EXPECT_EQ(ended.cursor(), "1,25");
}

TEST(binomial_coefficient, keeps_the_background_found_at_start) {
  const auto run = run_scripted("binomial_coefficient", "5\r2\r", {{"CONSOLE_ATTRIBUTE", "0x17"}});
  EXPECT_EQ(run.attribute(1, 1), attribute_of(colour::yellow, colour::blue));
  EXPECT_EQ(run.attribute(2, 7), attribute_of(colour::white, colour::blue));
  EXPECT_EQ(run.attribute(80, 12), attribute_of(colour::light_grey, colour::blue));
  EXPECT_EQ(run.attribute(1, 25), attribute_of(colour::yellow, colour::blue));
}

struct value_case {
  const char* n;
  const char* k;
  const char* value;  // behind the bar on row 7; nullptr when it cannot be computed
  friend void PrintTo(const value_case& v, std::ostream* out) { *out << v.n << " over " << v.k; }
};

class values : public testing::TestWithParam<value_case> {};

TEST_P(values, fraction_and_value_or_not_computable) {
  const auto& v = GetParam();
  const auto run = run_scripted("binomial_coefficient", std::string(v.n) + "\r" + v.k + "\r");
  ASSERT_EQ(run.exit_code, 255) << "waits for the final Enter";
  EXPECT_EQ(run.row(5), "");
  if (v.value != nullptr) {
    EXPECT_EQ(run.row(6), "     n!");
    EXPECT_EQ(run.row(7), std::string(bar_row) + v.value);
    EXPECT_EQ(run.row(8), " k! * (n-k)!");
  } else {
    EXPECT_EQ(run.row(6), "");
    EXPECT_EQ(run.row(7), not_computable);
    EXPECT_EQ(run.row(8), "");
  }
  EXPECT_EQ(run.row(25), credit_line);
}

INSTANTIATE_TEST_SUITE_P(
    worked_examples, values,
    testing::Values(value_case{"10", "3", "120.0000000000"},
                    value_case{"12", "6", "924.0000000000"},
                    // k > n: (n - k)! = (-2)! = 1.
                    value_case{"3", "5", "0.0500000000"}, value_case{"-3", "2", "0.5000000000"},
                    // 32! and 33! both wrap to -2147483648.
                    value_case{"33", "1", "1.0000000000"},
                    // Wrapped factorials give values that are no binomial coefficients, with
                    // at most 11 significant digits and a sign.
                    value_case{"13", "1", "4.0335011491"}, value_case{"17", "1", "-0.1439595834"},
                    value_case{"20", "10", "11.6597600870"},
                    // Only the low 16 bits reach factorial_of: 0!, 2! and 2!.
                    value_case{"65538", "2", "1.0000000000"},
                    value_case{"$10005", "$10002", "10.0000000000"},
                    // 34! wraps to 0; so do 20! · 20! and 43!.
                    value_case{"34", "0", nullptr}, value_case{"40", "20", nullptr},
                    value_case{"49", "6", nullptr}));

// From 13 on both factorials wrap alike and cancel.
TEST(binomial_coefficient, n_over_0_and_n_over_n_are_1_up_to_33) {
  for (int n = 0; n <= 33; ++n) {
    for (const int k : {0, n}) {
      const auto run =
          run_scripted("binomial_coefficient", std::to_string(n) + "\r" + std::to_string(k) + "\r");
      EXPECT_EQ(run.row(7), std::string(bar_row) + "1.0000000000") << n << " over " << k;
    }
  }
}

TEST(binomial_coefficient, empty_lines_move_the_rows_down) {
  const auto run = run_scripted("binomial_coefficient", "\r5\r2\r");
  EXPECT_EQ(run.row(3), "Bitte n eingeben:");
  EXPECT_EQ(run.row(4), "5");
  EXPECT_EQ(run.row(5), "Bitte k eingeben: 2");
  EXPECT_EQ(run.row(8), std::string(bar_row) + "10.0000000000");
}

struct stop_case {
  const char* keys;
  int row;
  const char* text;
  int exit_code;
  friend void PrintTo(const stop_case& s, std::ostream* out) {
    *out << testing::PrintToString(s.keys);
  }
};

class stops : public testing::TestWithParam<stop_case> {};

TEST_P(stops, report_and_nothing_below_it) {
  const auto& s = GetParam();
  const auto run = run_scripted("binomial_coefficient", s.keys);
  EXPECT_EQ(run.exit_code, s.exit_code);
  EXPECT_EQ(run.process_exit, s.exit_code);
  EXPECT_EQ(run.row(s.row), s.text);
  EXPECT_TRUE(rows_are(run, s.row + 1, 25, {}));
}

INSTANTIATE_TEST_SUITE_P(
    fatal_errors, stops,
    testing::Values(
        // Refused answers stop right after their line; the k prompt never shows.
        stop_case{"2.5\r3\r\r", 4, "Runtime error 106 at read_integer in binomial_coefficient.",
                  106},
        stop_case{"abc\r3\r\r", 4, "Runtime error 106 at read_integer in binomial_coefficient.",
                  106},
        stop_case{"5\r2147483648\r\r", 5,
                  "Runtime error 106 at read_integer in binomial_coefficient.", 106},
        // The recursion runs out of stack: (n - k)! = 1587! nests one level too many below
        // the denominator, and 32767! far too many.
        stop_case{"1587\r0\r\r", 5, "Runtime error 202 at stack check in factorial_of.", 202},
        stop_case{"32767\r0\r\r", 5, "Runtime error 202 at stack check in factorial_of.", 202},
        stop_case{"0\r32767\r\r", 5, "Runtime error 202 at stack check in factorial_of.", 202},
        // A denominator of 1 (both arguments negative), but n arrives as 25536: the rows
        // written before stay.
        stop_case{"-40000\r-20000\r\r", 7,
                  " ───────────   = Runtime error 202 at stack check in factorial_of.", 202}));

// One level less than the stack allows still computes (the factorial wraps to 0).
TEST(binomial_coefficient, deepest_recursion_that_fits) {
  const auto run = run_scripted("binomial_coefficient", keys_of("1586", "0"));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(6), not_computable);  // row 7 before the final Enter scrolled
}

}  // namespace
