// How a program's run ended, in the pupil's German: the one table of words that the menu says
// after a program it started and the page after a run. The page's ending_words.js is written
// from it by the web build's facts module (web/facts/site_facts.cpp).
#pragma once

#include <optional>
#include <string_view>

#include "console/exit_code.hpp"

namespace console {

// What follows the program's name in the menu, and "Das Programm" on the page.
inline constexpr std::string_view ended_words = "ist beendet.";
inline constexpr std::string_view stopped_words = "wurde angehalten.";
inline constexpr std::string_view broken_off_words = "wurde abgebrochen (Strg+C).";

// A fatal error in the pupil's words. The switch has no default, so that a new error without
// words here fails the build.
constexpr std::string_view fatal_error_words(error_code code) {
  switch (code) {
    case error_code::number_not_readable:
      return "Eine Eingabe war keine lesbare Zahl.";
    case error_code::division_by_zero:
      return "Eine Division durch null.";
    case error_code::stack_overflow:
      return "Die Rekursion ging zu tief: zu viele Aufrufe ineinander.";
    case error_code::real_overflow:
      return "Eine reelle Zahl wurde zu groß.";
    case error_code::invalid_real_operation:
      return "Eine ungültige Rechnung mit reellen Zahlen, etwa die Wurzel einer negativen Zahl.";
  }
  return {};
}

// The words of the fatal error that ends a run with this exit code; none for another code.
constexpr std::optional<std::string_view> fatal_error_words(int exit_code) {
  if (exit_code < 0 || exit_code > 255) {
    return std::nullopt;
  }
  const auto words = fatal_error_words(static_cast<error_code>(exit_code));
  return words.empty() ? std::nullopt : std::optional<std::string_view>(words);
}

}  // namespace console
