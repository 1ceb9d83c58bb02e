// A program's stop in a WebAssembly build, which has no C++ exceptions: the run ends here, and
// the page's glue throws a JavaScript exception that unwinds the whole program to its caller
// (program_worker.js, run_program.mjs). Destructors on the way are skipped, so nothing of the
// instance runs again: the page starts each run in a Worker of its own, and node a process.
#include "program_stop.hpp"
#include "session.hpp"

extern "C" {
// Never returns: throws the stop, with the exit code, to the program's caller.
[[noreturn]] void web_stop_program(int exit_code);
}

namespace console {

[[noreturn]] void stop_program(int exit_code) {
  web_stop_program(detail::finish_run(exit_code));
}

}  // namespace console
