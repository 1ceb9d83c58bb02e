#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <variant>

#include "console/runtime.hpp"
#include "device/scripted.hpp"
#include "device/terminal.hpp"
#include "settings.hpp"

namespace console {

namespace {

// The counted stack stops every recursion long before the real one could overflow; a roomy
// real stack keeps that true for the deepest counted nesting even in sanitizer builds.
void make_room_on_the_stack() {
  constexpr rlim_t wanted = rlim_t{64} << 20;
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < wanted) {
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted ? wanted : limit.rlim_max;
    setrlimit(RLIMIT_STACK, &limit);
  }
}

}  // namespace

int run_program(const char* program_name, program_body body) {
  const auto settings = detail::settings_from(
      std::getenv("CONSOLE_CLOCK"), std::getenv("CONSOLE_ATTRIBUTE"), std::getenv("CONSOLE_DUMP"));
  if (const auto* refusal = std::get_if<std::string>(&settings)) {
    std::cerr << program_name << ": " << *refusal << '\n';
    return 2;
  }
  const auto& chosen = std::get<detail::run_settings>(settings);
  make_room_on_the_stack();
  if (isatty(STDIN_FILENO) == 0) {
    detail::standard_input_source input;
    detail::scripted_device scripted(input, std::cout, std::cerr, chosen);
    return run_program_on(scripted, program_name, body);
  }
  detail::terminal_device terminal(STDIN_FILENO, STDOUT_FILENO, chosen);
  return run_program_on(terminal, program_name, body);
}

}  // namespace console
