// The ways a fatal error ends a program: a failed operation (a division among them) and a refused
// stack frame.
#include "console/integer.hpp"
#include "console/runtime.hpp"
#include "counted_stack.hpp"
#include "program_stop.hpp"
#include "session.hpp"

namespace console {

[[noreturn]] void stop_with_error(error_code code, std::string_view operation) {
  detail::report_fatal_error(code, operation, current_procedure());
  stop_program(static_cast<int>(code));
}

[[noreturn]] void detail::stop_dividing() {
  stop_with_error(error_code::division_by_zero, "division");
}

[[noreturn]] void frame_guard::refuse(const char* procedure) {
  detail::report_fatal_error(error_code::stack_overflow, "stack check", procedure);
  stop_program(static_cast<int>(error_code::stack_overflow));
}

}  // namespace console
