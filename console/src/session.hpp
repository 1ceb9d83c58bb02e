// The running program's console: the one place that joins screen, keyboard and device.
#pragma once

#include <string_view>

#include "console/runtime.hpp"

namespace console::detail {

// Writes the fatal-error report at the cursor when a program is running; does nothing in a
// bare unit test.
void report_fatal_error(error_code code, std::string_view operation, const char* procedure);

}  // namespace console::detail
