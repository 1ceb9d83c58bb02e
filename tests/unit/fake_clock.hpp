// A clock that moves only when a test, or a fake that stands for the waiting, moves it.
#pragma once

#include <cstdint>
#include <optional>

#include "device/millisecond_clock.hpp"

namespace suite_test {

// The time a fake clock starts at.
constexpr std::uint64_t start_ms = 1000;

class fake_clock final : public console::detail::millisecond_clock {
 public:
  std::uint64_t now_ms() override { return now; }
  std::uint64_t now = start_ms;
};

// A wait for bytes as the fake that stands for the waiting was asked for it: its timeout (none:
// no limit), and whether the program had settled.
struct wait_call {
  std::optional<std::uint64_t> timeout_ms;
  bool settled;
  friend bool operator==(const wait_call&, const wait_call&) = default;
};

}  // namespace suite_test
