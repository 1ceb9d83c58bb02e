// A program's stop where there are C++ exceptions: thrown to run_program_on.
#include "program_stop.hpp"

namespace console {

[[noreturn]] void stop_program(int exit_code) {
  throw program_stop{exit_code};
}

}  // namespace console
