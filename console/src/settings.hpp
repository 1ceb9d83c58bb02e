// The settings of a run from its environment, as pure functions of the strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/colour.hpp"
#include "console/time_of_day.hpp"
#include "picture/dump_format.hpp"

namespace console::detail {

// What the terminal device learns from the environment, each null when unset: the terminal's
// kind, its colours, and the locale that names its character set.
struct terminal_environment {
  const char* term = nullptr;       // TERM
  const char* colorterm = nullptr;  // COLORTERM
  const char* no_color = nullptr;   // NO_COLOR
  const char* sty = nullptr;        // STY, set inside a terminal multiplexer's session
  const char* lc_all = nullptr;     // LC_ALL
  const char* lc_ctype = nullptr;   // LC_CTYPE
  const char* lang = nullptr;       // LANG
};

// Every variable of the environment a run reads, each null when unset.
struct environment_values {
  const char* clock = nullptr;               // CONSOLE_CLOCK
  const char* attribute = nullptr;           // CONSOLE_ATTRIBUTE
  const char* dump = nullptr;                // CONSOLE_DUMP
  const char* scrolled_rows_file = nullptr;  // CONSOLE_SCROLLED_ROWS
  terminal_environment terminal{};
};

struct run_settings {
  // A fixed time of day for seed_from_clock; the real one when unset.
  std::optional<time_of_day> clock;
  std::uint8_t start_attribute = plain_attribute;
  dump_format dump = dump_format::text;
  // The program's name, which titles a picture of the screen.
  std::string_view program_name = {};
  // For the terminal tests: a file that a scripted run fills with every row that scrolled off
  // the top, in order (CONSOLE_SCROLLED_ROWS); null for none.
  const char* scrolled_rows_file = nullptr;
  terminal_environment terminal{};
};

// "HH:MM:SS.hh" with hours 0-23, minutes and seconds 0-59, hundredths 0-99.
std::optional<time_of_day> parse_clock(std::string_view text);
// 0-255, decimal or 0x-hexadecimal.
std::optional<std::uint8_t> parse_attribute(std::string_view text);
// "text", "json" or "svg".
std::optional<dump_format> parse_dump_format(std::string_view text);

// The environment variables of the settings.
inline constexpr std::string_view clock_variable = "CONSOLE_CLOCK";
inline constexpr std::string_view attribute_variable = "CONSOLE_ATTRIBUTE";
inline constexpr std::string_view dump_variable = "CONSOLE_DUMP";

// A malformed setting: its variable, and the one-line message that refuses it, which begins
// with the variable's name.
struct setting_refusal {
  std::string_view variable;
  std::string message;
};

// The settings from the environment's values, or the refusal of a malformed CONSOLE_CLOCK,
// CONSOLE_ATTRIBUTE or CONSOLE_DUMP. The program's name is left for the caller.
std::variant<run_settings, setting_refusal> settings_from(const environment_values& environment);

}  // namespace console::detail
