/*
 * Reads frame_guard's shared byte count, which also indexes the table of procedure names; zero
 * means main.
 */
#include "console/runtime.hpp"

#include "counted_stack.hpp"

namespace console {

std::uint16_t stack_in_use() {
  return static_cast<std::uint16_t>(frame_guard::used_bytes_);
}
const char* current_procedure() {
  const auto in_use = frame_guard::used_bytes_;
  return in_use == 0 ? "main" : frame_guard::procedure_at_[in_use];
}

}  // namespace console
