/*
 * Runs square_numbers on scripted keys and checks text, colours, cursor and elapsed time of the
 * screen it leaves. One test goes through a short run row by row; the parameterised ones check
 * only the end of the list, the closing sentence and the time, for limits from negative to
 * overflowing. The last two cover an empty line before the answer and an answer that is not a
 * number.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

// The expected colours are compile-time constants, so attribute_of has to remain usable in
// constant expressions.
constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
constexpr int white_on_blue = attribute_of(colour::white, colour::blue);
constexpr int blinking_yellow_on_blue = attribute_of(colour::yellow, colour::blue, true);

constexpr const char* heading =
    "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ Talvek's Quadratzahlenprogramm ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
constexpr const char* finished_bar = " ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ 100%";
// Starts with the full stop because it follows the limit directly: "... bis 3. Teil einer ...".
constexpr const char* credit_text = ". Teil einer Mathe-Suite in C++";

std::string closing_sentence(const std::string& limit) {
  return "Dies waren die Quadratzahlen von 1 bis " + limit + credit_text;
}

TEST(square_numbers, three_fills_every_row_in_its_colour) {
  // The Enter that would end the program is left out, so the screen is the one shown during the
  // final wait.
  const auto run = run_scripted("square_numbers", "3\r");
  EXPECT_EQ(run.exit_code, 255) << "waits for the final Enter";
  EXPECT_EQ(run.row(1), heading);
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Bis zu welcher Zahl sollen die Quadratzahlen berechnet werden? 3");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), "Berechnung beendet. Die Zahlen werden nun ausgegeben:");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), finished_bar);
  EXPECT_EQ(run.row(8), "");
  EXPECT_EQ(run.row(9), "");
  EXPECT_EQ(run.row(10), "    1² = 1");
  EXPECT_EQ(run.row(11), "    2² = 4");
  EXPECT_EQ(run.row(12), "    3² = 9");
  EXPECT_EQ(run.row(13), "");
  EXPECT_EQ(run.row(14), closing_sentence("3"));
  EXPECT_EQ(run.cursor(), "1,15");
  // 500 ms, then 50 steps of 3 ms, then 1000 ms: 1650 ms in all.
  EXPECT_EQ(run.elapsed_ms, 500u + 50u * 3u + 1000u);

  EXPECT_EQ(run.attribute(1, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(80, 1), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 3), white_on_blue);
  // The white closing text covers the blinking one completely.
  EXPECT_EQ(run.attribute(1, 5), white_on_blue);
  // Column 33 is where the 33 glyphs of the blinking text would end, so columns 1 and 33 together
  // show that both its ends are overwritten.
  EXPECT_EQ(run.attribute(33, 5), white_on_blue);
  EXPECT_EQ(run.attribute(2, 7), white_on_blue);
  // Numbers up to five digits are right-aligned in five columns, which puts the 1 of the first
  // square in column 5.
  EXPECT_EQ(run.attribute(5, 10), yellow_on_blue);
  EXPECT_EQ(run.attribute(1, 14), white_on_blue);
  EXPECT_EQ(run.attribute(80, 25), yellow_on_blue) << "the whole screen is blue";

  const auto ended = run_scripted("square_numbers", "3\r\r");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

// One answer with the time and the end of the list it must lead to. The keys include the final
// Enter, since the test expects exit code 0.
struct squares_case {
  const char* keys;
  std::uint64_t elapsed_ms;
  int last_square_row;  // 0 when nothing is listed
  const char* last_square;
  const char* limit;
  // PrintToString shows the Enters as escapes, where the raw carriage returns would garble the
  // test log.
  friend void PrintTo(const squares_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.keys);
  }
};

class square_lists : public testing::TestWithParam<squares_case> {};

// Each step pauses as many milliseconds as the answer, at most 100, none below 0.
TEST_P(square_lists, last_square_closing_sentence_and_time) {
  const auto& c = GetParam();
  const auto run = run_scripted("square_numbers", c.keys);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.elapsed_ms, c.elapsed_ms);
  // One blank row separates list and closing sentence: for 10 the last square is on row 19 and the
  // sentence on row 21. With no list, the blank is row 10 itself and the sentence follows on row
  // 11.
  const int closing_row = c.last_square_row == 0 ? 11 : c.last_square_row + 2;
  // Row 0 is only the mark for an empty list and must not be looked up on the screen.
  if (c.last_square_row != 0) {
    EXPECT_EQ(run.row(c.last_square_row), c.last_square);
  }
  EXPECT_EQ(run.row(closing_row - 1), "");
  EXPECT_EQ(run.row(closing_row), closing_sentence(c.limit));
}

// Squares are kept in signed 32 bits. 46341 is the first number whose square passes 2147483647:
// 2147488281 - 4294967296 = -2147479015. 65536 squared is exactly 2^32 and leaves 0. The pause
// stops growing at 100 ms a step, so every larger answer takes 500 + 50 * 100 + 1000 = 6500 ms.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, square_lists,
    testing::Values(
        squares_case{"10\r\r", 2000, 19, "   10² = 100", "10"},
        squares_case{"1\r\r", 500 + 50 * 1 + 1000, 10, "    1² = 1", "1"},  // the least listed
        squares_case{"0\r\r", 1500, 0, "", "0"}, squares_case{"-5\r\r", 1500, 0, "", "-5"},
        squares_case{"99\r\r", 500 + 50 * 99 + 1000, 21, "   99² = 9801", "99"},
        // Long lists scroll; the final Enter on row 25 scrolls once more. Squares wrap around.
        squares_case{"100000\r\r", 6500, 21, "100000² = 1410065408", "100000"},
        squares_case{"46341\r\r", 6500, 21, "46341² = -2147479015", "46341"},
        squares_case{"65535\r\r", 6500, 21, "65535² = -131071", "65535"},
        squares_case{"65536\r\r", 6500, 21, "65536² = 0", "65536"}));

// An empty line before the answer moves the bar down one row, while the closing text still goes
// to row 5 and the list still starts two rows below row 8: the blinking text stays on row 6.
TEST(square_numbers, fixed_rows_stay_when_an_empty_line_comes_first) {
  // The answer now stands on row 4, so the waiting text and the bar, placed relative to it, land
  // on rows 6 and 8 instead of 5 and 7.
  const auto run = run_scripted("square_numbers", "\r3\r\r");
  EXPECT_EQ(run.row(3), "Bis zu welcher Zahl sollen die Quadratzahlen berechnet werden?");
  EXPECT_EQ(run.row(4), "3");
  EXPECT_EQ(run.row(5), "Berechnung beendet. Die Zahlen werden nun ausgegeben:");
  EXPECT_EQ(run.row(6), "Bitte warten. Berechnung läuft...");
  EXPECT_EQ(run.attribute(1, 6), blinking_yellow_on_blue);
  EXPECT_EQ(run.attribute(33, 6), blinking_yellow_on_blue);
  EXPECT_EQ(run.row(8), finished_bar);
  EXPECT_EQ(run.row(10), "    1² = 1");
  EXPECT_EQ(run.row(14), closing_sentence("3"));
}

TEST(square_numbers, unreadable_answer_ends_with_106_below_its_line) {
  const auto run = run_scripted("square_numbers", "abc\r\r");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(3), "Bis zu welcher Zahl sollen die Quadratzahlen berechnet werden? abc");
  EXPECT_EQ(run.row(4), "Runtime error 106 at read_integer in square_numbers.");
  // An empty row 5 shows that the program stopped before announcing any calculation.
  EXPECT_EQ(run.row(5), "");
}

}  // namespace
