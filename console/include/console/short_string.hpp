// A string of at most 255 code page 437 characters in a fixed buffer: the programs' strings.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace console {

class short_string {
 public:
  static constexpr std::size_t capacity = 255;

  short_string() = default;
  // Code page 437 bytes, cut at 255.
  static short_string from_cp437(std::string_view bytes);
  // A program's UTF-8 text converted to code page 437, cut at 255.
  static short_string from_text(std::string_view utf8);

  [[nodiscard]] std::size_t size() const { return length_; }
  [[nodiscard]] bool empty() const { return length_ == 0; }
  // 0-based; the caller keeps within size().
  [[nodiscard]] std::uint8_t operator[](std::size_t index) const {
    return static_cast<std::uint8_t>(chars_[index]);
  }
  [[nodiscard]] std::string_view view() const { return {chars_.data(), length_}; }

  void clear() { length_ = 0; }
  // Appends while there is room; what does not fit is dropped.
  void push_back(std::uint8_t character);
  void append(const short_string& tail);

  friend bool operator==(const short_string& a, const short_string& b) {
    return a.view() == b.view();
  }

 private:
  std::array<char, capacity> chars_{};
  std::uint8_t length_ = 0;
};

}  // namespace console
