// alternating_sum with the largest 32-bit n, in a scripted run, against a plain loop making the
// same n passes. A program much faster than the loop can no longer be making n passes: that
// fails too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scripted_program.hpp"
#include "timing.hpp"

namespace {

// The bound comes from memory the compiler cannot see through.
volatile std::int32_t bench_n = 2147483647;

// Where the loop of the limit happens to land can nearly halve its speed; a 32-byte boundary
// keeps it at its best.
#if defined(__GNUC__) && !defined(__clang__)
#define ALIGNED_LOOPS [[gnu::noinline, gnu::optimize("align-loops=32")]]
#else
#define ALIGNED_LOOPS [[gnu::noinline]]
#endif

// The program's summation, one pass per term. The empty asm hides the sign from the optimiser
// on every pass, so the loop can be neither folded into a closed form nor vectorised.
ALIGNED_LOOPS std::int32_t plain_alternating_sum(std::int32_t n) {
  std::uint32_t s = 0;
  std::uint32_t sign = 1;
  if (n >= 1) {
    for (std::int32_t i = 1;; ++i) {
      s += static_cast<std::uint32_t>(i) * sign;
      sign = 0u - sign;
      __asm__ volatile("" : "+r"(sign));
      if (i == n) {
        break;
      }
    }
  }
  return static_cast<std::int32_t>(s);
}

}  // namespace

int main(int, char** argv) {
  const bench::keys_file keys("2147483647\r\r");

  const std::string program = bench::own_folder(argv[0]) + "/../bin/alternating_sum";
  int exit_code = 0;
  const double measured =
      bench::best_seconds(3, [&] { exit_code = bench::run_scripted(program, keys).exit_code; });
  std::int32_t sum = 0;
  const double limit = bench::best_seconds(3, [&] { sum = plain_alternating_sum(bench_n); });
  if (exit_code != 0 || sum != 1073741824) {
    std::fprintf(stderr, "alternating_sum ended with %d, the plain loop summed %d\n", exit_code,
                 sum);
    return 1;
  }
  const bool goal_held =
      bench::report("alternating_sum 2147483647, scripted", measured, limit, 1.25);
  if (measured < 0.5 * limit) {
    std::fprintf(stderr, "alternating_sum no longer makes n passes\n");
    return 1;
  }
  return goal_held ? 0 : 1;
}
