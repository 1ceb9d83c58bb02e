#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/colour.hpp"
#include "program_process.hpp"
#include "scripted_run.hpp"

namespace {

using console::attribute_of;
using console::plain_attribute;
namespace colour = console::colour;

using suite_test::run_result;

const std::string menu = SUITE_MENU_NAME;
const std::string down = "\x1b[B";
const std::string up = "\x1b[A";
// gcd_recursive's keys to its end: 12, 18, the final Enter.
const std::string gcd_keys = "12\r18\r\r";

// Every dump of the run, one JSON line each: those of the programs started, then the menu's.
std::vector<run_result> dumps_of(const suite_support::process_result& process) {
  std::vector<run_result> dumps;
  std::istringstream lines(process.standard_output);
  for (std::string line; std::getline(lines, line);) {
    run_result dump;
    suite_test::parse_dump(line, dump);
    dump.process_exit = process.exit_code;
    dumps.push_back(dump);
  }
  return dumps;
}

std::vector<run_result> run_menu_at(const std::string& path, const std::string& keys,
                                    bool through_a_pipe) {
  const suite_support::input_file input(keys);
  suite_support::process_options options;
  options.environment["CONSOLE_DUMP"] = "json";
  options.timeout = std::chrono::seconds{60};
  if (!through_a_pipe) {
    return dumps_of(suite_support::run_process(path, input, options));
  }
  options.arguments = {"-c", "cat | \"$0\"", path};
  return dumps_of(suite_support::run_process("/bin/sh", input, options));
}

std::vector<run_result> run_menu(const std::string& keys, bool through_a_pipe = false) {
  return run_menu_at(suite_test::program_path(menu), keys, through_a_pipe);
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

TEST(schulmathematik, lists_the_fifteen_programs_and_waits) {
  const auto dumps = run_menu("");
  ASSERT_EQ(dumps.size(), 1u);
  const auto& screen = dumps[0];
  EXPECT_EQ(screen.exit_code, 255);
  EXPECT_EQ(screen.row(1), "Schulmathematik - Programmauswahl");
  EXPECT_EQ(screen.row(3), "   1  Fibonacci-Folge: beliebige Folgenglieder     fibonacci_terms");
  EXPECT_EQ(screen.row(17), "  15  Zufallszahlen rekursiv sortieren             recursive_sort");
  EXPECT_EQ(screen.row(19), "   0  Ende");
  EXPECT_EQ(screen.row(22), " Ihre Wahl:  1");
  EXPECT_EQ(screen.row(25), "Schulmathematik-Suite, Version " SUITE_VERSION);
  EXPECT_EQ(screen.attribute(1, 1),
            attribute_of(colour::yellow, colour::black));  // the heading in yellow
  EXPECT_EQ(screen.attribute(2, 3),
            attribute_of(colour::yellow, colour::blue));  // the chosen row: yellow on blue
  EXPECT_EQ(screen.attribute(79, 3), attribute_of(colour::white, colour::blue));  // ... to its end
  EXPECT_EQ(screen.attribute(2, 4),
            attribute_of(colour::white, colour::black));  // the others white on black
  EXPECT_EQ(screen.attribute(52, 4), plain_attribute);    // their names in grey
  EXPECT_EQ(screen.cursor(), "15,22");
}

struct choice_case {
  const char* label;
  std::string keys;
  bool through_a_pipe;
};

class menu_choices : public testing::TestWithParam<choice_case> {};

// However gcd_recursive is chosen and the menu quit, the program gets exactly its own keys,
// prints its screen, and the menu's follows.
TEST_P(menu_choices, start_gcd_recursive_and_come_back) {
  const auto& c = GetParam();
  const auto dumps = run_menu(c.keys, c.through_a_pipe);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].row(1), "Berechnung des ggT [REKURSIV]");
  EXPECT_EQ(dumps[0].row(8), "ggT = 6");
  EXPECT_EQ(dumps[0].exit_code, 0);
  EXPECT_EQ(dumps[1].row(22), " Auf Wiedersehen!");
  EXPECT_EQ(dumps[1].row(23), " gcd_recursive ist beendet.");
  EXPECT_EQ(dumps[1].attribute(2, 23), attribute_of(colour::light_green, colour::black));
  EXPECT_EQ(dumps[1].attribute(2, 12),
            attribute_of(colour::yellow, colour::blue));  // gcd_recursive's row still chosen
  EXPECT_EQ(dumps[1].exit_code, 0);
  EXPECT_EQ(dumps[1].process_exit, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ways, menu_choices,
    testing::Values(
        choice_case{"number_then_0", "10\r" + gcd_keys + "0", false},
        choice_case{"arrows_then_esc", repeated(down, 9) + "\r" + gcd_keys + "\x1b", false},
        choice_case{"up_wraps_round", repeated(up, 6) + "\r" + gcd_keys + "0", false},
        choice_case{"end_then_up", "\x1b[F" + repeated(up, 5) + "\r" + gcd_keys + "0", false},
        choice_case{"crlf_line_ends", "10\r\n12\r\n18\r\n\r\n\x1b", false},
        choice_case{"through_a_pipe", "10\r" + gcd_keys + "0", true},
        choice_case{"crlf_through_a_pipe", "10\r\n12\r\n18\r\n\r\n0", true}),
    [](const auto& test) { return std::string(test.param.label); });

// The program a run of the menu started, by the message the menu shows after it; empty when
// none was started.
std::string program_started(const std::vector<run_result>& dumps) {
  if (dumps.size() != 2) {
    return "";
  }
  const std::string message = dumps[1].row(23);
  const std::string ending = " endete mit Code 255.";
  if (!message.starts_with(" ") || !message.ends_with(ending)) {
    return message;
  }
  return message.substr(1, message.size() - 1 - ending.size());
}

// Typing a program's number and Enter starts it, for each of the fifteen: the program reads
// on (here it finds the input ended), and its row stays chosen.
TEST(schulmathematik, every_number_starts_its_program) {
  const char* const programs[] = {
      "fibonacci_terms",      "square_numbers",     "alternating_sum", "factorial",
      "binomial_coefficient", "quadratic_equation", "fraction_adder",  "prime_count",
      "divisor_list",         "gcd_recursive",      "digit_sum",       "digit_sum_table",
      "base_conversion",      "guessing_game",      "recursive_sort"};
  for (int number = 1; number <= 15; ++number) {
    const auto dumps = run_menu(std::to_string(number) + "\r");
    EXPECT_EQ(program_started(dumps), programs[number - 1]) << number;
    ASSERT_EQ(dumps.size(), 2u) << number;
    EXPECT_EQ(dumps[0].exit_code, 255) << number;
    EXPECT_EQ(dumps[1].attribute(2, 2 + number), attribute_of(colour::yellow, colour::blue))
        << number;
  }
}

struct key_case {
  const char* label;
  std::string keys;
  const char* program;
};

class menu_keys : public testing::TestWithParam<key_case> {};

// Every way of choosing: arrows that wrap round, both forms of Home and End, numbers after
// arrows and arrows after numbers, keys that choose nothing, every form of Enter.
TEST_P(menu_keys, choose_the_program) {
  const auto& c = GetParam();
  EXPECT_EQ(program_started(run_menu(c.keys)), c.program) << c.label;
}

const std::string home = "\x1b[H";
const std::string end = "\x1b[F";

INSTANTIATE_TEST_SUITE_P(
    forms, menu_keys,
    testing::Values(key_case{"enter_alone_starts_the_first", "\r", "fibonacci_terms"},
                    key_case{"down", down + "\r", "square_numbers"},
                    key_case{"up_from_the_first_wraps_to_the_last", up + "\r", "recursive_sort"},
                    key_case{"down_from_the_last_wraps_to_the_first", end + down + "\r",
                             "fibonacci_terms"},
                    key_case{"end", end + "\r", "recursive_sort"},
                    key_case{"end_as_1_4_tilde", "\x1b[4~\r", "recursive_sort"},
                    key_case{"home", end + home + "\r", "fibonacci_terms"},
                    key_case{"home_as_1_tilde", end + "\x1b[1~\r", "fibonacci_terms"},
                    key_case{"down_from_a_typed_number", "12" + down + "\r", "base_conversion"},
                    key_case{"a_number_after_arrows", down + down + "7\r", "fraction_adder"},
                    key_case{"two_digits", "13\r", "base_conversion"},
                    key_case{"the_last_number", "15\r", "recursive_sort"},
                    key_case{"one_then_zero_is_ten", "10\r", "gcd_recursive"},
                    key_case{"other_keys_choose_nothing", "4x\x1b[C\x1b[D\x1bOP\t\r", "factorial"},
                    key_case{"enter_as_lf", "4\n", "factorial"},
                    key_case{"enter_as_cr_lf", "4\r\n", "factorial"}),
    [](const auto& test) { return std::string(test.param.label); });

// Esc and 0 quit at once, wherever the choice stands; the menu's run ends with 0.
TEST(schulmathematik, esc_and_0_quit) {
  for (const std::string& keys :
       std::vector<std::string>{"\x1b", "0", down + "\x1b", "7" + up + "0",
                                "3\x1b"
                                "12\r"}) {
    const auto dumps = run_menu(keys);
    ASSERT_EQ(dumps.size(), 1u) << keys;
    EXPECT_EQ(dumps[0].row(22), " Auf Wiedersehen!") << keys;
    EXPECT_EQ(dumps[0].exit_code, 0) << keys;
    EXPECT_EQ(dumps[0].process_exit, 0) << keys;
  }
}

TEST(schulmathematik, runs_programs_one_after_another_and_shows_a_failing_ones_code) {
  // gcd_recursive twice, the second time dividing by zero, then digit_sum's first question
  // left unanswered: the input ends in the program, then in the menu.
  const auto dumps = run_menu("10\r" + gcd_keys + "\r7\r0\r" + "11\r");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0].row(8), "ggT = 6");
  EXPECT_EQ(dumps[1].row(8), "ggT = Runtime error 200 at division in ggt.");
  EXPECT_EQ(dumps[1].exit_code, 200);
  EXPECT_EQ(dumps[2].exit_code, 255);
  EXPECT_EQ(dumps[3].row(22), " Ihre Wahl: 11");
  EXPECT_EQ(dumps[3].row(23), " digit_sum endete mit Code 255.");
  EXPECT_EQ(dumps[3].attribute(2, 23), attribute_of(colour::light_red, colour::black));
  EXPECT_EQ(dumps[3].exit_code, 255);
}

TEST(schulmathematik, a_0_after_a_1_makes_10_and_a_0_alone_quits) {
  const auto ten = run_menu(
      "1"
      "0");
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_EQ(ten[0].row(22), " Ihre Wahl: 10");
  EXPECT_EQ(ten[0].exit_code, 255);
  const auto quit = run_menu(
      "5"
      "0");
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_EQ(quit[0].row(22), " Auf Wiedersehen!");
  EXPECT_EQ(quit[0].exit_code, 0);
}

// A menu whose folder lacks the programs says so and goes on; a folder too long for its row
// keeps its end, behind "...".
TEST(schulmathematik, a_missing_program_is_reported_on_the_screen) {
  const auto base =
      std::filesystem::temp_directory_path() / ("suite_menu_alone_" + std::to_string(getpid()));
  const auto long_folder = base / std::string(40, 'a') / "ordner_f\u00fcr_die_suite_ohne_programme";
  for (const auto& folder : {base, long_folder}) {
    std::filesystem::create_directories(folder);
    const auto copy = folder / menu;
    std::filesystem::copy_file(suite_test::program_path(menu), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto dumps = run_menu_at(copy.string(), "3\r\x1b", false);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].row(23),
              " Das Programm alternating_sum fehlt oder startet nicht, im Ordner:");
    const std::string path = folder.string();
    if (folder == base) {
      EXPECT_EQ(dumps[0].row(24), " " + path);
    } else {
      // 78 columns: "..." and the folder's last 75 glyphs (its "ü" is one).
      ASSERT_GT(path.size(), 80u);
      EXPECT_EQ(dumps[0].row(24), " ..." + path.substr(path.size() - 76));
    }
    EXPECT_EQ(dumps[0].attribute(2, 23), attribute_of(colour::light_red, colour::black));
    EXPECT_EQ(dumps[0].exit_code, 0);
  }
  std::filesystem::remove_all(base);
}

// Through a pipe, the menu keeps what the program it starts is to read, 64 MiB of it; a longer
// rest is cut there, with a message, and the program reads what was kept.
TEST(schulmathematik, through_a_pipe_64_mib_are_kept_and_a_longer_input_is_cut_with_a_message) {
  constexpr std::size_t limit = std::size_t{64} << 20;
  const std::string rest = gcd_keys + "0";  // what the menu has not taken when gcd_recursive starts
  for (const std::size_t beyond : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(beyond);
    const suite_support::input_file input("10\r" + rest +
                                          std::string(limit - rest.size() + beyond, 'x'));
    suite_support::process_options options;
    options.environment["CONSOLE_DUMP"] = "json";
    options.timeout = std::chrono::seconds{60};
    options.arguments = {"-c", "cat | \"$0\"", suite_test::program_path(menu)};
    const auto process = suite_support::run_process("/bin/sh", input, options);
    const auto dumps = dumps_of(process);
    ASSERT_EQ(dumps.size(), 2u);
    const bool dropped = process.standard_error.find("longer than 64 MiB") != std::string::npos;
    EXPECT_EQ(dropped, beyond > 0) << process.standard_error;
    EXPECT_EQ(dumps[0].row(8), "ggT = 6");
    EXPECT_EQ(dumps[1].exit_code, 0);
  }
}

}  // namespace
