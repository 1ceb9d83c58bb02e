// What the library and its tests read of the counted stack's state.
#pragma once

#include <cstdint>

namespace console {

// Bytes of the counted stack in use now (0 in the main sequence).
std::uint16_t stack_in_use();
// The procedure whose guard is innermost ("main" in the main sequence).
const char* current_procedure();

}  // namespace console
