// The menu's lines after a program, for each kind of end: the page's words with the code, and a
// text too long for a row wrapped at a space.
#include "ending_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ending_case {
  int exit_code;
  std::string first;
  std::string second;
};

TEST(ending_line, says_how_the_program_ended_and_its_code) {
  const ending_case cases[] = {
      {0, "gcd_recursive ist beendet.", ""},
      {106, "gcd_recursive endete: Eine Eingabe war keine lesbare Zahl. (Code 106)", ""},
      {200, "gcd_recursive endete: Eine Division durch null. (Code 200)", ""},
      {202, "gcd_recursive endete: Die Rekursion ging zu tief: zu viele Aufrufe ineinander.",
       "(Code 202)"},
      {205, "gcd_recursive endete: Eine reelle Zahl wurde zu groß. (Code 205)", ""},
      {207, "gcd_recursive endete: Eine ungültige Rechnung mit reellen Zahlen, etwa die",
       "Wurzel einer negativen Zahl. (Code 207)"},
      {255, "gcd_recursive wurde abgebrochen (Strg+C). (Code 255)", ""},
      // No words for these: the code alone, as a shell gives it.
      {143, "gcd_recursive endete mit Code 143.", ""},
      {137, "gcd_recursive endete mit Code 137.", ""},
      {2, "gcd_recursive endete mit Code 2.", ""},
      {1, "gcd_recursive endete mit Code 1.", ""},
  };
  for (const auto& [exit_code, first, second] : cases) {
    const auto lines = menu::ending_of("gcd_recursive", exit_code, 78);
    EXPECT_EQ(lines.first, first) << exit_code;
    EXPECT_EQ(lines.second, second) << exit_code;
    EXPECT_EQ(lines.well, exit_code == 0) << exit_code;
  }
}

TEST(ending_line, wraps_at_the_last_space_that_fits_counting_glyphs) {
  // "groß." is five glyphs in six bytes: it fits a row of exactly that many glyphs.
  const std::string text = "gcd_recursive endete: Eine reelle Zahl wurde zu groß.";
  const int columns = static_cast<int>(console::glyph_count(text));
  EXPECT_EQ(menu::ending_of("gcd_recursive", 205, columns).first, text);
  EXPECT_EQ(menu::ending_of("gcd_recursive", 205, columns).second, "(Code 205)");
  EXPECT_EQ(menu::ending_of("gcd_recursive", 205, columns + 11).second, "");
}

}  // namespace
