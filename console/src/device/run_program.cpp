#include <cerrno>
#include <span>
#include <string>
#include <variant>

#include "command_line.hpp"
#include "console/runtime.hpp"
#include "device/choose_device.hpp"
#include "program_run.hpp"
#include "settings.hpp"
#include "system/dump_output.hpp"
#include "system/environment.hpp"
#include "system/stack_room.hpp"
#include "system/standard_error.hpp"

namespace console {

namespace {

// An answer that could not be written is no success, as for a final screen.
int answer_on_standard_output(std::string_view program_name, std::string_view answer) {
  if (detail::write_to_standard_output(answer)) {
    return exit_normal;
  }
  detail::report_to_standard_error(
      program_name, detail::write_failure_message("the answer", "standard output", errno));
  return exit_dump_failed;
}

}  // namespace

int detail::run_guarded_program(const char* program_name, detail::guarded_body body, int argc,
                                const char* const* argv) {
  const std::span<const char* const> arguments(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
  if (const auto answer =
          detail::answer_command_line(program_name, arguments.subspan(arguments.empty() ? 0 : 1))) {
    return answer_on_standard_output(program_name, *answer);
  }
  const auto settings = detail::settings_from(detail::read_environment());
  if (const auto* refusal = std::get_if<detail::setting_refusal>(&settings)) {
    detail::report_to_standard_error(program_name, refusal->message);
    detail::tell_refused_setting(refusal->variable);
    return exit_refused;
  }
  auto chosen = std::get<detail::run_settings>(settings);
  chosen.program_name = program_name;
  detail::make_room_on_the_stack();
  return detail::run_on_platform_device(program_name, body, chosen);
}

}  // namespace console
