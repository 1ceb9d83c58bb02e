/*
 * Translates between code page 437 bytes, Unicode code points and UTF-8. Two glyph tables cover
 * the bytes outside printable ASCII, and the reverse table is derived from the high one at compile
 * time, so the two directions cannot drift apart. UTF-8 text comes in through next_code_point and
 * text_char_to_cp437; bytes go out through cp437_to_unicode and append_utf8. The functions share
 * constant tables and no other state; the reading position belongs to the caller.
 */
#include "console/cp437.hpp"

#include <algorithm>
#include <array>

namespace console {

namespace {

// 0x00-0x1F and 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr std::array<char32_t, 32> low_glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by code - 0x7F, so the order is fixed: 0x80 is entry 1 and 0xFF is entry 128.
constexpr std::array<char32_t, 129> high_glyphs = {
    U'\u2302',  // 0x7F
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

struct reverse_entry {
  char32_t code_point;
  std::uint8_t code;
};

// Code points of 0x7F-0xFF sorted for binary search.
constexpr std::array<reverse_entry, 129> make_reverse_table() {
  std::array<reverse_entry, 129> table{};
  for (std::size_t i = 0; i < high_glyphs.size(); ++i) {
    table[i] = {high_glyphs[i], static_cast<std::uint8_t>(0x7F + i)};
  }
  // Sorting breaks the link between index and byte, which is why each entry carries its code. The
  // order must match the comparison in unicode_to_cp437, or its binary search misses entries.
  std::sort(table.begin(), table.end(), [](const reverse_entry& a, const reverse_entry& b) {
    return a.code_point < b.code_point;
  });
  return table;
}

constexpr auto reverse_table = make_reverse_table();

}  // namespace

// Needs pos < text.size(), since the lead byte is read unchecked. At least one byte is consumed
// per call, so a loop over the text ends even on malformed input. The bytes E2 96 BA give 0x02,
// then 0x96, then 0x25BA.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    value = lead & 0x07u;
  } else {
    return U'\uFFFD';
  }
  for (int i = 0; i < length; ++i) {
    // The byte that does not continue the sequence is left unread: it may be the lead of the next
    // character, and the next call starts there.
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
      return U'\uFFFD';
    }
    value = (value << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
  }
  return value;
}

char32_t cp437_to_unicode(std::uint8_t code) {
  if (code < 0x20) {
    return low_glyphs[code];
  }
  if (code < 0x7F) {
    return code;
  }
  return high_glyphs[static_cast<std::size_t>(code - 0x7F)];
}

// Glyphs of the bytes below 0x20 are not found here; text_char_to_cp437 looks those up itself.
// Code point 0x7F gives nothing either, as byte 0x7F stands for U+2302.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) {
    return static_cast<std::uint8_t>(code_point);
  }
  const auto* found = std::lower_bound(
      reverse_table.begin(), reverse_table.end(), code_point,
      [](const reverse_entry& entry, char32_t value) { return entry.code_point < value; });
  if (found != reverse_table.end() && found->code_point == code_point) {
    return found->code;
  }
  return std::nullopt;
}

// The first byte carries the length mark and the top bits, each later byte six more bits: U+00E9
// becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, char32_t code_point) {
  const auto cp = static_cast<std::uint32_t>(code_point);
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::uint8_t text_char_to_cp437(char32_t code_point) {
  if (code_point < 0x20) {
    return static_cast<std::uint8_t>(code_point);  // CR, LF and the like keep their byte
  }
  if (const auto code = unicode_to_cp437(code_point)) {
    return *code;
  }
  // A glyph of the control range in a program's text ("►" is 0x10) is written as that byte.
  const auto* low = std::find(low_glyphs.begin() + 1, low_glyphs.end(), code_point);
  // The index in the table is the byte itself. The search starts at entry 1 because entry 0 is a
  // plain space, which has its own code 0x20.
  if (low != low_glyphs.end()) {
    return static_cast<std::uint8_t>(low - low_glyphs.begin());
  }
  // Whatever the code page lacks ends here, including the U+FFFD that next_code_point returns for
  // malformed UTF-8.
  return static_cast<std::uint8_t>('?');
}

}  // namespace console
