// Generated key streams for the robustness runs: a seed gives the same stream on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace suite_test {

// splitmix64: small, fast and the same everywhere (the standard distributions are not).
class stream_random {
 public:
  explicit stream_random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // 0 to n - 1.
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

 private:
  std::uint64_t state_;
};

// A stream of keystrokes: numbers in and out of range, real numbers, printable noise, long and
// empty lines, editing and control keys, Ctrl-Break, escape sequences real and broken, bytes
// that are not UTF-8, and sometimes an early end. Whole numbers within the 32-bit range stay
// within largest_answer in size, so that no program loops for long.
std::string generate_key_stream(std::uint64_t seed, std::int64_t largest_answer);

}  // namespace suite_test
