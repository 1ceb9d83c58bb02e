// What the library and its tests see of a program's run, beyond what a program calls: the way
// out, the counted stack's state, and a run on a device of the caller's choice.
#pragma once

#include <cstdint>

#include "console/runtime.hpp"
#include "counted_stack.hpp"
#include "program_stop.hpp"

namespace console {

class device;

// Runs a program's main sequence on a device to its end or its stop, and ends the device; the
// exit code.
int run_program_on(device& platform, const char* program_name, program_body body);

}  // namespace console
