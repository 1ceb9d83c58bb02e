/*
 * Runs the number base program with scripted keys and compares the screen it leaves, its exit code
 * and its elapsed time with expected values. A usual script answers n, then the base, then the
 * final wait, with \r as Enter. Leaving out the last Enter stops the run in that wait with exit
 * code 255. The parameterized suite sends a table of scripts through one test body; the single
 * tests cover the dialogue itself: refused bases, base 0, empty lines and unreadable answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int white = attribute_of(colour::white, colour::black);
constexpr int yellow = attribute_of(colour::yellow, colour::black);
constexpr int blinking_light_red = attribute_of(colour::light_red, colour::black, true);

constexpr const char* warning = "Das Ergebnis wird falsch sein (Basis >10)!";

TEST(base_conversion, ten_in_base_two_fills_every_row_in_its_colour) {
  const auto run = run_scripted("base_conversion", "10\r2\r");
  EXPECT_EQ(run.exit_code, 255) << "waits for the final Enter";
  EXPECT_EQ(run.row(1), "Bitte n eingeben: 10");
  EXPECT_EQ(run.row(2), "Welches Zahlensystem? [<10]: 2");
  EXPECT_TRUE(rows_are(run, 3, 10, {}));
  EXPECT_EQ(run.row(11), "Die Zahl im 2er-System lautet: 1010");
  EXPECT_EQ(run.row(12), "");
  EXPECT_EQ(run.row(13), "");
  EXPECT_EQ(run.row(14).size(), 49u);
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.attribute(1, 1), white);
  EXPECT_EQ(run.attribute(1, 2), white);
  EXPECT_EQ(run.attribute(1, 11), yellow);
  EXPECT_EQ(run.attribute(1, 14), yellow);
  EXPECT_EQ(run.cursor(), "1,15");

  const auto ended = run_scripted("base_conversion", "10\r2\r\r");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

// One scripted run and what it must leave behind. An empty string for a row means that the row
// must be blank, not that it goes unchecked.
struct conversion_case {
  const char* keys;
  const char* row_10;  // empty, or the fatal-error report
  const char* row_11;
  const char* row_25;  // the warning for bases above 10
  int exit_code;
  // GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter.
  // PrintToString writes \r as an escape, so the keys stay legible in the report.
  friend void PrintTo(const conversion_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.keys);
  }
};

class conversions : public testing::TestWithParam<conversion_case> {};

TEST_P(conversions, result_row_warning_and_exit_code) {
  const auto& c = GetParam();
  const auto run = run_scripted("base_conversion", c.keys);
  EXPECT_EQ(run.row(10), c.row_10);
  EXPECT_EQ(run.row(11), c.row_11);
  EXPECT_EQ(run.row(25), c.row_25);
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.process_exit, c.exit_code);
  // A blank row has no warning colour to check. The warning is 42 characters long, so columns 1
  // and 42 hold its first and last characters.
  if (*c.row_25 != '\0') {
    EXPECT_EQ(run.attribute(1, 25), blinking_light_red);
    EXPECT_EQ(run.attribute(42, 25), blinking_light_red);
  }
}

// The results agree with truncating division. 1000 in base 11 is 8·121 + 2·11 + 10, and the
// remainder 10 is written as two digits, giving 8210. 7 / -2 is -3 with remainder 1, and -3 leaves
// -1, so the row reads -11. Runs that end in a runtime error do not reach the final wait, so their
// keys have one \r fewer.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, conversions,
    testing::Values(
        conversion_case{"100\r8\r\r", "", "Die Zahl im 8er-System lautet: 144", "", 0},
        conversion_case{"26\r3\r\r", "", "Die Zahl im 3er-System lautet: 222", "", 0},
        conversion_case{"9\r9\r\r", "", "Die Zahl im 9er-System lautet: 10", "", 0},
        conversion_case{"1234\r10\r\r", "", "Die Zahl im 10er-System lautet: 1234", "", 0},
        conversion_case{"32767\r2\r\r", "", "Die Zahl im 2er-System lautet: 111111111111111", "",
                        0},
        conversion_case{"0\r2\r\r", "", "Die Zahl im 2er-System lautet: 0", "", 0},
        conversion_case{"1\r2\r\r", "", "Die Zahl im 2er-System lautet: 1", "", 0},
        conversion_case{"-7\r2\r\r", "", "Die Zahl im 2er-System lautet: -1", "", 0},
        conversion_case{"-10\r2\r\r", "", "Die Zahl im 2er-System lautet: 0", "", 0},
        // Remainders of 10 and more take two decimal places.
        conversion_case{"255\r16\r\r", "", "Die Zahl im 16er-System lautet: 1515", warning, 0},
        conversion_case{"1000\r11\r\r", "", "Die Zahl im 11er-System lautet: 8210", warning, 0},
        conversion_case{"100\r100\r\r", "", "Die Zahl im 100er-System lautet: 10", warning, 0},
        // Both answers keep their low 16 bits: 70000 is 4464, 65538 is 2.
        conversion_case{"70000\r10\r\r", "", "Die Zahl im 10er-System lautet: 4464", "", 0},
        conversion_case{"5\r65538\r\r", "", "Die Zahl im 2er-System lautet: 101", "", 0},
        // Negative bases are not refused: some pairs end normally, others run out of stack.
        conversion_case{"7\r-2\r\r", "", "Die Zahl im -2er-System lautet: -11", "", 0},
        conversion_case{"5\r-1\r\r", "", "Die Zahl im -1er-System lautet: 00", "", 0},
        conversion_case{"0\r-1\r", "Runtime error 202 at stack check in to_base.", "", "", 202},
        conversion_case{"1\r-1\r", "Runtime error 202 at stack check in to_base.", "", "", 202},
        conversion_case{"5\r-2\r", "Runtime error 202 at stack check in to_base.", "", "", 202},
        conversion_case{"-32768\r-1\r", "Runtime error 200 at division in to_base.", "", "", 200},
        // What follows a number on its line is discarded.
        conversion_case{"10 2\r8 3\r\r", "", "Die Zahl im 8er-System lautet: 12", "", 0}));

TEST(base_conversion, base_one_is_refused_for_two_seconds_and_asked_again) {
  const auto run = run_scripted("base_conversion", "10\r1\r10\r1\r7\r2\r\r");
  EXPECT_EQ(run.exit_code, 0);
  // Two refusals of 2000 ms each. Exact equality also means that no other waiting time may be
  // counted.
  EXPECT_EQ(run.elapsed_ms, 4000u);
  // The repeated dialogue reuses rows 1 and 2, so the last answers, 7 and 2, are what remains.
  EXPECT_EQ(run.row(1), "Bitte n eingeben: 7");
  EXPECT_EQ(run.row(2), "Welches Zahlensystem? [<10]: 2");
  EXPECT_EQ(run.row(11), "Die Zahl im 2er-System lautet: 111");
  EXPECT_EQ(run.row(25), "") << "the refusal is cleared away";
}

TEST(base_conversion, base_zero_ends_at_once_even_after_a_refusal) {
  for (const char* keys : {"10\r0\r", "10\r1\r12\r0\r"}) {
    const auto run = run_scripted("base_conversion", keys);
    EXPECT_EQ(run.exit_code, 0) << keys;
    EXPECT_EQ(run.process_exit, 0) << keys;
    // The question is 29 characters long including its last blank; cutting there leaves the echoed
    // 0 out of the comparison.
    EXPECT_EQ(run.row(2).substr(0, 29), "Welches Zahlensystem? [<10]: ") << keys;
    EXPECT_EQ(run.row(3), "") << keys;
    EXPECT_EQ(run.row(11), "") << keys;
    EXPECT_EQ(run.cursor(), "1,3") << keys;
  }
}

TEST(base_conversion, empty_line_moves_the_dialogue_but_not_the_result) {
  // The first Enter gives no number, so reading goes on in row 2. The second question moves down
  // with it, yet the result stays in row 11.
  const auto run = run_scripted("base_conversion", "\r10\r2\r\r");
  EXPECT_EQ(run.row(1), "Bitte n eingeben:");
  EXPECT_EQ(run.row(2), "10");
  EXPECT_EQ(run.row(3), "Welches Zahlensystem? [<10]: 2");
  EXPECT_EQ(run.row(11), "Die Zahl im 2er-System lautet: 1010");
}

TEST(base_conversion, unreadable_answer_to_either_question_ends_with_106) {
  const auto for_n = run_scripted("base_conversion", "abc\r2\r\r");
  EXPECT_EQ(for_n.exit_code, 106);
  EXPECT_EQ(for_n.row(1), "Bitte n eingeben: abc");
  EXPECT_EQ(for_n.row(2), "Runtime error 106 at read_integer in base_conversion.");

  // A digit followed by a letter is refused, unlike "10 2" in the table above, where a blank ends
  // the number.
  const auto for_base = run_scripted("base_conversion", "10\r2x\r\r");
  EXPECT_EQ(for_base.exit_code, 106);
  EXPECT_EQ(for_base.row(2), "Welches Zahlensystem? [<10]: 2x");
  EXPECT_EQ(for_base.row(3), "Runtime error 106 at read_integer in base_conversion.");
}

}  // namespace
