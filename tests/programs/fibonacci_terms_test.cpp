/*
 * Drives the Fibonacci program with scripted keys and checks the term it prints, the number of
 * recursive calls it reports and the way it stops. One suite covers answers that give a result on
 * rows 5 and 7, another covers answers that end in a runtime error, where the row of the report
 * tells how far the program got. The remaining tests cover the final wait, skipped empty lines and
 * the colours of the whole screen. Exit code 255 marks a script that ran out while the program was
 * still waiting.
 */
#include <gtest/gtest.h>

#include "console/colour.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
namespace colour = console::colour;

using suite_test::run_scripted;

constexpr const char* heading = "Berechnung beliebiger Folgenglieder aus der Fibonacci-Folge";

// The script has no final Enter, so this is the screen during the wait. Rows 8 to 25 must be blank
// and the cursor must stand at the start of row 8.
TEST(fibonacci_terms, tenth_term_fills_rows_1_to_7_and_waits_on_row_8) {
  const auto run = run_scripted("fibonacci_terms", "10\r");
  EXPECT_EQ(run.exit_code, 255);  // still waiting for the final Enter
  EXPECT_EQ(run.row(1), heading);
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "Bitte n eingeben: 10");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), "Das 10. Folgenglied lautet: 55");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "Aufrufe: 9");
  EXPECT_TRUE(rows_are(run, 8, 25, {}));
  EXPECT_EQ(run.cursor(), "1,8");
}

// The final wait echoes a whole line and ends at its Enter. That happens on row 8, far from the
// bottom, so nothing scrolls and the earlier rows keep their numbers.
TEST(fibonacci_terms, final_enter_echoes_what_is_typed_and_ends_with_0) {
  const auto run = run_scripted("fibonacci_terms", "10\rfertig\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.process_exit, 0);
  EXPECT_EQ(run.row(7), "Aufrufe: 9");
  EXPECT_EQ(run.row(8), "fertig");
  EXPECT_EQ(run.cursor(), "1,9");
}

struct term_case {
  const char* answer;
  const char* row_5;
  const char* row_7;
  friend void PrintTo(const term_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.answer);
  }
};

// The expected count of calls is n - 1 from n = 2 on and 1 below that, so it grows linearly: 50
// needs 49 calls. For 65539 the low 16 bits are 3, which gives term 2 and 2 calls; 40000 becomes
// -25536 as a signed 16-bit number and gives 1 after a single call.
class fibonacci_results : public testing::TestWithParam<term_case> {};

TEST_P(fibonacci_results, rows_5_and_7) {
  const auto& c = GetParam();
  const auto run = run_scripted("fibonacci_terms", std::string(c.answer) + "\r\r");
  EXPECT_EQ(run.row(5), c.row_5);
  EXPECT_EQ(run.row(7), c.row_7);
  EXPECT_EQ(run.exit_code, 0);
}

// Terms from 2^64 on are rounded sums; from 1e36 on the scientific form starts with a blank.
// The term number shown is n as read, the recursion runs on its low 16 bits.
INSTANTIATE_TEST_SUITE_P(
    worked_examples, fibonacci_results,
    testing::Values(
        term_case{"1", "Das 1. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"2", "Das 2. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"0", "Das 0. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"-5", "Das -5. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"3", "Das 3. Folgenglied lautet: 2", "Aufrufe: 2"},
        term_case{"50", "Das 50. Folgenglied lautet: 12586269025", "Aufrufe: 49"},
        term_case{"87", "Das 87. Folgenglied lautet: 679891637638612258", "Aufrufe: 86"},
        term_case{"88", "Das 88. Folgenglied lautet: 1100087778366101930", "Aufrufe: 87"},
        term_case{"100", "Das 100. Folgenglied lautet: 354224848179261915000", "Aufrufe: 99"},
        term_case{"173", "Das 173. Folgenglied lautet: 638817435613190342000000000000000000",
                  "Aufrufe: 172"},
        term_case{"174", "Das 174. Folgenglied lautet:  1.03362832342818950E+0036", "Aufrufe: 173"},
        term_case{"600", "Das 600. Folgenglied lautet:  1.10433070572952242E+0125", "Aufrufe: 599"},
        term_case{"65539", "Das 65539. Folgenglied lautet: 2", "Aufrufe: 2"},
        term_case{"40000", "Das 40000. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"65536", "Das 65536. Folgenglied lautet: 1", "Aufrufe: 1"},
        term_case{"+7", "Das 7. Folgenglied lautet: 13", "Aufrufe: 6"},
        term_case{"$7", "Das 7. Folgenglied lautet: 13", "Aufrufe: 6"},
        term_case{"  7 12", "Das 7. Folgenglied lautet: 13", "Aufrufe: 6"}));

struct failure_case {
  const char* answer;
  // The row tells the two kinds of failure apart: an unreadable answer stops before the empty row
  // 4 is written, the stack check stops after it.
  int report_row;  // 4 right after the read, 5 after the empty row 4
  const char* report;
  int exit_code;
  friend void PrintTo(const failure_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.answer);
  }
};

class fibonacci_failures : public testing::TestWithParam<failure_case> {};

TEST_P(fibonacci_failures, report_below_the_question_and_nothing_of_the_result) {
  const auto& c = GetParam();
  const auto run = run_scripted("fibonacci_terms", std::string(c.answer) + "\r\r");
  EXPECT_EQ(run.row(3), "Bitte n eingeben: " + std::string(c.answer));
  // Builds the rows expected from row 4 on, with the report as the last one: report_row 4 gives
  // one element, report_row 5 gives an empty row and then the report. The range runs to row 25, so
  // leftovers of a result further down would be noticed.
  std::vector<std::string> from_row_4(static_cast<std::size_t>(c.report_row - 3));
  from_row_4.back() = c.report;
  EXPECT_TRUE(rows_are(run, 4, 25, from_row_4));
  EXPECT_EQ(run.exit_code, c.exit_code);
  EXPECT_EQ(run.process_exit, c.exit_code);
}

constexpr const char* unreadable = "Runtime error 106 at read_integer in fibonacci_terms.";
constexpr const char* too_deep = "Runtime error 202 at stack check in fibonacci_pair.";

// 2147483648 is one more than a signed 32-bit integer holds and fails in the read. 30000 and 32767
// are read and stay positive in 16 bits, so they recurse until the stack check stops them.
INSTANTIATE_TEST_SUITE_P(errors, fibonacci_failures,
                         testing::Values(failure_case{"abc", 4, unreadable, 106},
                                         failure_case{"2.5", 4, unreadable, 106},
                                         failure_case{"2147483648", 4, unreadable, 106},
                                         failure_case{"7x", 4, unreadable, 106},
                                         failure_case{"30000", 5, too_deep, 202},
                                         failure_case{"32767", 5, too_deep, 202}));

// Without the Enter the same "abc" is not yet judged: the program goes on waiting and row 4 stays
// empty.
TEST(fibonacci_terms, unreadable_answer_is_refused_only_after_its_enter) {
  const auto run = run_scripted("fibonacci_terms", "abc");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(3), "Bitte n eingeben: abc");
  EXPECT_EQ(run.row(4), "");
}

// A line of blanks counts as empty too. Two such lines move the echoed 10 from row 3 to row 5 and
// the two result rows from 5 and 7 to 7 and 9.
TEST(fibonacci_terms, empty_lines_move_the_later_rows_down) {
  const auto run = run_scripted("fibonacci_terms", "\r  \r10\r\r");
  EXPECT_EQ(run.row(3), "Bitte n eingeben:");
  EXPECT_EQ(run.row(5), "10");
  EXPECT_EQ(run.row(7), "Das 10. Folgenglied lautet: 55");
  EXPECT_EQ(run.row(9), "Aufrufe: 9");
  EXPECT_EQ(run.exit_code, 0);
}

// 0x9E is yellow on blue, 0x1E, with the blink bit 0x80 added. Each cell must show the colours
// without that bit.
TEST(fibonacci_terms, all_text_keeps_the_start_colours_without_blink) {
  constexpr int yellow_on_blue = attribute_of(colour::yellow, colour::blue);
  const auto run = run_scripted("fibonacci_terms", "174\r\r", {{"CONSOLE_ATTRIBUTE", "0x9E"}});
  EXPECT_EQ(run.exit_code, 0);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT ends the test at the first wrong cell; EXPECT could report up to 2000 of them.
      ASSERT_EQ(run.attribute(column, row), yellow_on_blue) << column << "," << row;
    }
  }
}

}  // namespace
