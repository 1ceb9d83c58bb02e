/*
 * Reports the counted stack's usage and innermost procedure from the state frame_guard holds.
 */
#include "console/runtime.hpp"

#include "counted_stack.hpp"

namespace console {

std::uint16_t stack_in_use() {
  return static_cast<std::uint16_t>(frame_guard::used_bytes_);
}
const char* current_procedure() {
  return frame_guard::innermost_procedure_;
}

}  // namespace console
