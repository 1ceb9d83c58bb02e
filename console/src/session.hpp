// The running program's console: the one place that joins screen, keyboard and device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/device.hpp"
#include "console/runtime.hpp"
#include "console/screen_model.hpp"

namespace console::detail {

struct session {
  session(device& platform, const char* name)
      : dev(platform), screen(platform.start_attribute()), program_name(name) {}

  device& dev;
  screen_model screen;
  const char* program_name;
  // The second half of a two-part key, waiting for the next read_key.
  std::optional<std::uint8_t> pending_scan_code;
  // The typed line that reads take their input from, with its CR LF, and how far it is used.
  std::string pending_input;
  std::size_t pending_position = 0;
  // The last line entered, for Ctrl-D and Ctrl-F.
  std::string previous_line;
};

// The running program's session; only valid inside run_program_on.
inline session* active_session = nullptr;
inline session& current() {
  return *active_session;
}
inline bool running() {
  return active_session != nullptr;
}

// Every output first acts on a Ctrl-Break that has been pressed.
void before_output();
// Lets the device draw what the write statement changed.
void after_output();
// Writes "^C" and a line end and ends the program with exit_ctrl_break.
[[noreturn]] void act_on_break();
// The program needs a key and the input has ended: ends it with exit_ctrl_break.
[[noreturn]] void end_for_lack_of_input();
// The next key, shown screen first; acts on Ctrl-Break and ends the program when the input
// has ended.
key_event next_key_event();

// Ends the run with the exit code: the device's final screen, and the session closed; the exit
// code the program ends with (another when the final screen could not be written). Outside a
// running program only the code.
int finish_run(int exit_code);

// Writes the fatal-error report at the cursor when a program is running; does nothing in a
// bare unit test.
void report_fatal_error(error_code code, std::string_view operation, const char* procedure);

}  // namespace console::detail
