// The way out of a program's run.
#pragma once

namespace console {

// Thrown to leave the program; caught only by run_program_on, which ends the device and
// returns the exit code. Programs never catch it.
struct program_stop {
  int exit_code;
};

}  // namespace console
