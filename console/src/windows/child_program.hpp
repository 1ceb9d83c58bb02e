// Another executable run in this program's place: where this one lies, and starting one there.
#pragma once

#include <optional>
#include <string>

#include "windows/console_control.hpp"

namespace console::detail {

// The folder of the running executable (UTF-8, with the system's separators), from the system
// rather than argv[0] or PATH; empty when the system will not say.
std::string executable_folder();

// True when `path` (UTF-8) names a file, not a folder.
bool can_execute(const std::string& path);

// The keys of the console left to the program started while it lives.
using keyboard_signals_left_to_child = console_keys_left_to_child;

// Starts the executable at `path` (UTF-8) with no arguments, in this console, with this
// process's standard input, output and error and environment, and waits for it. Both are in one
// job that ends with this process, so that a killed menu takes its program along. Its exit
// code, or nothing when it could not be started.
std::optional<int> run_and_wait(const std::string& path);

}  // namespace console::detail
