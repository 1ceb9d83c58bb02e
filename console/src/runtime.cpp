#include "console/runtime.hpp"

#include "program_run.hpp"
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

std::uint16_t stack_in_use() {
  return static_cast<std::uint16_t>(frame_guard::used_bytes_);
}
const char* current_procedure() {
  return frame_guard::innermost_procedure_;
}

}  // namespace console
