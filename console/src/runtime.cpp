#include "console/runtime.hpp"

#include "session.hpp"

namespace console {

namespace {
std::uint16_t used_stack_bytes = 0;
const char* innermost_procedure = "main";
}  // namespace

[[noreturn]] void stop_with_error(error_code code, std::string_view operation) {
  detail::report_fatal_error(code, operation, innermost_procedure);
  throw program_stop{static_cast<int>(code)};
}

frame_guard::frame_guard(const char* procedure, std::uint16_t frame_bytes)
    : outer_procedure_(innermost_procedure),
      charged_bytes_(static_cast<std::uint16_t>(frame_bytes + call_overhead)) {
  const auto free_bytes = static_cast<std::uint16_t>(stack_size - used_stack_bytes);
  if (free_bytes < stack_reserve + charged_bytes_) {
    charged_bytes_ = 0;  // nothing was taken, so nothing is given back while unwinding
    stop_with_error(error_code::stack_overflow, "stack check");
  }
  used_stack_bytes = static_cast<std::uint16_t>(used_stack_bytes + charged_bytes_);
  innermost_procedure = procedure;
}

frame_guard::~frame_guard() {
  used_stack_bytes = static_cast<std::uint16_t>(used_stack_bytes - charged_bytes_);
  innermost_procedure = outer_procedure_;
}

std::uint16_t stack_in_use() {
  return used_stack_bytes;
}
const char* current_procedure() {
  return innermost_procedure;
}

}  // namespace console
