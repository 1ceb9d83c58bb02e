// The terminal's character set from the environment's locale, and the ASCII sent for each
// glyph where it is not UTF-8.
#include "device/terminal/terminal_charset.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"

namespace console::detail {
namespace {

TEST(terminal_charset, the_locale_in_force_is_the_first_set_of_lc_all_lc_ctype_lang) {
  EXPECT_EQ(character_locale("de_DE.UTF-8", "C", "C"), "de_DE.UTF-8");
  EXPECT_EQ(character_locale(nullptr, "C.UTF-8", "C"), "C.UTF-8");
  EXPECT_EQ(character_locale("", "", "de_DE.ISO-8859-1"), "de_DE.ISO-8859-1");  // empty: unset
  // With nothing set, the locale is "C", so callers get a name in either case.
  EXPECT_EQ(character_locale(nullptr, nullptr, nullptr), "C");
  EXPECT_EQ(character_locale("", "", ""), "C");
}

// The codeset after the dot decides, in upper or lower case, and a modifier such as @euro does not
// change it. A codeset that is neither UTF-8 nor Latin, such as KOI8-R, gives ASCII; a name
// without one gives no answer.
TEST(terminal_charset, the_name_says_utf8_latin1_or_neither) {
  const struct {
    const char* locale;
    std::optional<terminal_charset> charset;
  } cases[] = {
      {"C.UTF-8", terminal_charset::utf8},
      {"de_DE.UTF-8", terminal_charset::utf8},
      {"de_DE.utf8", terminal_charset::utf8},
      {"en_US.Utf-8@euro", terminal_charset::utf8},
      {"C", terminal_charset::ascii},
      {"POSIX", terminal_charset::ascii},
      {"de_DE.ISO-8859-1", terminal_charset::latin1},
      {"de_DE.ISO-8859-15@euro", terminal_charset::latin1},
      {"ru_RU.KOI8-R", terminal_charset::ascii},
      {"de_DE", std::nullopt},  // the system's definition tells
      {"de_DE@euro", std::nullopt},
  };
  for (const auto& [locale, charset] : cases) {
    EXPECT_EQ(charset_named_by(locale), charset) << locale;
  }
  // These are bare codeset names, without a locale before them. ANSI_X3.4-1968 is the name glibc
  // reports for ASCII.
  EXPECT_EQ(charset_of_codeset("UTF-8"), terminal_charset::utf8);
  EXPECT_EQ(charset_of_codeset("ANSI_X3.4-1968"), terminal_charset::ascii);
  EXPECT_EQ(charset_of_codeset("ISO-8859-1"), terminal_charset::latin1);
}

TEST(terminal_charset, every_glyph_has_one_printable_ascii_character) {
  for (int code = 0; code < 256; ++code) {
    const char replacement = ascii_replacement(static_cast<std::uint8_t>(code));
    // 0x7F is left out because it is the control character DEL, not a glyph.
    EXPECT_TRUE(replacement >= 0x20 && replacement < 0x7F) << code;
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    if (glyph >= 0x20 && glyph < 0x7F) {
      EXPECT_EQ(replacement, static_cast<char>(glyph)) << code;  // ASCII stays itself
    }
  }
  // These are code page 437 codes, one byte for each letter.
  const std::string german = "\x84\x94\x81\x8E\x99\x9A\xE1";  // äöüÄÖÜß
  std::string sent;
  for (const char c : german) {
    sent += ascii_replacement(static_cast<std::uint8_t>(c));
  }
  // One character replaces each glyph, so ß becomes a single s and the columns after it keep their
  // places.
  EXPECT_EQ(sent, "aouAOUs");
  const std::string boxes =
      "\xC9\xCD\xBB\xBA\xC4\xB3\xC5\xB0\xB1\xB2\xDB\xFD\x10";  // ╔═╗║─│┼░▒▓█²►
  sent.clear();
  for (const char c : boxes) {
    sent += ascii_replacement(static_cast<std::uint8_t>(c));
  }
  // Corners and crossings become +, twin and single level lines = and -, upright lines |, and the
  // three shades and the full block all #.
  EXPECT_EQ(sent, "+=+|-|+####^>");
}

}  // namespace
}  // namespace console::detail
