// The steady clock a device times its waits by, in milliseconds: injected, so that tests can
// drive the time themselves.
#pragma once

#include <chrono>
#include <cstdint>

namespace console::detail {

class millisecond_clock {
 public:
  virtual ~millisecond_clock() = default;
  // Milliseconds since a fixed start; never goes back.
  virtual std::uint64_t now_ms() = 0;
};

// The process's steady clock.
class steady_millisecond_clock final : public millisecond_clock {
 public:
  std::uint64_t now_ms() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

}  // namespace console::detail
