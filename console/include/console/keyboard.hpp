// The keyboard operations a program calls.
#pragma once

#include <cstdint>

namespace console {

// Waits for a keystroke and returns its character, without echo. A key without a character
// gives 0, and the next call its scan code.
[[nodiscard]] std::uint8_t read_key();
// True when a keystroke waits (or a Ctrl-Break is pending); never takes it.
[[nodiscard]] bool key_pressed();

}  // namespace console
