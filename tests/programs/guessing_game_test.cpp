/*
 * Plays the two-player guessing game by script: player 1 types a secret number that shows as
 * asterisks, then player 2 has six guesses. The two inputs follow different rules, and the suites
 * keep them apart: a bad secret clears the screen and is asked for again, while an unreadable
 * guess ends the run with error 106. Each miss takes two rows, the guess and its hint, so the
 * expected rows of the closing messages follow from the number of guesses. Scripts that end early
 * leave exit code 255 and show the screen in the middle of a game.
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

constexpr int light_grey = attribute_of(colour::light_grey, colour::black);
constexpr int white = attribute_of(colour::white, colour::black);
constexpr int yellow = attribute_of(colour::yellow, colour::black);

// The trailing blank belongs to the prompt and makes it 72 columns wide, hence the cursor in
// column 73. row() drops blanks at the end, so tests that expect a bare prompt cut the last
// character off.
const std::string player_1 =
    "Spieler 1, bitte gib eine gedachte Geheimzahl ein (zwischen 1 und 100): ";
const std::string player_2 = "Spieler 2, bitte jetzt raten : ";

// Kept as a string of its own because a hex escape takes in all hex digits that follow it: "\x1b5"
// would not be Escape and then 5. up and f1 are built from it at start-up, so it has to stay
// defined above them.
const std::string esc = "\x1b";
const std::string up = esc + "[A";  // a two-part key: 0, then its scan code
const std::string f1 = esc + "OP";

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

TEST(guessing_game, start_screen_has_the_full_heading_and_the_white_prompt) {
  const auto run = run_scripted("guessing_game", "");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(1), repeated("▒", 24) + " Talvek's lustiges Zahlenraten! " + repeated("▒", 24));
  EXPECT_EQ(run.rows[0].size(), 80u);
  EXPECT_EQ(run.attribute(1, 1), light_grey);
  EXPECT_EQ(run.attribute(80, 1), light_grey);
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.row(3), "");
  EXPECT_EQ(run.row(4), player_1.substr(0, player_1.size() - 1));
  EXPECT_EQ(run.attribute(1, 4), white);
  EXPECT_EQ(run.cursor(), "73,4");
}

struct asterisk_case {
  std::string keys;
  // Counts the characters the program receives, not the keys pressed: "5" and the up arrow give 1
  // + 2 = 3. Backspace adds an asterisk too and removes none, so "4\b2" also gives 3.
  int asterisks;
  friend void PrintTo(const asterisk_case& c, std::ostream* out) {
    *out << testing::PrintToString(c.keys);
  }
};

class guessing_game_asterisks : public testing::TestWithParam<asterisk_case> {};

// Every key of player 1 is answered by one asterisk, none edits the entry.
TEST_P(guessing_game_asterisks, one_asterisk_for_each_key_before_enter) {
  const auto& c = GetParam();
  const auto run = run_scripted("guessing_game", c.keys);
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(4), player_1 + std::string(static_cast<std::size_t>(c.asterisks), '*'));
}

INSTANTIATE_TEST_SUITE_P(keys, guessing_game_asterisks,
                         testing::Values(asterisk_case{"42", 2}, asterisk_case{"4\b2", 3},
                                         asterisk_case{"4\x7f", 2}, asterisk_case{esc + "5", 2},
                                         asterisk_case{"5" + up, 3}, asterisk_case{f1, 2}));

// Eight asterisks fill the rest of row 4 behind the 72 columns of the prompt, three full rows take
// 240, and 52 remain: 8 + 240 + 52 = 300. The display goes on although the stored entry ends at
// 255 characters.
TEST(guessing_game, asterisks_go_on_past_255_characters_and_wrap) {
  const auto run = run_scripted("guessing_game", std::string(300, '7'));
  EXPECT_EQ(run.row(4), player_1 + std::string(8, '*'));
  EXPECT_EQ(run.row(5), std::string(80, '*'));
  EXPECT_EQ(run.row(6), std::string(80, '*'));
  EXPECT_EQ(run.row(7), std::string(80, '*'));
  EXPECT_EQ(run.row(8), std::string(52, '*'));
}

// Pairs what player 1 types with the number it must be read as. That number is then typed as the
// first guess, so a wrong reading shows up as a miss.
class guessing_game_accepted : public testing::TestWithParam<std::pair<std::string, int>> {};

TEST_P(guessing_game_accepted, entry_is_taken_and_its_number_wins_at_once) {
  const auto& [entry, number] = GetParam();
  const auto run = run_scripted("guessing_game", entry + "\r" + std::to_string(number) + "\r\r");
  EXPECT_EQ(run.exit_code, 0) << entry;
  EXPECT_EQ(run.row(1), "") << entry;
  EXPECT_EQ(run.row(2), player_2 + std::to_string(number)) << entry;
  EXPECT_EQ(run.row(4), "Du hast gewonnen!") << entry;
  EXPECT_EQ(run.row(6), "DU BIST DER GROSSE SIEGER, MIT 1 VERSUCHEN!") << entry;
}

INSTANTIATE_TEST_SUITE_P(
    entries, guessing_game_accepted,
    testing::Values(std::pair<std::string, int>{"100", 100}, std::pair<std::string, int>{"1", 1},
                    std::pair<std::string, int>{"007", 7}, std::pair<std::string, int>{" 7", 7},
                    std::pair<std::string, int>{"+7", 7}, std::pair<std::string, int>{"$64", 100},
                    // 255 characters are kept; the digits after them are dropped.
                    std::pair<std::string, int>{std::string(253, ' ') + "42999", 42}));

class guessing_game_rejected : public testing::TestWithParam<std::string> {};

// The clear removes the heading as well, so the second prompt stands on row 1 and not on row 4,
// still in white.
TEST_P(guessing_game_rejected, entry_clears_and_asks_again_on_row_1) {
  const auto& entry = GetParam();
  const auto run = run_scripted("guessing_game", entry + "\r");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(1), player_1.substr(0, player_1.size() - 1));
  EXPECT_EQ(run.attribute(1, 1), white);
  EXPECT_TRUE(rows_are(run, 2, 25, {}));
  EXPECT_EQ(run.cursor(), "73,1");
}

// 298, 65578 and 4294967338 are 42 plus 2^8, 2^16 and 2^32: cut to 8, 16 or 32 bits they would
// pass as 42, so the range has to be checked on the full value. A blank behind the number is
// refused, although one in front is accepted.
INSTANTIATE_TEST_SUITE_P(entries, guessing_game_rejected,
                         testing::Values("", "0", "101", "-5", "7 ", "abc", "4\b2", esc + "7",
                                         "7" + up, "298", "65578", "2147483648", "4294967338"));

TEST(guessing_game, a_rejected_entry_is_asked_again_until_one_is_taken) {
  const auto run = run_scripted("guessing_game", "0\r101\r42\r42\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(2), player_2 + "42");
  EXPECT_EQ(run.row(6), "DU BIST DER GROSSE SIEGER, MIT 1 VERSUCHEN!");
}

TEST(guessing_game, the_entry_is_written_unmasked_before_the_screen_is_cleared) {
  // A bell in the entry shows that it reached the screen: it beeps.
  const auto run = run_scripted("guessing_game", "\a5\r");
  // The clear wipes the written entry, so the final screen cannot show it. The count of one also
  // means that the key itself did not beep when it was typed.
  EXPECT_EQ(run.beeps, 1);
  EXPECT_EQ(run.row(1), player_1.substr(0, player_1.size() - 1));
}

TEST(guessing_game, won_game_with_three_guesses) {
  const auto run = run_scripted("guessing_game", "42\r50\r25\r42\r");
  EXPECT_EQ(run.exit_code, 255);  // waiting for the final Enter
  // Taking the secret clears the screen and leaves row 1 empty. Guesses stand on rows 2, 4 and 6
  // with a hint below each miss; after the hit come a blank row, the win on row 8, another blank
  // row and the count on row 10.
  const std::vector<std::string> rows = {"",          player_2 + "50",
                                         " zu groß",  player_2 + "25",
                                         " zu klein", player_2 + "42",
                                         "",          "Du hast gewonnen!",
                                         "",          "DU BIST DER GROSSE SIEGER, MIT 3 VERSUCHEN!",
                                         ""};
  EXPECT_TRUE(rows_are(run, 1, static_cast<int>(rows.size()), rows));
  EXPECT_EQ(run.attribute(1, 2), light_grey);
  EXPECT_EQ(run.attribute(32, 2), light_grey);  // the echoed guess
  EXPECT_EQ(run.attribute(2, 3), white);
  EXPECT_EQ(run.attribute(1, 8), white);
  EXPECT_EQ(run.attribute(1, 10), yellow);
  EXPECT_EQ(run.cursor(), "1,11");

  const auto ended = run_scripted("guessing_game", "42\r50\r25\r42\r\r");
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.process_exit, 0);
}

// The hit is tested before the attempts are declared used up: the sixth guess on row 12 still
// wins, with no hint below it.
TEST(guessing_game, hit_with_the_sixth_guess_is_a_win) {
  const auto run = run_scripted("guessing_game", "42\r1\r2\r3\r99\r98\r42\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(10), player_2 + "98");
  EXPECT_EQ(run.row(11), " zu groß");
  EXPECT_EQ(run.row(12), player_2 + "42");
  EXPECT_EQ(run.row(14), "Du hast gewonnen!");
  EXPECT_EQ(run.row(16), "DU BIST DER GROSSE SIEGER, MIT 6 VERSUCHEN!");
}

// After the sixth miss the hint is still given on row 13, then the loss on row 15 takes the place
// of both winning lines.
TEST(guessing_game, six_misses_lose) {
  const auto run = run_scripted("guessing_game", "42\r1\r2\r3\r99\r98\r97\r");
  EXPECT_EQ(run.exit_code, 255);
  EXPECT_EQ(run.row(2), player_2 + "1");
  EXPECT_EQ(run.row(3), " zu klein");
  EXPECT_EQ(run.row(12), player_2 + "97");
  EXPECT_EQ(run.row(13), " zu groß");
  EXPECT_EQ(run.row(14), "");
  EXPECT_EQ(run.row(15), "DU HAST VERLOREN. DU HAST LEIDER KEINE VERSUCHE MEHR. ;->");
  EXPECT_EQ(run.attribute(1, 15), yellow);
  EXPECT_EQ(run.cursor(), "1,16");
}

// Only the 50 of "50 60" is compared, though the whole line is echoed. The empty line costs a row
// but no attempt, so the 42 on row 5 counts as the second guess.
TEST(guessing_game, rest_of_a_guess_line_and_empty_lines_are_not_guesses) {
  const auto run = run_scripted("guessing_game", "42\r50 60\r\r42\r\r");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.row(2), player_2 + "50 60");
  EXPECT_EQ(run.row(3), " zu groß");
  EXPECT_EQ(run.row(4), player_2.substr(0, player_2.size() - 1));
  EXPECT_EQ(run.row(5), "42");
  EXPECT_EQ(run.row(6), "");
  EXPECT_EQ(run.row(7), "Du hast gewonnen!");
  EXPECT_EQ(run.row(9), "DU BIST DER GROSSE SIEGER, MIT 2 VERSUCHEN!");
}

// Guesses are not held to 1 to 100 as the secret is: -3 and the largest 32-bit value get an
// ordinary hint. One more, 2147483648, can no longer be read and belongs to the suite below.
TEST(guessing_game, extreme_guesses_count_as_attempts) {
  const auto run = run_scripted("guessing_game", "42\r-3\r2147483647\r");
  EXPECT_EQ(run.row(3), " zu klein");
  EXPECT_EQ(run.row(5), " zu groß");
}

class guessing_game_unreadable : public testing::TestWithParam<std::string> {};

TEST_P(guessing_game_unreadable, guess_stops_with_106_below_its_line) {
  const auto& guess = GetParam();
  // The script goes on with the winning 42, so exit code 106 shows that the program stops at the
  // bad guess and does not ask again.
  const auto run = run_scripted("guessing_game", "42\r" + guess + "\r42\r\r");
  EXPECT_EQ(run.exit_code, 106);
  EXPECT_EQ(run.process_exit, 106);
  EXPECT_EQ(run.row(2), player_2 + guess);
  EXPECT_EQ(run.row(3), "Runtime error 106 at read_integer in guessing_game.");
}

INSTANTIATE_TEST_SUITE_P(guesses, guessing_game_unreadable,
                         testing::Values("abc", "2147483648", "12a", "1.5"));

}  // namespace
