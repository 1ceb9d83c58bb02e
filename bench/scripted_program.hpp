// Shared by the benchmarks that time a program in a scripted run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "program_process.hpp"

namespace bench {

using keys_file = suite_support::input_file;

struct scripted_outcome {
  int exit_code = -1;
  std::string dump;  // only when asked for
};

// Runs the program with the keys as its standard input; its dump is thrown away unless
// keep_dump asks for it. A program that cannot start ends the benchmark.
inline scripted_outcome run_scripted(const std::string& program, const keys_file& keys,
                                     bool keep_dump = false) {
  try {
    suite_support::process_options options;
    options.keep_output = keep_dump;
    auto run = suite_support::run_process(program, keys, options);
    return {run.exit_code, std::move(run.standard_output)};
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::exit(1);
  }
}

}  // namespace bench
