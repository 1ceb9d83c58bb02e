/*
 * Builds strings of code page 437 characters byte by byte, from raw bytes or from UTF-8, with
 * push_back as the one place that keeps the length within capacity.
 */
#include "console/short_string.hpp"

#include "console/cp437.hpp"

namespace console {

short_string short_string::from_cp437(std::string_view bytes) {
  short_string result;
  for (const char byte : bytes) {
    result.push_back(static_cast<std::uint8_t>(byte));
  }
  return result;
}

short_string short_string::from_text(std::string_view utf8) {
  short_string result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    result.push_back(text_char_to_cp437(next_code_point(utf8, pos)));
  }
  return result;
}

void short_string::push_back(std::uint8_t character) {
  // A full string drops the character silently, so longer input is cut.
  if (length_ < capacity) {
    chars_[length_++] = static_cast<char>(character);
  }
}

void short_string::append(const short_string& tail) {
  for (std::size_t i = 0; i < tail.size(); ++i) {
    push_back(tail[i]);
  }
}

}  // namespace console
