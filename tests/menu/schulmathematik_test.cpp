#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/catalogue.hpp"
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
const std::string home = "\x1b[H";
const std::string end = "\x1b[F";
// gcd_recursive's keys to its end: 12, 18, the final Enter.
const std::string gcd_keys = "12\r18\r\r";

// A program's number in the menu, and how many there are: the choices below are counted from
// them, so that a program added at the end changes none.
int number_of(std::string_view program) {
  const auto catalogue = console::suite_catalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i].name == program) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}
const int program_count = static_cast<int>(console::suite_catalogue().size());
const int gcd = number_of("gcd_recursive");
const std::string gcd_number = std::to_string(gcd);

// Every dump of the run, one JSON line each: those of the programs started, then the menu's.
std::vector<run_result> dumps_of(const suite_support::process_result& process) {
  auto dumps = suite_test::dumps_in(process.standard_output);
  for (auto& dump : dumps) {
    dump.process_exit = process.exit_code;
  }
  return dumps;
}

// The menu at the path run with the keys as its input, as a file or through a pipe.
suite_support::process_result run_menu_process(const std::string& path, const std::string& keys,
                                               bool through_a_pipe) {
  const suite_support::input_file input(keys);
  suite_support::process_options options;
  options.environment["CONSOLE_DUMP"] = "json";
  options.timeout = std::chrono::seconds{60};
  if (!through_a_pipe) {
    return suite_support::run_process(path, input, options);
  }
  options.arguments = {"-c", "cat | \"$0\"", path};
  return suite_support::run_process("/bin/sh", input, options);
}

std::vector<run_result> run_menu_at(const std::string& path, const std::string& keys,
                                    bool through_a_pipe) {
  return dumps_of(run_menu_process(path, keys, through_a_pipe));
}

std::vector<run_result> run_menu(const std::string& keys, bool through_a_pipe = false) {
  return run_menu_at(suite_test::program_path(menu), keys, through_a_pipe);
}

// The screen row that lists a program, wherever its window has scrolled; 0 when none does.
int row_listing(const run_result& screen, const std::string& program) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.row(row).ends_with(" " + program)) {
      return row;
    }
  }
  return 0;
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
#ifdef _WIN32
  if (c.through_a_pipe) {
    GTEST_SKIP() << "no POSIX shell to pipe through; the pipe's copy is a unit test here";
  }
#endif
  const auto dumps = run_menu(c.keys, c.through_a_pipe);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0].row(1), "Berechnung des ggT [REKURSIV]");
  EXPECT_EQ(dumps[0].row(8), "ggT = 6");
  EXPECT_EQ(dumps[0].exit_code, 0);
  EXPECT_EQ(dumps[1].row(22), " Auf Wiedersehen!");
  EXPECT_EQ(dumps[1].row(23), "");  // the message gone with the menu
  const int gcd_row = row_listing(dumps[1], "gcd_recursive");
  ASSERT_NE(gcd_row, 0);
  EXPECT_EQ(dumps[1].attribute(2, gcd_row),
            attribute_of(colour::yellow, colour::blue));  // gcd_recursive's row still chosen
  EXPECT_EQ(dumps[1].exit_code, 0);
  EXPECT_EQ(dumps[1].process_exit, 0);
}

INSTANTIATE_TEST_SUITE_P(
    schulmathematik, menu_choices,
    testing::Values(
        choice_case{"number_then_0", gcd_number + "\r" + gcd_keys + "0", false},
        choice_case{"arrows_then_esc", repeated(down, gcd - 1) + "\r" + gcd_keys + "\x1b", false},
        choice_case{"up_wraps_round", repeated(up, program_count - gcd + 1) + "\r" + gcd_keys + "0",
                    false},
        choice_case{"end_then_up", end + repeated(up, program_count - gcd) + "\r" + gcd_keys + "0",
                    false},
        choice_case{"crlf_line_ends", gcd_number + "\r\n12\r\n18\r\n\r\n\x1b", false},
        choice_case{"through_a_pipe", gcd_number + "\r" + gcd_keys + "0", true},
        choice_case{"crlf_through_a_pipe", gcd_number + "\r\n12\r\n18\r\n\r\n0", true}),
    [](const auto& test) { return std::string(test.param.label); });

// The program a run of the menu started, by the message the menu shows after it; empty when
// none was started.
std::string program_started(const std::vector<run_result>& dumps) {
  if (dumps.size() != 2) {
    return "";
  }
  const std::string message = dumps[1].row(23);
  const std::string ending = " wurde abgebrochen (Strg+C). (Code 255)";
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
  const std::string digit_sum = std::to_string(number_of("digit_sum"));
  const auto dumps = run_menu(gcd_number + "\r" + gcd_keys + "\r7\r0\r" + digit_sum + "\r");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0].row(8), "ggT = 6");
  EXPECT_EQ(dumps[1].row(8), "ggT = Runtime error 200 at division in ggt.");
  EXPECT_EQ(dumps[1].exit_code, 200);
  EXPECT_EQ(dumps[2].exit_code, 255);
  EXPECT_EQ(dumps[3].row(22), " Ihre Wahl: " + digit_sum);
  EXPECT_EQ(dumps[3].row(23), " digit_sum wurde abgebrochen (Strg+C). (Code 255)");
  EXPECT_EQ(dumps[3].attribute(2, 23), attribute_of(colour::light_red, colour::black));
  EXPECT_EQ(dumps[3].exit_code, 255);
}

// The program highlighted on the menu's screen; 0 when none is, -1 when more than one.
int highlighted_program(const run_result& screen) {
  int found = 0;
  for (int row = 3; row <= 18; ++row) {
    if (screen.attribute(2, row) == attribute_of(colour::yellow, colour::blue)) {
      found = found == 0 ? std::stoi(screen.row(row).substr(0, 5)) : -1;
    }
  }
  return found;
}

std::string field(int number) {
  return std::string(" Ihre Wahl: ") + (number < 10 ? " " : "") + std::to_string(number);
}

std::string refusal(int number) {
  return " Ein Programm " + std::to_string(number) + " gibt es nicht, nur 1 bis " +
         std::to_string(program_count) + ".";
}

// Numbers beyond the list, counted from its length: the first one, its first digit (a
// program), and a 0 after another digit than 1.
const int beyond = program_count + 1;
const int tens_beyond = (program_count / 10 + 1) * 10;

struct entry_case {
  const char* label;
  std::string keys;
  std::string field;    // row 22 at the end; empty when the menu quit
  std::string message;  // row 23
  int highlighted;
  int beeps = 0;
  int programs_started = 0;
};

class menu_entry : public testing::TestWithParam<entry_case> {};

// Every form of input the choice field takes, and the menu's screen after it: what the field
// shows, the message under it, the program highlighted, the bell; or the farewell.
TEST_P(menu_entry, leaves_the_screen) {
  const auto& c = GetParam();
  const auto dumps = run_menu(c.keys);
  ASSERT_EQ(dumps.size(), static_cast<std::size_t>(c.programs_started + 1));
  const auto& screen = dumps.back();
  EXPECT_EQ(highlighted_program(screen), c.highlighted);
  EXPECT_EQ(screen.row(23), c.message);
  EXPECT_EQ(screen.beeps, c.beeps);
  if (c.message.starts_with(" Ein Programm")) {
    EXPECT_EQ(screen.attribute(2, 23), attribute_of(colour::light_red, colour::black));
  } else if (c.message.ends_with(" ist beendet.")) {
    EXPECT_EQ(screen.attribute(2, 23), attribute_of(colour::light_green, colour::black));
  }
  if (c.field.empty()) {
    // The farewell, nothing under it, and a line end: the shell's prompt gets a row of its own.
    EXPECT_TRUE(suite_test::rows_are(screen, 22, 25, {" Auf Wiedersehen!"}));
    EXPECT_EQ(screen.cursor(), "1,23");
    EXPECT_EQ(screen.exit_code, 0);
    EXPECT_EQ(screen.process_exit, 0);
  } else {
    EXPECT_EQ(screen.row(22), c.field);
    EXPECT_EQ(screen.cursor(), std::to_string(c.field.size() + 1) + ",22");  // after the number
    EXPECT_EQ(screen.exit_code, 255);  // the input ended in the menu
  }
}

INSTANTIATE_TEST_SUITE_P(
    schulmathematik, menu_entry,
    testing::Values(
        entry_case{"one_digit", "7", field(7), "", 7},
        entry_case{"two_digits", "12", field(12), "", 12},
        entry_case{"a_0_after_a_1_makes_10", "10", field(10), "", 10},
        entry_case{"a_number_beyond_the_list_is_shown_and_refused", std::to_string(beyond),
                   field(beyond), refusal(beyond), beyond / 10},
        entry_case{"a_0_after_another_digit_is_beyond_the_list", std::to_string(tens_beyond),
                   field(tens_beyond), refusal(tens_beyond), tens_beyond / 10},
        entry_case{"a_third_digit_is_beyond_the_list", "142", field(142), refusal(142), 14},
        entry_case{"digits_after_a_refused_number_ring_the_bell", std::to_string(beyond) + "57",
                   field(beyond), refusal(beyond), beyond / 10, 2},
        entry_case{"enter_on_a_refused_number_rings_the_bell_and_starts_nothing",
                   std::to_string(beyond) + "\r", field(beyond), refusal(beyond), beyond / 10, 1},
        entry_case{"backspace_erases_the_last_digit", "14\b2", field(12), "", 12},
        entry_case{"backspace_leaves_the_first_digit_chosen", "14\b", field(1), "", 1},
        entry_case{"backspace_takes_back_a_refused_number", std::to_string(beyond) + "\b",
                   field(beyond / 10), "", beyond / 10},
        entry_case{"erasing_every_digit_chooses_again_what_was_chosen_before", down + down + "7\b",
                   field(3), "", 3},
        entry_case{"backspace_with_nothing_typed_changes_nothing", down + "\b", field(2), "", 2},
        entry_case{"delete_and_ctrl_s_erase_as_backspace_does",
                   "14\x7f"
                   "5\x13",
                   field(1), "", 1},
        entry_case{"a_digit_after_an_arrow_begins_a_number", "1" + down + "4", field(4), "", 4},
        entry_case{"an_arrow_takes_back_a_refused_number", std::to_string(beyond) + home, field(1),
                   "", 1},
        entry_case{"another_key_ends_the_number", "1x4", field(4), "", 4},
        entry_case{"up_from_the_first_wraps_round", up, field(program_count), "", program_count},
        entry_case{"0_alone_quits", "0", "", "", 1},
        entry_case{"0_after_every_digit_erased_quits", "1\b0", "", "", 1},
        entry_case{"esc_quits", down + "\x1b", "", "", 2},
        entry_case{"esc_quits_with_a_refused_number", std::to_string(beyond) + "\x1b", "", "",
                   beyond / 10},
        entry_case{"the_menu_again_after_a_program", gcd_number + "\r" + gcd_keys, field(gcd),
                   " gcd_recursive ist beendet.", gcd, 0, 1}),
    [](const auto& test) { return std::string(test.param.label); });

// A path as UTF-8, on every system.
std::string utf8_of(const std::filesystem::path& path) {
  const auto text = path.u8string();
  return {text.begin(), text.end()};
}

// How a program ended, in the menu's message rows: the words for its code, then the code; a
// text too long for one row goes on in the next.
struct ending_case {
  const char* program;
  std::string keys;
  std::string first_row;
  std::string second_row;
};

class menu_ending_words : public testing::TestWithParam<ending_case> {};

TEST_P(menu_ending_words, follow_the_program) {
  const auto& c = GetParam();
  const auto dumps = run_menu(std::to_string(number_of(c.program)) + "\r" + c.keys);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[1].row(23), " " + c.first_row);
  EXPECT_EQ(dumps[1].row(24), c.second_row.empty() ? "" : " " + c.second_row);
  EXPECT_EQ(dumps[1].attribute(2, 23), attribute_of(colour::light_red, colour::black));
}

INSTANTIATE_TEST_SUITE_P(
    codes, menu_ending_words,
    testing::Values(
        ending_case{"fraction_adder", "1.5\r",
                    "fraction_adder endete: Eine Eingabe war keine lesbare Zahl. (Code 106)", ""},
        ending_case{"gcd_recursive", "7\r0\r",
                    "gcd_recursive endete: Eine Division durch null. (Code 200)", ""},
        ending_case{"factorial", "30000\r",
                    "factorial endete: Die Rekursion ging zu tief: zu viele Aufrufe ineinander.",
                    "(Code 202)"},
        ending_case{"quadratic_equation", "1E-30\r1\r0\r",
                    "quadratic_equation endete: Eine reelle Zahl wurde zu groß. (Code 205)", ""},
        ending_case{"gcd_recursive", "1\x03",
                    "gcd_recursive wurde abgebrochen (Strg+C). (Code 255)", ""}),
    [](const auto& test) {
      const std::string text = test.param.first_row + test.param.second_row;
      return "code_" + text.substr(text.find("(Code ") + 6, 3);
    });

// A menu whose folder lacks the programs says so and goes on; a folder too long for its row
// keeps its end, behind "...".
TEST(schulmathematik, a_missing_program_is_reported_on_the_screen) {
  const auto base =
      std::filesystem::temp_directory_path() / ("suite_menu_alone_" + std::to_string(getpid()));
  const auto long_folder = base / std::string(40, 'a') /
                           std::filesystem::path(u8"ordner_f\u00fcr_die_suite_ohne_programme");
  for (const auto& folder : {base, long_folder}) {
    std::filesystem::create_directories(folder);
    const auto copy = folder / menu;
    std::filesystem::copy_file(suite_test::program_path(menu), copy,
                               std::filesystem::copy_options::overwrite_existing);
    const auto dumps = run_menu_at(utf8_of(copy), "3\r", false);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].row(23),
              " Das Programm alternating_sum fehlt oder startet nicht, im Ordner:");
    const std::string path = utf8_of(folder);
    if (folder == base) {
      EXPECT_EQ(dumps[0].row(24), " " + path);
    } else {
      // 78 columns: "..." and the folder's last 75 glyphs (its "ü" is one).
      ASSERT_GT(path.size(), 80u);
      EXPECT_EQ(dumps[0].row(24), " ..." + path.substr(path.size() - 76));
    }
    EXPECT_EQ(dumps[0].attribute(2, 23), attribute_of(colour::light_red, colour::black));
    EXPECT_EQ(dumps[0].exit_code, 255);  // the input ended in the menu
  }
  std::filesystem::remove_all(base);
}

// A program that is there but cannot be executed (no format the system runs) is reported as
// one that is missing, and the menu goes on.
TEST(schulmathematik, a_program_that_cannot_be_executed_is_reported_on_the_screen) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("suite_menu_broken_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto copy = folder / menu;
  std::filesystem::copy_file(suite_test::program_path(menu), copy,
                             std::filesystem::copy_options::overwrite_existing);
  const auto broken = folder / "alternating_sum";
  std::ofstream(broken) << std::string(16, '\x7f');
  std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
  const auto dumps = run_menu_at(copy.string(), "3\r", false);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].row(23), " Das Programm alternating_sum fehlt oder startet nicht, im Ordner:");
  std::filesystem::remove_all(folder);
}

// Through a pipe, the menu keeps what the program it starts is to read, 64 MiB of it; a longer
// rest is cut there, with a message, and the program reads what was kept.
TEST(schulmathematik, through_a_pipe_64_mib_are_kept_and_a_longer_input_is_cut_with_a_message) {
#ifdef _WIN32
  GTEST_SKIP() << "no POSIX shell to pipe through; the pipe's copy is a unit test here";
#endif
  constexpr std::size_t limit = std::size_t{64} << 20;
  const std::string rest = gcd_keys + "0";  // what the menu has not taken when gcd_recursive starts
  for (const std::size_t over_limit : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(over_limit);
    const auto process =
        run_menu_process(suite_test::program_path(menu),
                         "10\r" + rest + std::string(limit - rest.size() + over_limit, 'x'), true);
    const auto dumps = dumps_of(process);
    ASSERT_EQ(dumps.size(), 2u);
    const bool dropped = process.standard_error.find("longer than 64 MiB") != std::string::npos;
    EXPECT_EQ(dropped, over_limit > 0) << process.standard_error;
    EXPECT_EQ(dumps[0].row(8), "ggT = 6");
    EXPECT_EQ(dumps[1].exit_code, 0);
  }
}

}  // namespace
