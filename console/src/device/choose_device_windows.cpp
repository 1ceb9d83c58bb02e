#include <windows.h>

#include <iostream>
#include <optional>
#include <string_view>

#include "device/choose_device.hpp"
#include "device/console/console_device.hpp"
#include "device/scripted/scripted.hpp"
#include "program_run.hpp"
#include "system/standard_error.hpp"

namespace console::detail {

// The console's user reads the message on standard error; there is no one else to tell.
void tell_refused_setting(std::string_view /*variable*/) {}

namespace {

// Standard input is a console when the console will tell its mode.
bool standard_input_is_console() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace

// Windows: the console when standard input is one, else a scripted run on standard input.
int run_on_platform_device(const char* program_name, program_body body,
                           const run_settings& settings) {
  if (!standard_input_is_console()) {
    standard_input_source input(program_name);
    scripted_device scripted(input, std::cout, message_sink{}, settings);
    return run_program_on(scripted, program_name, body);
  }
  std::optional<console_device> console;
  try {
    console.emplace(settings);
  } catch (const console_unavailable& refusal) {
    report_to_standard_error(program_name, refusal.what());
    return exit_refused;
  }
  return run_program_on(*console, program_name, body);
}

}  // namespace console::detail
