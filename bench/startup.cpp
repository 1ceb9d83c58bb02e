// Start-up of a scripted gcd_recursive run (12 and 18) against a minimal C++ program that reads
// standard input and prints 25 lines.
#include <string>

#include "scripted_program.hpp"
#include "timing.hpp"

namespace {

double time_runs(const std::string& program, const bench::keys_file& keys) {
  constexpr int runs = 200;
  return bench::best_seconds(5,
                             [&] {
                               for (int i = 0; i < runs; ++i) {
                                 bench::run_scripted(program, keys);
                               }
                             }) /
         runs;
}

}  // namespace

int main(int, char** argv) {
  const std::string here = bench::own_folder(argv[0]);
  const bench::keys_file keys("12\r18\r\r");
  const double program = time_runs(here + "/../bin/gcd_recursive", keys);
  const double minimal = time_runs(here + "/bench_minimal_reader", keys);
  return bench::report("start-up of scripted gcd_recursive", program, minimal, 2.0) ? 0 : 1;
}
