/*
 * Starts each built program and the menu as a process of its own and checks how it treats its
 * command line. run_with passes the arguments with an empty input, so a run either answers a
 * question and exits with 0, or starts as usual and ends with 255 once it wants a key. The
 * expected help lines are put together from the suite catalogue, so they follow a changed summary.
 * Outside Windows, a further test sends the answers to a device that is always full.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/catalogue.hpp"
#include "program_process.hpp"
#include "scripted_run.hpp"

namespace {

using suite_support::input_file;
using suite_support::process_options;
using suite_support::run_process;

std::vector<std::string> programs_and_menu() {
  auto names = suite_test::built_programs();
  names.emplace_back(SUITE_MENU_NAME);
  return names;
}

// Without a line feed, find gives npos and substr returns the whole text; empty output stays
// empty.
std::string first_line(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

suite_support::process_result run_with(const std::string& program,
                                       std::vector<std::string> arguments) {
  // The empty input must outlive the run, so it is held in a local variable until run_process
  // returns.
  const input_file no_keys("");
  process_options options;
  options.arguments = std::move(arguments);
  return run_process(suite_test::program_path(program), no_keys, options);
}

// A count as the menu's summary writes it: in words from two to twenty, else in digits.
std::string count_in_words(std::size_t count) {
  constexpr std::array<std::string_view, 19> words = {
      "two",     "three",     "four",     "five",     "six",      "seven",    "eight",
      "nine",    "ten",       "eleven",   "twelve",   "thirteen", "fourteen", "fifteen",
      "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  // The table starts at two, hence the offset: 15 reads words[13], "fifteen", and 20 reads the
  // last entry, words[18]. 0, 1 and 21 fall through to digits.
  return count >= 2 && count - 2 < words.size() ? std::string(words[count - 2])
                                                : std::to_string(count);
}

std::string summary_of(const std::string& program) {
  const auto catalogue = console::suite_catalogue();
  if (program == SUITE_MENU_NAME) {
    return "a menu of the " + count_in_words(catalogue.size()) +
           " programs that starts the one chosen";
  }
  const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const auto& e) { return e.name == program; });
  // A program without an entry yields a marker text instead of a dereferenced end iterator, so the
  // gap shows in the failed comparison of the help line.
  return entry == catalogue.end() ? "(not in the catalogue)" : std::string(entry->summary);
}

class command_line : public testing::TestWithParam<std::string> {};

// The two questions are answered wherever they stand, and nothing runs.
TEST_P(command_line, help_and_version_answer_and_exit_0) {
  const std::string& program = GetParam();
  struct question {
    std::vector<std::string> arguments;
    std::string first_line;
  };
  const std::string version_line = program + " (" + SUITE_MENU_NAME + ") " + SUITE_VERSION;
  const std::string help_line = program + " - " + summary_of(program);
  // The last two rows fix the search order: an unrelated argument before the question is passed
  // over, and of two questions the first one given is answered.
  for (const auto& [arguments, expected] : std::vector<question>{
           {{"--help"}, help_line},
           {{"--version"}, version_line},
           {{"x", "--help"}, help_line},
           {{"--version", "--help"}, version_line},
       }) {
    const auto run = run_with(program, arguments);
    EXPECT_EQ(run.exit_code, 0) << arguments.front();
    EXPECT_EQ(first_line(run.standard_output), expected) << arguments.front();
    EXPECT_EQ(run.standard_error, "") << arguments.front();
  }
  const auto help = run_with(program, {"--help"});
  EXPECT_NE(help.standard_output.find("Usage: " + program + " [--help | --version]\n"),
            std::string::npos);
  // The menu says it is the menu and tells its keys; a program names the menu.
  const bool is_menu = program == SUITE_MENU_NAME;
  const std::string place =
      is_menu ? std::string("The menu of the school mathematics suite " SUITE_VERSION ".")
              : std::string("Part of the school mathematics suite " SUITE_VERSION
                            " (menu: " SUITE_MENU_NAME ").");
  EXPECT_NE(help.standard_output.find("\n" + place + "\n"), std::string::npos)
      << help.standard_output;
  // Compared with is_menu, this checks both directions: the menu must have the section and every
  // other program must lack it.
  EXPECT_EQ(help.standard_output.find("\nMenu:\n") != std::string::npos, is_menu)
      << help.standard_output;
  EXPECT_NE(help.standard_output.find("255  Ctrl-C"), std::string::npos);
}

// Any other argument changes nothing: the program starts and, with no keys, shows the screen
// on which it waited.
TEST_P(command_line, other_arguments_are_ignored) {
  const std::string& program = GetParam();
  const auto plain = run_with(program, {});
  EXPECT_EQ(plain.exit_code, 255);
  // Guards the comparisons below, which two empty outputs would also pass.
  EXPECT_FALSE(first_line(plain.standard_output).empty());
  EXPECT_NE(plain.standard_error.find("input ended"), std::string::npos);
  // Near misses of the two questions: only the exact spellings count, so "-h" and "--help=yes"
  // must start the program too.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--verbose"}, {"-h"}, {"help", "10"}, {"--help=yes", "--"}}) {
    const auto run = run_with(program, arguments);
    EXPECT_EQ(run.exit_code, 255) << arguments.front();
    EXPECT_EQ(run.standard_output, plain.standard_output) << arguments.front();
  }
}

#ifndef _WIN32
// An answer that cannot be written is no success: a message and the code of a lost final screen.
// (Windows has no device that is always full.)
TEST(command_line_native_output, an_answer_to_a_full_disk_is_reported_with_its_own_code) {
  const std::string program = suite_test::program_path("gcd_recursive");
  const std::string errors_file = testing::TempDir() + "command_line_errors";
  for (const std::string question : {"--help", "--version"}) {
    const int status =
        std::system((program + " " + question + " > /dev/full 2> " + errors_file).c_str());
    // system returns a wait status, not an exit code; WEXITSTATUS has a meaning only after a
    // normal exit, so the test stops here otherwise.
    ASSERT_TRUE(WIFEXITED(status)) << question;
    EXPECT_EQ(WEXITSTATUS(status), 74) << question;
    // The shell's "2>" empties the file in each round, so it holds the message of the current
    // question alone.
    std::ifstream in(errors_file);
    const std::string errors((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(errors.starts_with("gcd_recursive: the answer could not be written")) << errors;
  }
}
#endif

// The program's name becomes the suffix of the test name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(every_program, command_line, testing::ValuesIn(programs_and_menu()),
                         [](const auto& test) { return test.param; });

}  // namespace
