// The terminal device's output: the model drawn by differences through the frame writer, at
// once when asked, else once a frame time; the frame thread draws what was held back when the
// program goes quiet.
#include <chrono>

#include "device/terminal/terminal.hpp"
#include "device/terminal/terminal_modes.hpp"

namespace console::detail {

namespace {

// Write statements that come quickly are drawn together, one frame a pacer's interval, unless
// so many rows have scrolled that one of them would leave the screen undrawn: every row reaches
// the terminal's scrollback (scrollback.holds_every_row_the_program_wrote_in_order).
constexpr std::uint64_t scroll_limit = 20;
// Frames drawn for scrolling are sent together once they come to this many bytes.
constexpr std::size_t send_size = 32768;

}  // namespace

void terminal_device::draw(shared_state& state) {
  if (state.given_back) {
    state.frame_held_back = false;  // nothing is drawn on a terminal given back, nor waits to be
    return;
  }
  state.writer.draw(state.latest, state.output);
  send_frame(state);
}

void terminal_device::send_frame(shared_state& state) {
  write_output(state);
  note_emergency_last_row(state.writer.last_used_row());
  state.pacer.frame_drawn();
  state.frame_held_back = false;
}

void terminal_device::redraw(shared_state& state) {
  state.writer.resize(size(), state.output);
  draw(state);
}

void terminal_device::show(const screen_model& screen, bool now) {
  const locked_state state = shared_.lock();
  if (state->given_back) {
    return;
  }
  // Once per write statement, so only the rows it changed are copied.
  state->latest.follow(screen);
  if (now || state->pacer.frame_due()) {
    draw(*state);
    return;
  }
  if (state->writer.scrolls_behind(state->latest) >= scroll_limit &&
      state->pacer.early_frame_allowed()) {
    // Every row that scrolls away reaches the terminal first; the bytes wait for company.
    state->writer.draw(state->latest, state->output);
    if (state->output.size() >= send_size) {
      send_frame(*state);
      return;
    }
  }
  state->frame_held_back = true;
  if (state->frame_thread_waits_for_notice) {
    frame_wake_.notify_one();
  }
}

void terminal_device::draw_held_back_frames() {
  locked_state state = shared_.lock();
  while (!state->frame_thread_to_stop) {
    if (!state->frame_held_back) {
      state->frame_thread_waits_for_notice = true;
      state.wait(frame_wake_);
      state->frame_thread_waits_for_notice = false;
    } else if (const std::uint64_t due_in = state->pacer.ms_until_due(); due_in > 0) {
      state.wait_for(frame_wake_, std::chrono::milliseconds(due_in));
    } else {
      draw(*state);
    }
  }
}

void terminal_device::stop_frame_thread() {
  if (!frame_thread_.joinable()) {
    return;
  }
  shared_.lock()->frame_thread_to_stop = true;
  frame_wake_.notify_one();
  frame_thread_.join();
}

}  // namespace console::detail
