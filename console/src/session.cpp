/*
 * Runs a program body against a device and routes its output, key reads and fatal errors through
 * the one active session. run_program_on opens that session, the code below it reaches it through
 * current(), and finish_run closes it. Ctrl-Break and exhausted input both end the program through
 * stop_program.
 */
#include "session.hpp"

#include <cstdio>
#include <string>

#include "program_run.hpp"

namespace console {

namespace detail {

namespace {
void write_raw(std::string_view bytes) {
  current().screen.write(bytes);
}
}  // namespace

void before_output() {
  if (current().dev.take_break()) {
    act_on_break();
  }
}

void after_output() {
  current().dev.show(current().screen, false);
}

[[noreturn]] void act_on_break() {
  auto& s = current();
  s.dev.discard_keys();
  s.pending_scan_code.reset();
  write_raw("^C\r\n");
  stop_program(exit_ctrl_break);
}

[[noreturn]] void end_for_lack_of_input() {
  current().dev.report_input_ended();
  stop_program(exit_ctrl_break);
}

key_event next_key_event() {
  auto& s = current();
  if (s.dev.take_break()) {
    act_on_break();
  }
  s.dev.show(s.screen, true);
  const auto event = s.dev.next_event();
  if (!event) {
    end_for_lack_of_input();
  }
  // A break can also arrive as the awaited event itself, after the check above has passed.
  if (event->type == key_event::kind::ctrl_break) {
    act_on_break();
  }
  return *event;
}

void report_fatal_error(error_code code, std::string_view operation, const char* procedure) {
  if (!running()) {
    return;
  }
  const auto& s = current();
  const std::string_view where =
      std::string_view(procedure) == "main" ? std::string_view(s.program_name) : procedure;
  // Room for three digits and the terminating null: code 7 is reported as 007.
  char number[4];
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(code));
  std::string report = "Runtime error ";
  report.append(number).append(" at ").append(operation).append(" in ").append(where);
  report.append(".\r\n");
  write_raw(report);
}

}  // namespace detail

int detail::finish_run(int exit_code) {
  if (!running()) {
    return exit_code;
  }
  auto& s = current();
  s.dev.finish(s.screen, exit_code);
  // Only the pointer is cleared. The session object lives in run_program_on's frame, so s can
  // still be asked whether the finish just made failed to write.
  active_session = nullptr;
  return s.dev.dump_failed() ? exit_dump_failed : exit_code;
}

int run_program_on(device& platform, const char* program_name, program_body body) {
  detail::session state(platform, program_name);
  detail::active_session = &state;
  int exit_code = exit_normal;
#if defined(__cpp_exceptions)
  try {
    body();
  } catch (const program_stop& stop) {
    exit_code = stop.exit_code;
  }
#else
  body();  // a stop does not come back here (program_stop.hpp)
#endif
  return detail::finish_run(exit_code);
}

}  // namespace console
