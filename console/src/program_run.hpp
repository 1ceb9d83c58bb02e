// What the library and its tests see of a program's run, beyond what a program calls: the way
// out, the counted stack's state, and a run on a device of the caller's choice.
#pragma once

#include <cstdint>

#include "console/runtime.hpp"

namespace console {

class device;

// Thrown to leave the program; caught only by run_program_on, which ends the device and
// returns the exit code. Programs never catch it.
struct program_stop {
  int exit_code;
};

// A run refused before the program starts: a malformed setting, or no device to run it on.
inline constexpr int exit_refused = 2;

// Bytes of the counted stack in use now (0 in the main sequence).
std::uint16_t stack_in_use();
// The procedure whose guard is innermost ("main" in the main sequence).
const char* current_procedure();

// Runs a program's main sequence on a device and ends the device; returns the exit code.
int run_program_on(device& platform, const char* program_name, program_body body);

}  // namespace console
