// Which device a program runs on, decided once per platform.
#pragma once

#include "console/runtime.hpp"
#include "settings.hpp"

namespace console::detail {

// Runs the program on the device its platform gives it and returns the exit code. A device
// that cannot be set up ends the run before the program starts: a one-line message on standard
// error, starting with the program's name, and exit code 2.
int run_on_platform_device(const char* program_name, program_body body,
                           const run_settings& settings);

}  // namespace console::detail
