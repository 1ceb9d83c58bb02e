// Times recursive_sort with the count 1000 in a scripted run against a plain recursive
// insertion sort of the same numbers without the counted stack, and prints the ratio.
//
// Usage: bench_recursive_sort [path of recursive_sort]
// Without an argument the program is looked for beside this one, in ../bin/.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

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

// One scripted run: the count and two Enters from a file, the text dump into another.
scripted_outcome scripted_run(const std::string& program) {
  const std::string files = "/tmp/bench_recursive_sort_" + std::to_string(getpid());
  const std::string input_path = files + "_input";
  const std::string output_path = files + "_output";
  std::ofstream(input_path, std::ios::binary) << count << "\r\r";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};

  scripted_outcome outcome;
  const auto start = clock_type::now();
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  outcome.seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);

  std::stringstream dump;
  dump << std::ifstream(output_path, std::ios::binary).rdbuf();
  outcome.dump = dump.str();
  std::remove(input_path.c_str());
  std::remove(output_path.c_str());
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
