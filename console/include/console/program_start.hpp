// Starting another program of the suite on this one's screen: the menu's way of running them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace console {

// The folder this program's executable lies in; empty when the system cannot say.
[[nodiscard]] std::string own_folder();

// Runs the executable `name` (a plain file name) from `folder`, on this program's screen and
// keys, and waits for it; then this program's screen is shown again as it was. In a scripted
// run the other program reads the rest of standard input and prints its own dump. Its exit
// code, or nothing when there is no such executable or it could not be started.
std::optional<int> run_program_from(const std::string& folder, std::string_view name);

}  // namespace console
