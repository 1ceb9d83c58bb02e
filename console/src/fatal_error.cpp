// The two ways a fatal error ends a program: a failed operation and a refused stack frame.
#include "console/runtime.hpp"
#include "counted_stack.hpp"
#include "program_stop.hpp"
#include "session.hpp"

namespace console {

[[noreturn]] void stop_with_error(error_code code, std::string_view operation) {
  detail::report_fatal_error(code, operation, current_procedure());
  throw program_stop{static_cast<int>(code)};
}

[[noreturn]] void frame_guard::refuse(const char* procedure) {
  detail::report_fatal_error(error_code::stack_overflow, "stack check", procedure);
  throw program_stop{static_cast<int>(error_code::stack_overflow)};
}

}  // namespace console
