// read_integer and text_to_integer on any typed input, against a slow exact reading of the
// same token: same value or the same refusal, and never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "console/integer_scan.hpp"
#include "console/runtime.hpp"
#include "console/text_io.hpp"
#include "device/scripted/scripted.hpp"
#include "program_run.hpp"

namespace {

// Exact reading with a wide accumulator: sign, decimal digits or "$" and hex digits.
std::optional<std::int32_t> reference_value(const std::string& token) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) {
    negative = token[pos++] == '-';
  }
  const bool hexadecimal = pos < token.size() && token[pos] == '$';
  pos += hexadecimal ? 1 : 0;
  if (pos == token.size()) {
    return std::nullopt;
  }
  __extension__ unsigned __int128 magnitude = 0;
  for (; pos < token.size(); ++pos) {
    const char c = token[pos];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    if (hexadecimal && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    if (hexadecimal && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      return std::nullopt;
    magnitude = magnitude * (hexadecimal ? 16 : 10) + static_cast<unsigned>(digit);
    if (magnitude > (static_cast<unsigned __int128>(1) << 40))
      return std::nullopt;
  }
  if (hexadecimal) {
    if (magnitude > 0xFFFFFFFFu)
      return std::nullopt;
    auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  if (magnitude > (negative ? 0x80000000u : 0x7FFFFFFFu))
    return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

void check_scanner(const std::string& text) {
  const auto scanned = console::scan_integer(text);
  const auto expected = reference_value(text);
  if (scanned.ok != expected.has_value() || (scanned.ok && scanned.value != *expected) ||
      (!scanned.ok && scanned.stop > text.size())) {
    std::abort();
  }
}

std::string typed;

void read_until_the_end() {
  for (;;) {
    (void)console::read_integer();
    console::short_string rest;
    console::read_text(rest, 255);
    (void)console::text_to_integer(rest);
    console::skip_line();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  check_scanner(bytes);
  check_scanner(bytes.substr(0, 40));
  // The same bytes as keys: whatever the program reads, it ends with a defined code.
  console::detail::string_source input(bytes);
  std::ostringstream out;
  std::string messages;
  console::detail::scripted_device device(input, out, console::detail::message_sink(messages), {});
  const int code = console::run_program_on(device, "fuzz", read_until_the_end);
  if (code != 106 && code != 255) {
    std::abort();
  }
  return 0;
}
