// A clock that moves only when a test, or a fake that stands for the waiting, moves it.
#pragma once

#include <cstdint>

#include "device/millisecond_clock.hpp"

namespace suite_test {

class fake_clock final : public console::detail::millisecond_clock {
 public:
  std::uint64_t now_ms() override { return now; }
  std::uint64_t now = 1000;
};

}  // namespace suite_test
