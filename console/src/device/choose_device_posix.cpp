#include <unistd.h>

#include <iostream>
#include <optional>
#include <string_view>

#include "device/choose_device.hpp"
#include "device/scripted/scripted.hpp"
#include "device/terminal/terminal.hpp"
#include "program_run.hpp"
#include "system/standard_error.hpp"

namespace console::detail {

// The null test must come first, as a string_view cannot be made from a null pointer.
bool terminal_can_show_screen(const char* term) {
  return term == nullptr || std::string_view(term) != "dumb";
}

// A terminal's user reads the message on standard error; there is no one else to tell.
void tell_refused_setting(std::string_view /*variable*/) {}

// POSIX: the terminal when standard input is one, else a scripted run on standard input.
int run_on_platform_device(const char* program_name, guarded_body body,
                           const run_settings& settings) {
  if (isatty(STDIN_FILENO) == 0) {
    standard_input_source input(program_name);
    scripted_device scripted(input, std::cout, message_sink{}, settings);
    return run_program_on(scripted, program_name, body);
  }
  if (!terminal_can_show_screen(settings.terminal.term)) {
    report_to_standard_error(program_name,
                             "this terminal (TERM=dumb) cannot show the screen; a scripted run "
                             "works anywhere: standard input from a file or a pipe");
    return exit_refused;
  }
  std::optional<terminal_device> terminal;
  try {
    terminal.emplace(STDIN_FILENO, STDOUT_FILENO, settings);
  } catch (const terminal_unavailable& refusal) {
    report_to_standard_error(program_name, refusal.what());
    return exit_refused;
  }
  return run_program_on(*terminal, program_name, body);
}

}  // namespace console::detail
