// The way out of a program's run.
#pragma once

namespace console {

// Thrown to leave the program; caught right around the main sequence (detail::guarded, or
// run_program_on for a body given by pointer) through exit_code_of_caught_stop, and the run then
// ends the device with that exit code. Programs never catch it.
struct program_stop {
  int exit_code;
};

}  // namespace console
