// Every exit code of a run, named once: the programs', the library's and the page's. The page's
// exit_codes.js is written from these by the web build's facts module (web/facts/site_facts.cpp).
#pragma once

#include <csignal>
#include <cstdint>

namespace console {

// The program ran to its end.
inline constexpr int exit_normal = 0;
// A run refused before the program starts: a malformed setting, or no device to run it on.
inline constexpr int exit_refused = 2;
// A run whose final output could not be written: the final screen, the scrolled rows, the answer
// to --help or --version (a full disk, a closed pipe).
inline constexpr int exit_dump_failed = 74;
// A process ended by a signal ends with this plus the signal's number.
inline constexpr int exit_signal_base = 128;
// A run on the page stopped by its user, as SIGTERM would end it.
inline constexpr int exit_stopped = 143;
// The program ended by Ctrl-Break, or by input that ended while it waited for a key.
inline constexpr int exit_ctrl_break = 255;

static_assert(exit_stopped == exit_signal_base + SIGTERM);

// The closed set of fatal errors; the value is the exit code and the code in the report.
enum class error_code : std::uint8_t {
  number_not_readable = 106,
  division_by_zero = 200,
  stack_overflow = 202,
  real_overflow = 205,
  invalid_real_operation = 207,
};

}  // namespace console
