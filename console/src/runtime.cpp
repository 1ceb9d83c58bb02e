#include "console/runtime.hpp"

#include "session.hpp"

namespace console {

[[noreturn]] void stop_with_error(error_code code, std::string_view operation) {
  detail::report_fatal_error(code, operation, detail::innermost_procedure);
  throw program_stop{static_cast<int>(code)};
}

namespace detail {
[[noreturn]] void refuse_frame(const char* procedure) {
  // The report names the procedure whose entry found too little stack.
  report_fatal_error(error_code::stack_overflow, "stack check", procedure);
  throw program_stop{static_cast<int>(error_code::stack_overflow)};
}
}  // namespace detail

std::uint16_t stack_in_use() {
  return static_cast<std::uint16_t>(detail::used_stack_bytes);
}
const char* current_procedure() {
  return detail::innermost_procedure;
}

}  // namespace console
