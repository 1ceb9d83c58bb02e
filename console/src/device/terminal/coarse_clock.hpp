// The coarse monotonic clock in milliseconds: frame timing needs no finer clock, and this one
// costs almost nothing to read, which matters at every write statement.
#pragma once

#include <cstdint>
#include <ctime>

#include "device/millisecond_clock.hpp"

namespace console::detail {

class coarse_millisecond_clock final : public millisecond_clock {
 public:
  std::uint64_t now_ms() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
  }
};

}  // namespace console::detail
