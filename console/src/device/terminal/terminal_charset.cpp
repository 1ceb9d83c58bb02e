#include "device/terminal/terminal_charset.hpp"

#include <string>

namespace console::detail {

namespace {

// The codeset's name as compared: lower case, without dashes and underscores ("utf8").
std::string folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c != '-' && c != '_') {
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return out;
}

// The replacements of the glyphs below 0x20 and from 0x80, in code order.
constexpr std::string_view low_replacements = " oo*****#o#*****><|!PS-|^v><L-^v";
constexpr std::string_view high_replacements =
    "CueaaaaceeeiiiAA"   // 0x80 accented letters
    "EaAooouuyOUcLYPf"   // 0x90 letters, currency signs
    "aiounNao?--%%!<>"   // 0xA0 letters, inverted marks, fractions, guillemets
    "###|++++++|+++++"   // 0xB0 shades, box drawing
    "++++-++++++++=++"   // 0xC0 box drawing
    "+++++++++++#####"   // 0xD0 box drawing, blocks
    "asGpSsutFOOd8fen"   // 0xE0 Greek letters, infinity, intersection
    "=+><()/~o..vn^# ";  // 0xF0 maths signs, superscripts, square, no-break space
static_assert(low_replacements.size() == 0x20 && high_replacements.size() == 0x80);

}  // namespace

std::string_view character_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* name : {lc_all, lc_ctype, lang}) {
    if (name != nullptr && *name != '\0') {
      return name;
    }
  }
  return "C";
}

std::optional<terminal_charset> charset_named_by(std::string_view locale) {
  if (locale == "C" || locale == "POSIX") {
    return terminal_charset::ascii;
  }
  const auto dot = locale.find('.');
  if (dot == std::string_view::npos) {
    return std::nullopt;
  }
  auto codeset = locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  return charset_of_codeset(codeset);
}

terminal_charset charset_of_codeset(std::string_view codeset) {
  const std::string name = folded(codeset);
  if (name == "utf8") {
    return terminal_charset::utf8;
  }
  const bool latin1 = name == "iso88591" || name == "iso885915" || name == "latin1";
  return latin1 ? terminal_charset::latin1 : terminal_charset::ascii;
}

char ascii_replacement(std::uint8_t code) {
  if (code < 0x20) {
    return low_replacements[code];
  }
  if (code == 0x7F) {
    return '^';  // the house
  }
  if (code < 0x80) {
    return static_cast<char>(code);
  }
  return high_replacements[code - 0x80u];
}

}  // namespace console::detail
