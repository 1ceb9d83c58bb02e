/*
 * Runs the quadratic equation program on scripted keys and compares the final screen, its colours,
 * the cursor and the exit codes with expected values. The cases rely on a fixed layout: the
 * answers for a, b and c are echoed from row 4 on, and the result begins on row 9 with the credit
 * line below it. A run needs three readable answers and one more Enter to end with 0; if the keys
 * stop before that Enter it ends with 255. A refused answer ends it with 106, an overflow while
 * solving with 205.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int white_on_blue = attribute_of(colour::white, colour::blue);

// Exactly 80 characters, so it fills its row and wraps the cursor even before the program's own
// line end; a shorter text would leave the cursor one row higher than the tests expect.
constexpr const char* credit_line =
    "Quadratische Gleichungen: eines von 15 Programmen der Schulmathematik-Suite, C++";

// The glyph takes three bytes in UTF-8, so it is appended as a string and count means glyphs, not
// bytes.
std::string bars(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "▒";
  }
  return text;
}

// The last Enter answers no question: it ends the wait after the result.
std::string keys_of(const char* a, const char* b, const char* c) {
  return std::string(a) + "\r" + b + "\r" + c + "\r\r";
}

TEST(quadratic_equation, two_solutions_fill_every_row_in_its_colour) {
  // No closing Enter here, so the screen is seen as it stands during the wait. The equation x*x -
  // 3x + 2 = 0 has the roots 2 and 1.
  const auto run = run_scripted("quadratic_equation", "1\r-3\r2\r");
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  const std::vector<std::string> rows = {
      bars(22) + " Talvek's Quadratische Gleichungen " + bars(23),
      "",
      "Bitte geben Sie die Koeffizienten ein:",
      "a = 1",
      "b = -3",
      "c = 2",
      "",
      "",
      "Zwei Lösungen:",
      "x1 = 2.00000",
      "x2 = 1.00000",
      "",
      credit_line,
  };
  EXPECT_TRUE(rows_are(run, 1, 25, rows));
  // Shifting out the low four bits leaves the background colour. Most rows have no text in column
  // 80, so blue there shows that the whole row was filled.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run.attribute(80, row) >> 4, 1) << "row " << row << " is on blue";
  }
  // Counts screen cells, 22 + 35 + 23, not bytes: the 45 bars alone take 135 bytes.
  EXPECT_EQ(run.rows[0].size(), 80u);
  EXPECT_EQ(run.cursor(), "1,15");  // the credit line wrapped, then its own line end
  EXPECT_EQ(run.attribute(1, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(80, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 3), white_on_blue);
  EXPECT_EQ(run.attribute(5, 6), white_on_blue);  // the echoed answer
  EXPECT_EQ(run.attribute(1, 9), yellow_on_blue);
  EXPECT_EQ(run.attribute(6, 11), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 13), white_on_blue);
  EXPECT_EQ(run.attribute(80, 13), white_on_blue);

  // The same equation with the closing Enter, whose echo moves the cursor from row 15 to row 16
  // and leaves the credit line in place.
  const auto ended = run_scripted("quadratic_equation", keys_of("1", "-3", "2"));
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
  EXPECT_EQ(ended.row(13), credit_line);
  EXPECT_EQ(ended.cursor(), "1,16");
}

// The coefficients are kept as typed text, because the spelling itself is under test and the echo
// is compared with it.
struct solution_case {
  const char* a;
  const char* b;
  const char* c;
  std::vector<std::string> result;  // from row 9
  friend void PrintTo(const solution_case& s, std::ostream* out) {
    *out << s.a << ", " << s.b << ", " << s.c;
  }
};

class solutions : public testing::TestWithParam<solution_case> {};

// The result starts on row 9; one empty row, then the credit line.
TEST_P(solutions, rows_from_9_and_the_credit_line_below) {
  const auto& s = GetParam();
  const auto run = run_scripted("quadratic_equation", keys_of(s.a, s.b, s.c));
  ASSERT_EQ(run.exit_code, 0);
  // The echo shows the whole typed line, including what is not read: "1 9" stands as "a = 1 9"
  // though a is 1.
  EXPECT_EQ(run.row(4), std::string("a = ") + s.a);
  // The credit line's row follows from the number of result rows: three rows take 9 to 11 and put
  // it on row 13, a single row puts it on row 11.
  const int count = static_cast<int>(s.result.size());
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(run.row(9 + k), s.result[static_cast<std::size_t>(k)]) << "row " << 9 + k;
    EXPECT_EQ(run.attribute(1, 9 + k), yellow_on_blue) << "row " << 9 + k;
  }
  EXPECT_EQ(run.row(9 + count), "");
  EXPECT_EQ(run.row(10 + count), credit_line);
}

// Of two solutions the larger comes first: for 1, -1, -1 they are 0.5 + 1.11803 and 0.5 - 1.11803.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, solutions,
    testing::Values(
        solution_case{"1", "-1", "-1", {"Zwei Lösungen:", "x1 = 1.61803", "x2 = -0.61803"}},
        solution_case{"2", "0", "-8", {"Zwei Lösungen:", "x1 = 2.00000", "x2 = -2.00000"}},
        // A double root has no heading line.
        solution_case{"1", "2", "1", {"x = -1.00000"}},
        // p = 0: the double root is 0, never -0.
        solution_case{"1", "0", "0", {"x = 0.00000"}},
        solution_case{"1", "0", "1", {"Keine Lösung!"}},
        solution_case{"0", "0", "0", {"Lösungsmenge = ]R"}},
        solution_case{"0", "0", "3", {"Keine Lösung!"}},
        solution_case{"0", "2", "-4", {"Eine Lösung:", "x = 2.00000"}},
        solution_case{"0", "2", "0", {"Eine Lösung:", "x = 0.00000"}},
        // "-0" is read as zero, so the equation is linear.
        solution_case{"-0", "4", "-2", {"Eine Lösung:", "x = 0.50000"}},
        // Any a other than 0 divides, however small; the forms of a number that are accepted.
        solution_case{"1E-20", "0", "-1E-20", {"Zwei Lösungen:", "x1 = 1.00000", "x2 = -1.00000"}},
        solution_case{"5.", ".5", "-0.5e1", {"Zwei Lösungen:", "x1 = 0.95125", "x2 = -1.05125"}},
        // A typed line with more on it: the rest is discarded.
        solution_case{"1 9", "-2 x", "1", {"x = 1.00000"}}));

TEST(quadratic_equation, result_starts_on_row_9_after_empty_answer_lines) {
  // Three empty lines before c: its answer stands on row 9 and the result is written over it.
  const auto run = run_scripted("quadratic_equation", "1\r-3\r\r\r\r2\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(6), "c =");
  EXPECT_EQ(run.row(7), "");
  EXPECT_EQ(run.row(8), "");
  // The heading is longer than the answer "2" echoed here before, so nothing of that answer
  // remains visible.
  EXPECT_EQ(run.row(9), "Zwei Lösungen:");
  EXPECT_EQ(run.row(10), "x1 = 2.00000");
  EXPECT_EQ(run.row(11), "x2 = 1.00000");
  EXPECT_EQ(run.row(13), credit_line);
}

// The keys go on after the refused answer, enough for a run that wrongly accepted it to reach its
// end; 106 therefore shows that the program stopped there.
struct unreadable_case {
  const char* keys;
  int answer_row;  // the row of the refused answer; the report follows on the next
  const char* answer;
  // PrintToString shows the carriage returns as escapes, which would otherwise garble the test
  // output.
  friend void PrintTo(const unreadable_case& u, std::ostream* out) {
    *out << testing::PrintToString(u.keys);
  }
};

class unreadable_answers : public testing::TestWithParam<unreadable_case> {};

// The report comes right after the Enter of the refused line; no later prompt, no result.
TEST_P(unreadable_answers, stop_with_106_below_the_answer) {
  const auto& u = GetParam();
  const auto run = run_scripted("quadratic_equation", u.keys);
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(u.answer_row), u.answer);
  EXPECT_EQ(run.row(u.answer_row + 1), "Runtime error 106 at read_real in quadratic_equation.");
  EXPECT_TRUE(rows_are(run, u.answer_row + 2, 25, {}));
}

// A number needs a digit, at most one sign and, after an e, a complete exponent; a decimal comma
// is refused. Size counts too: 1e39 is too large, and 1e-64 is refused as well.
INSTANTIATE_TEST_SUITE_P(refused_forms, unreadable_answers,
                         testing::Values(unreadable_case{"abc\r1\r1\r\r", 4, "a = abc"},
                                         unreadable_case{"1\rabc\r2\r\r", 5, "b = abc"},
                                         unreadable_case{"1\r1\r3,5\r\r", 6, "c = 3,5"},
                                         unreadable_case{".\r1\r1\r\r", 4, "a = ."},
                                         unreadable_case{"1e\r1\r1\r\r", 4, "a = 1e"},
                                         unreadable_case{"1\r1e+\r1\r\r", 5, "b = 1e+"},
                                         unreadable_case{"1e99999\r1\r1\r\r", 4, "a = 1e99999"},
                                         unreadable_case{"1e39\r1\r1\r\r", 4, "a = 1e39"},
                                         unreadable_case{"--1\r1\r1\r\r", 4, "a = --1"},
                                         unreadable_case{"1\r1\r1e-64\r\r", 6, "c = 1e-64"}));

// A token of 64 characters is read; one character more and it is refused.
TEST(quadratic_equation, tokens_of_64_characters_are_read_and_of_65_refused) {
  // "1." and 62 zeros make 64 characters with the value 1, so the equation is x*x + 2x + 1 = 0
  // with the double root -1.
  const std::string accepted = "1." + std::string(62, '0');
  const auto run = run_scripted("quadratic_equation", accepted + "\r2\r1\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(9), "x = -1.00000");

  // One more zero leaves the value at 1, so only the length can be the reason for the refusal.
  const auto refused = run_scripted("quadratic_equation", accepted + "0\r2\r1\r\r");
  EXPECT_EQ(refused.exit_code, 106);
  EXPECT_EQ(refused.row(5), "Runtime error 106 at read_real in quadratic_equation.");
}

// Each answer is readable by itself, but dividing by a gives p = 1E30, and its square, near 1E60,
// is far beyond the 1e39 that is already refused as input.
TEST(quadratic_equation, overflowing_square_stops_with_205_after_the_prompts) {
  const auto run = run_scripted("quadratic_equation", keys_of("1E-30", "1", "0"));
  EXPECT_EQ(run.exit_code, 205);
  EXPECT_EQ(run.process_exit, 205);
  EXPECT_EQ(run.row(4), "a = 1E-30");
  EXPECT_EQ(run.row(5), "b = 1");
  EXPECT_EQ(run.row(6), "c = 0");
  // The report stands where the result would begin, not right below the c answer on row 6, and no
  // credit line follows.
  EXPECT_EQ(run.row(9), "Runtime error 205 at real multiplication in solve_quadratic.");
  EXPECT_EQ(run.row(10), "");
}

}  // namespace
