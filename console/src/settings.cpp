/*
 * Turns the environment's strings into checked run settings without reading the environment
 * itself. settings_from hands the clock, attribute and dump values to their parsers in that order
 * and returns at the first refusal, so a second malformed value goes unreported. When one of the
 * three is unset its default stays, while an empty one is parsed and refused.
 */
#include "settings.hpp"

namespace console::detail {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads two characters without a length check, so the caller must have tested the size first. With
// highest 59, "59" gives 59 and "60" gives nothing.
std::optional<std::uint8_t> two_digits(std::string_view text, std::size_t at, int highest) {
  if (!is_digit(text[at]) || !is_digit(text[at + 1])) {
    return std::nullopt;
  }
  const int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  if (value > highest) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

int hex_digit(char c) {
  if (is_digit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The refusal keeps a view of the variable's name, so that name must outlive it, as the constants
// in settings.hpp do.
setting_refusal refusal_of(std::string_view variable, std::string_view rule) {
  return {variable, std::string(variable) + " must be " + std::string(rule)};
}

}  // namespace

std::optional<time_of_day> parse_clock(std::string_view text) {
  // The exact length and separators fix the digit pairs at 0, 3, 6 and 9 and keep two_digits
  // inside the text.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') {
    return std::nullopt;
  }
  const auto hour = two_digits(text, 0, 23);
  const auto minute = two_digits(text, 3, 59);
  const auto second = two_digits(text, 6, 59);
  const auto hundredths = two_digits(text, 9, 99);
  if (!hour || !minute || !second || !hundredths) {
    return std::nullopt;
  }
  return time_of_day{*hour, *minute, *second, *hundredths};
}

std::optional<std::uint8_t> parse_attribute(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // A bare "0x" is empty by now and is refused here; leading zeros count towards the eight digits.
  if (text.empty() || text.size() > 8) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    const int digit = base == 16 ? hex_digit(c) : (is_digit(c) ? c - '0' : -1);
    if (digit < 0) {
      return std::nullopt;
    }
    // "0xFF" goes 15, then 15 * 16 + 15 = 255 and passes; "256" goes 2, 25, 256 and is refused.
    value = value * base + digit;
    // Refused as soon as it is too large, before eight hex digits could overflow the int.
    if (value > 255) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint8_t>(value);
}

std::optional<dump_format> parse_dump_format(std::string_view text) {
  if (text == "text") {
    return dump_format::text;
  }
  if (text == "json") {
    return dump_format::json;
  }
  if (text == "svg") {
    return dump_format::svg;
  }
  return std::nullopt;
}

std::variant<run_settings, setting_refusal> settings_from(const environment_values& environment) {
  run_settings settings;
  settings.scrolled_rows_file = environment.scrolled_rows_file;
  settings.terminal = environment.terminal;
  if (const char* clock = environment.clock; clock != nullptr) {
    settings.clock = parse_clock(clock);
    if (!settings.clock) {
      return refusal_of(clock_variable,
                        "HH:MM:SS.hh (hours 0-23, minutes and seconds 0-59, hundredths 0-99)");
    }
  }
  if (const char* attribute = environment.attribute; attribute != nullptr) {
    const auto value = parse_attribute(attribute);
    if (!value) {
      return refusal_of(attribute_variable, "a number from 0 to 255, decimal or 0x-hex");
    }
    settings.start_attribute = *value;
  }
  if (const char* dump = environment.dump; dump != nullptr) {
    const auto format = parse_dump_format(dump);
    if (!format) {
      return refusal_of(dump_variable, "text, json or svg");
    }
    settings.dump = *format;
  }
  return settings;
}

}  // namespace console::detail
