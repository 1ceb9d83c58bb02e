// How many glyphs a UTF-8 text shows: one per character, whatever its length in bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// Whether a byte starts a character, rather than continuing one (10xxxxxx).
constexpr bool starts_glyph(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Counts every byte that starts a character, passing over the continuation bytes.
constexpr std::size_t glyph_count(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) {
    count += starts_glyph(byte) ? 1 : 0;
  }
  return count;
}

// The end of a UTF-8 text that shows its last `glyphs` glyphs; all of it when it has fewer.
constexpr std::string_view last_glyphs(std::string_view utf8, std::size_t glyphs) {
  std::size_t start = utf8.size();
  for (std::size_t kept = 0; kept < glyphs && start > 0;) {
    --start;
    kept += starts_glyph(utf8[start]) ? 1 : 0;
  }
  return utf8.substr(start);
}

}  // namespace console
