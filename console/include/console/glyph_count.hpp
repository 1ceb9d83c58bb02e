// How many glyphs a UTF-8 text shows: one per character, whatever its length in bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// Counts every byte that starts a character, passing over the continuation bytes.
constexpr std::size_t glyph_count(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) {
    count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

}  // namespace console
