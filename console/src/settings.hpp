// The settings of a run from its environment, as pure functions of the strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/colour.hpp"
#include "console/device.hpp"
#include "picture/screen_dump.hpp"

namespace console::detail {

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

// The settings from CONSOLE_CLOCK, CONSOLE_ATTRIBUTE and CONSOLE_DUMP (null when unset), or
// the refusal of a malformed one.
std::variant<run_settings, setting_refusal> settings_from(const char* clock, const char* attribute,
                                                          const char* dump);

}  // namespace console::detail
