/*
 * Converts text between UTF-8 and UTF-16 by explicit length, so no terminator is needed; a failed
 * conversion gives an empty string.
 */
#include "windows/utf8_text.hpp"

#include <windows.h>

namespace console::detail {

std::wstring wide_from_utf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  // UTF-16 never takes more units than UTF-8 takes bytes, so one call suffices.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
  wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return wide;
}

std::string utf8_from_wide(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  // UTF-8 can be longer, so a first call only measures.
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace console::detail
