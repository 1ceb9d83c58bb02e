// Times recursive_sort with the count 1000 in a scripted run against a plain recursive
// insertion sort of the same numbers without the counted stack, and prints the ratio.
//
// Usage: bench_recursive_sort [path of recursive_sort]
// Without an argument the program is looked for beside this one, in ../bin/.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_program.hpp"

namespace {

constexpr int count = 1000;
constexpr int repetitions = 5;
constexpr double goal = 1.5;

using clock_type = std::chrono::steady_clock;

// The generator of the suite, unseeded: the numbers the program sorts.
std::array<std::int16_t, count + 1> numbers;

void fill_numbers() {
  std::uint32_t state = 0;
  for (int position = 1; position <= count; ++position) {
    state = state * 134775813u + 1u;
    numbers[static_cast<std::size_t>(position)] =
        static_cast<std::int16_t>((static_cast<std::uint64_t>(state) * count) >> 32);
  }
}

// The same recursive insertion sort as the program's, with no stack count.
void plain_sort_prefix(int k) {
  if (k < 2) {
    return;
  }
  plain_sort_prefix(k - 1);
  auto& left = numbers[static_cast<std::size_t>(k - 1)];
  auto& right = numbers[static_cast<std::size_t>(k)];
  if (left > right) {
    std::swap(left, right);
    plain_sort_prefix(k - 1);
  }
}

double plain_seconds() {
  fill_numbers();
  const auto start = clock_type::now();
  plain_sort_prefix(count);
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

std::string default_program_path() {
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "bin" / "recursive_sort").string();
}

struct scripted_outcome {
  double seconds = 0;
  int exit_code = -1;
  std::string dump;
};

// One scripted run: the count and two Enters as keys, the text dump kept.
scripted_outcome scripted_run(const std::string& program) {
  const bench::keys_file keys(std::to_string(count) + "\r\r");
  scripted_outcome outcome;
  const auto start = clock_type::now();
  const auto run = bench::run_scripted(program, keys, true);
  outcome.seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  outcome.exit_code = run.exit_code;
  outcome.dump = run.dump;
  return outcome;
}

// Row 23 of the final screen holds the last number listed (the final Enter scrolled once).
bool lists_the_same_largest_number(const std::string& dump) {
  std::istringstream rows(dump);
  std::string row;
  for (int number = 1; number <= 23 && std::getline(rows, row); ++number) {
  }
  return row == std::to_string(numbers[count]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : default_program_path();

  double best_plain = 1e9;
  double best_scripted = 1e9;
  for (int run = 0; run < repetitions; ++run) {
    best_plain = std::min(best_plain, plain_seconds());
    const auto outcome = scripted_run(program);
    if (outcome.exit_code != 0 || !lists_the_same_largest_number(outcome.dump)) {
      std::fprintf(stderr, "bench_recursive_sort: %s did not sort as expected (exit %d)\n",
                   program.c_str(), outcome.exit_code);
      return 1;
    }
    best_scripted = std::min(best_scripted, outcome.seconds);
  }

  const double ratio = best_scripted / best_plain;
  std::printf("recursive_sort, count %d, best of %d runs\n", count, repetitions);
  std::printf("  scripted run of the program: %8.1f ms\n", best_scripted * 1e3);
  std::printf("  plain recursive sort:        %8.1f ms\n", best_plain * 1e3);
  std::printf("  ratio: %.2fx (goal: at most %.1fx) %s\n", ratio, goal,
              ratio <= goal ? "met" : "MISSED");
  return 0;
}
