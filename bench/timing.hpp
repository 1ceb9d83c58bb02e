// Shared by the benchmarks: the best of several timed runs, and the ratio line they print.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace bench {

template <typename F>
double best_seconds(int repetitions, F&& work) {
  double best = 1e300;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Prints "name: measured / limit = ratio (goal)" and returns whether the goal holds.
inline bool report(const std::string& name, double measured, double limit, double goal) {
  const double ratio = measured / limit;
  std::printf("%-44s %10.3f ms / %10.3f ms = %5.2fx (goal <= %.2fx)%s\n", name.c_str(),
              measured * 1e3, limit * 1e3, ratio, goal, ratio <= goal ? "" : "  MISSED");
  return ratio <= goal;
}

// The folder of the running benchmark, to find the programs next to it.
inline std::string own_folder(const char* argv0) {
  std::string path = argv0;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace bench
