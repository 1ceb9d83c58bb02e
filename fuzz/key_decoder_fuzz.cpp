// The key decoder on any bytes, as scripted runs and as a terminal decode them: the keys must
// not depend on how the bytes are split between feeds, a byte stream fed without a clock must
// decode like the same bytes fed one by one with time standing still, and every key must be one
// the table, the terminal's Alt and keypad keys or the byte rules can give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

using console::key_decoder;
using console::key_event;

std::vector<key_event> decode(const std::uint8_t* data, std::size_t size, std::size_t split,
                              key_decoder::options options) {
  key_decoder decoder(options);
  std::vector<key_event> keys;
  for (std::size_t i = 0; i < size; ++i) {
    // Time passes only at the split, and never long enough to end a held-back sequence.
    decoder.feed(data[i], i < split ? 0 : key_decoder::escape_wait_ms - 1, keys);
  }
  decoder.finish(keys);
  return keys;
}

const std::set<std::uint8_t>& known_scan_codes() {
  static const std::set<std::uint8_t> codes = [] {
    std::set<std::uint8_t> all;
    for (const auto& entry : console::known_key_sequences()) {
      all.insert(entry.scan_code);
    }
    return all;
  }();
  return codes;
}

// Alt with a key of the main block, and the keypad's 5: the PC's scan codes.
bool terminal_scan_code(std::uint8_t code) {
  return (code >= 16 && code <= 27) || (code >= 30 && code <= 41) || (code >= 43 && code <= 53) ||
         (code >= 120 && code <= 131) || code == 14 || code == 28 || code == 165 || code == 76;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t split = data[0] % (size + 1);
  const bool on_a_terminal = size % 2 == 0;
  const key_decoder::options options{.drop_terminal_reports = on_a_terminal,
                                     .alt_and_keypad = on_a_terminal,
                                     .latin1 = on_a_terminal && (data[0] & 0x80) != 0};
  const auto whole = decode(data + 1, size - 1, size, options);
  const auto split_up = decode(data + 1, size - 1, split, options);
  if (whole != split_up) {
    std::abort();
  }
  for (const auto& key : whole) {
    const bool valid = (key.type == key_event::kind::extended &&
                        (known_scan_codes().count(key.code) == 1 ||
                         (on_a_terminal && terminal_scan_code(key.code)))) ||
                       (key.type == key_event::kind::ctrl_break && key.code == 0) ||
                       (key.type == key_event::kind::character && key.code != 0x7F &&
                        key.code != 0x0A && key.code != 0x03);
    if (!valid) {
      std::abort();
    }
  }
  return 0;
}
