// The key decoder on any bytes: the keys must not depend on how the bytes are split between
// feeds, a byte stream fed without a clock must decode like the same bytes fed one by one
// with time standing still, and every key must be one the table or the byte rules can give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "console/key_decoder.hpp"

namespace {

using console::key_decoder;
using console::key_event;

std::vector<key_event> decode(const std::uint8_t* data, std::size_t size, std::size_t split) {
  key_decoder decoder;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t split = data[0] % (size + 1);
  const auto whole = decode(data + 1, size - 1, size);
  const auto split_up = decode(data + 1, size - 1, split);
  if (whole != split_up) {
    std::abort();
  }
  for (const auto& key : whole) {
    const bool valid =
        (key.type == key_event::kind::extended && known_scan_codes().count(key.code) == 1) ||
        (key.type == key_event::kind::ctrl_break && key.code == 0) ||
        (key.type == key_event::kind::character && key.code != 0x7F && key.code != 0x0A &&
         key.code != 0x03);
    if (!valid) {
      std::abort();
    }
  }
  return 0;
}
