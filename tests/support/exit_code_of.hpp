// The exit code with which a computation stops its program, for tests that run it in-process.
#pragma once

#include "program_run.hpp"

namespace suite_test {

// The stop's exit code, or 0 when the computation runs to its end.
template <class computation>
int exit_code_of(computation&& run) {
  try {
    run();
  } catch (const console::program_stop& stop) {
    return stop.exit_code;
  }
  return 0;
}

}  // namespace suite_test
