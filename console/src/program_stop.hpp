// The way out of a program's run.
#pragma once

namespace console {

// Ends the running program with the exit code, from wherever it is. With C++ exceptions it
// throws program_stop, which run_program_on catches around the main sequence; the run then ends
// the device with that code. A build without them (WebAssembly, whose exceptions' landing pads
// keep engines from inlining the recursive procedures) ends the run right here, the device's
// final screen and exit code sent, and leaves the program through the page's glue; nothing of
// that run is used again.
[[noreturn]] void stop_program(int exit_code);

// What stop_program throws where there are exceptions. Programs never catch it.
struct program_stop {
  int exit_code;
};

}  // namespace console
