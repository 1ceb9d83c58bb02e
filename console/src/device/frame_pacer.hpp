// The pace of a device's frames, which the terminal and the web device share: write statements
// that come quickly are drawn together, one frame an interval, and a frame that cannot wait for
// its time is let through ahead of it, up to a device's limit in each interval. What cannot
// wait is the device's to say; the pacer keeps the times and the count.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "device/millisecond_clock.hpp"

namespace console::detail {

class frame_pacer {
 public:
  static constexpr std::uint64_t interval_ms = 16;
  // A burst limit for a device whose early frames must all go through.
  static constexpr std::uint32_t unlimited = std::numeric_limits<std::uint32_t>::max();

  frame_pacer(millisecond_clock& clock, std::uint32_t burst_limit)
      : clock_(clock), burst_limit_(burst_limit) {}

  // Whether a frame's time has come: none drawn yet, or an interval since the last.
  [[nodiscard]] bool frame_due() const;
  // How long until then (0: now).
  [[nodiscard]] std::uint64_t ms_until_due() const;
  // A frame has just been drawn; the next one is due an interval from now.
  void frame_drawn();
  // Whether a frame that cannot wait goes through before its time. Each interval, counted from
  // the first such frame after the last interval ended, lets the burst limit of them through.
  bool early_frame_allowed();

 private:
  millisecond_clock& clock_;
  std::uint32_t burst_limit_;
  std::optional<std::uint64_t> last_frame_ms_;
  std::optional<std::uint64_t> burst_start_ms_;
  std::uint32_t burst_frames_ = 0;
};

}  // namespace console::detail
