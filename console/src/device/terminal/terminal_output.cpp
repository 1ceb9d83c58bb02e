// The terminal device's output: the model drawn by differences through the frame writer, at
// once when asked, else once a frame time; the frame thread draws what was held back when the
// program goes quiet.
#include <chrono>
#include <ctime>

#include "device/terminal/terminal.hpp"
#include "device/terminal/terminal_modes.hpp"

namespace console::detail {

namespace {

// Write statements that come quickly are drawn together, one frame in this many milliseconds,
// unless so many rows have scrolled that one of them would leave the screen undrawn.
constexpr auto frame_interval = std::chrono::milliseconds(16);
constexpr std::uint64_t scroll_limit = 20;
// Frames drawn for scrolling are sent together once they come to this many bytes.
constexpr std::size_t send_size = 32768;

// Frame timing needs no finer clock than the coarse one, which costs almost nothing to read.
std::chrono::steady_clock::time_point coarse_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace

void terminal_device::draw_locked() {
  if (given_back_) {
    frame_held_back_ = false;  // nothing is drawn on a terminal given back, nor waits to be
    return;
  }
  writer_.draw(latest_, output_);
  send_locked();
}

void terminal_device::send_locked() {
  write_out();
  note_emergency_cursor(writer_.cursor_column(), writer_.cursor_row());
  last_frame_ = coarse_now();
  frame_held_back_ = false;
}

void terminal_device::redraw_locked() {
  writer_.resize(size(), output_);
  draw_locked();
}

void terminal_device::show(const screen_model& screen, bool now) {
  const std::lock_guard hold(lock_);
  if (given_back_) {
    return;
  }
  // Once per write statement, so only the rows it changed are copied.
  latest_.follow(screen);
  if (now || coarse_now() - last_frame_ >= frame_interval) {
    draw_locked();
    return;
  }
  if (writer_.scrolls_behind(latest_) >= scroll_limit) {
    // Every row that scrolls away reaches the terminal first; the bytes wait for company.
    writer_.draw(latest_, output_);
    if (output_.size() >= send_size) {
      send_locked();
      return;
    }
  }
  frame_held_back_ = true;
  if (frame_thread_idle_) {
    frame_wake_.notify_one();
  }
}

void terminal_device::draw_held_back_frames() {
  std::unique_lock hold(lock_);
  while (!frames_ending_) {
    if (!frame_held_back_) {
      frame_thread_idle_ = true;
      frame_wake_.wait(hold);
      frame_thread_idle_ = false;
    } else if (const auto due = last_frame_ + frame_interval; coarse_now() < due) {
      frame_wake_.wait_for(hold, due - coarse_now());
    } else {
      draw_locked();
    }
  }
}

void terminal_device::stop_frame_thread() {
  if (!frame_thread_.joinable()) {
    return;
  }
  {
    const std::lock_guard hold(lock_);
    frames_ending_ = true;
  }
  frame_wake_.notify_one();
  frame_thread_.join();
}

}  // namespace console::detail
