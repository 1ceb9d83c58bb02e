#include "device/frame_pacer.hpp"

namespace console::detail {

bool frame_pacer::frame_due() const {
  return ms_until_due() == 0;
}

std::uint64_t frame_pacer::ms_until_due() const {
  if (!last_frame_ms_) {
    return 0;
  }
  const std::uint64_t since = clock_.now_ms() - *last_frame_ms_;
  return since >= interval_ms ? 0 : interval_ms - since;
}

void frame_pacer::frame_drawn() {
  last_frame_ms_ = clock_.now_ms();
}

bool frame_pacer::early_frame_allowed() {
  if (burst_limit_ == unlimited) {
    return true;
  }
  const std::uint64_t now = clock_.now_ms();
  if (!burst_start_ms_ || now - *burst_start_ms_ >= interval_ms) {
    burst_start_ms_ = now;
    burst_frames_ = 0;
  }
  if (burst_frames_ >= burst_limit_) {
    return false;
  }
  ++burst_frames_;
  return true;
}

}  // namespace console::detail
