// divisor_list with the largest 32-bit prime, in a scripted run, against a plain loop that tries
// the same candidates: about a thousand million divisions each.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scripted_program.hpp"
#include "timing.hpp"

namespace {

// The number comes from memory the compiler cannot see through, so the loop is not folded.
volatile std::int32_t bench_number = 2147483647;

// The program's search: every candidate from 1 to half, then the number itself.
std::int32_t plain_divisor_count(std::int32_t number) {
  std::int32_t count = 0;
  const std::int32_t half = number / 2;
  for (std::int32_t i = 1; i <= half; ++i) {
    if (number % i == 0) {
      ++count;
    }
  }
  return count + 1;
}

}  // namespace

int main(int, char** argv) {
  const bench::keys_file keys("2147483647\rx");

  const std::string program = bench::own_folder(argv[0]) + "/../bin/divisor_list";
  int exit_code = 0;
  const double measured =
      bench::best_seconds(3, [&] { exit_code = bench::run_scripted(program, keys).exit_code; });
  std::int32_t count = 0;
  const double limit = bench::best_seconds(3, [&] { count = plain_divisor_count(bench_number); });
  if (exit_code != 0 || count != 2) {
    std::fprintf(stderr, "divisor_list ended with %d, the plain loop counted %d\n", exit_code,
                 count);
    return 1;
  }
  return bench::report("divisor_list 2147483647, scripted", measured, limit, 1.15) ? 0 : 1;
}
