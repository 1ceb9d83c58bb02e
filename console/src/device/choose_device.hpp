// Which device a program runs on, decided once per platform.
#pragma once

#include <string_view>

#include "console/runtime.hpp"
#include "settings.hpp"

namespace console::detail {

// Runs the program on the device its platform gives it and returns the exit code. A device
// that cannot be set up ends the run before the program starts: a one-line message on standard
// error, starting with the program's name, and exit code 2.
int run_on_platform_device(const char* program_name, guarded_body body,
                           const run_settings& settings);

// A setting was refused before the program started (its message is on standard error): the
// platform's device learns which, by its variable; the page words it for the pupil.
void tell_refused_setting(std::string_view variable);

// Whether a terminal of this TERM can show the screen: not a dumb one (an editor's shell
// buffer, some CI logs), where every escape sequence would arrive as garbage. An unset TERM
// counts as an ANSI terminal.
bool terminal_can_show_screen(const char* term);

}  // namespace console::detail
