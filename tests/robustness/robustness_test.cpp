// Every built program against thousands of generated key streams: each run must end in time,
// with a defined exit code and a well-formed dump, and with nothing reported by the sanitizers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include "key_stream.hpp"
#include "scripted_run.hpp"

namespace {

using namespace std::chrono_literals;
using suite_test::built_programs;
using suite_test::generate_key_stream;
using suite_test::run_raw;

// The largest whole-number answer each program gets, where a larger one only makes it loop
// longer (its loops or its listing grow with the answer).
std::int64_t largest_answer(const std::string& program) {
  // The keys must equal the program names exactly: a name that is not found gets the full 32-bit
  // range without any notice.
  static const std::map<std::string, std::int64_t> caps = {
      {"alternating_sum", 2'000'000}, {"divisor_list", 2'000'000}, {"square_numbers", 3'000},
      {"recursive_sort", 120},        {"prime_count", 32'767},     {"digit_sum_table", 1'000},
  };
  const auto found = caps.find(program);
  return found == caps.end() ? 2147483647 : found->second;
}

int streams_per_program() {
  // Text that is not a number counts as 0, which leaves only the three fresh seeds.
  const char* setting = std::getenv("ROBUSTNESS_STREAMS");
  return setting != nullptr ? std::atoi(setting) : 200;
}

// A few fresh seeds each run, printed so that a failure can be replayed.
std::vector<std::uint64_t> seeds_for_this_run() {
  std::vector<std::uint64_t> seeds;
  for (int i = 0; i < streams_per_program(); ++i) {
    // These seeds are the same in every run: 1, 7920, 15839 and so on.
    seeds.push_back(static_cast<std::uint64_t>(i) * 7919 + 1);
  }
  std::random_device fresh;
  for (int i = 0; i < 3; ++i) {
    // Each call gives 32 bits. The cast has to come before the shift, which would otherwise be as
    // wide as the value itself. The fresh seeds go last because the test prints the last three.
    seeds.push_back((static_cast<std::uint64_t>(fresh()) << 32) | fresh());
  }
  return seeds;
}

// What a well-formed dump and an orderly end look like; empty when all holds.
std::string check_run(const suite_test::raw_run& run) {
  // 255 belongs here because a stream may end before the program does. The codes for refused
  // settings (2) and unwritable output (74) are left out: no run here should cause them.
  static const std::set<int> defined_codes = {0, 106, 200, 202, 205, 207, 255};
  if (run.timed_out) {
    return "did not end in time";
  }
  // Comes before the exit code check, so that a sanitizer's report is shown rather than just the
  // odd code it ends with. The search is case-sensitive: the programs' own "Runtime error 106" has
  // a capital and does not match.
  if (run.standard_error.find("Sanitizer") != std::string::npos ||
      run.standard_error.find("runtime error") != std::string::npos) {
    return "sanitizer report: " + run.standard_error.substr(0, 2000);
  }
  if (defined_codes.count(run.process_exit) == 0) {
    return "exit code " + std::to_string(run.process_exit) + "; " + run.standard_error;
  }
  // An exception while parsing becomes the finding for this seed, so the remaining seeds still
  // run.
  try {
    suite_test::run_result dump;
    suite_test::parse_dump(run.standard_output, dump);
    if (dump.rows.size() != 25 || dump.attributes.size() != 25) {
      return "dump has not 25 rows";
    }
    for (std::size_t row = 0; row < 25; ++row) {
      // Each cell has one character and two hex digits of attribute, hence 80 and 160.
      if (dump.rows[row].size() != 80 || dump.attributes[row].size() != 160) {
        return "row " + std::to_string(row + 1) + " is not 80 cells";
      }
      if (dump.attributes[row].find_first_not_of("0123456789abcdef") != std::string::npos) {
        return "attributes of row " + std::to_string(row + 1) + " are not hex";
      }
    }
    if (dump.exit_code != run.process_exit) {
      return "dump says exit code " + std::to_string(dump.exit_code);
    }
    if (dump.cursor_column < 1 || dump.cursor_column > 80 || dump.cursor_row < 1 ||
        dump.cursor_row > 25) {
      return "cursor off the screen";
    }
  } catch (const std::exception& error) {
    return std::string("malformed dump: ") + error.what();
  }
  return "";
}

std::string printable(const std::string& bytes) {
  std::string out;
  // The unsigned type matters: a negative char would be widened and print as ffffffff instead of
  // ff. Backslash and quote are escaped too, so a backslash in the output always starts an escape;
  // Enter shows as \x0d.
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  return out;
}

class robustness : public testing::TestWithParam<std::string> {};

TEST_P(robustness, generated_key_streams) {
  const std::string program = GetParam();
  const auto seeds = seeds_for_this_run();
  // Printed before the first run, so the seeds are known even if the test itself is cut off.
  std::printf("%s: %zu streams; fresh seeds %llu %llu %llu\n", program.c_str(), seeds.size(),
              static_cast<unsigned long long>(seeds[seeds.size() - 3]),
              static_cast<unsigned long long>(seeds[seeds.size() - 2]),
              static_cast<unsigned long long>(seeds[seeds.size() - 1]));
  int failures = 0;
  for (const auto seed : seeds) {
    // A replay needs the same limit as well as the seed, since the limit changes the tokens drawn.
    const std::string keys = generate_key_stream(seed, largest_answer(program));
    // The fixed clock keeps the time of day from making a replay differ, and JSON is the form
    // check_run parses.
    const auto run =
        run_raw(program, keys, {{"CONSOLE_DUMP", "json"}, {"CONSOLE_CLOCK", "13:45:30.25"}}, 60s);
    const std::string problem = check_run(run);
    if (!problem.empty()) {
      ADD_FAILURE() << program << " seed " << seed << ": " << problem << "\n  keys: \""
                    << printable(keys) << "\"";
      // ADD_FAILURE does not leave the test, so this count is what stops a broken program from
      // filling the log.
      if (++failures == 5) {
        break;
      }
    }
  }
}

// The program name becomes the test name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(every_program, robustness, testing::ValuesIn(built_programs()),
                         [](const auto& parameter) { return parameter.param; });

}  // namespace
