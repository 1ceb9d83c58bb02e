// The interactive device: a POSIX terminal in raw mode, drawn from the screen model by
// differences (terminal_frame), its signals served by a watcher thread (terminal_signals).
// It keeps a copy of the latest model, so that a frame held back to be drawn with the next
// write statements is drawn by a thread of its own when the program goes quiet (a long
// computation), and so that a resize or a resumed stop redraws everything at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/device.hpp"
#include "device/terminal_frame.hpp"
#include "device/terminal_signals.hpp"
#include "settings.hpp"

namespace console::detail {

// The terminal could not be set up; what() says which step failed and why.
class terminal_unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class terminal_device final : public device, private signal_events {
 public:
  // Draws on output_fd when that is a terminal. Otherwise it draws on the terminal the keys
  // come from, and at the end the final screen goes to output_fd as in a scripted run.
  terminal_device(int input_fd, int output_fd, run_settings settings);
  ~terminal_device() override;
  terminal_device(const terminal_device&) = delete;
  terminal_device& operator=(const terminal_device&) = delete;

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override { return input_ended_ && events_.empty(); }
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override {}
  void finish(const screen_model& screen, int exit_code) override;

 private:
  // On the watcher thread.
  void interrupted() override;
  [[noreturn]] void ending(int signal) override;
  void suspending() override;
  void continued() override;
  void resized() override;

  // These want lock_ held.
  void draw_locked();
  void send_locked();
  void redraw_locked();
  // After a stop: raw mode again, and everything drawn anew.
  void retake_locked();
  void give_back_locked();
  void write_out();
  void read_input();
  void place_break(std::vector<key_event>& decoded);

  [[nodiscard]] terminal_size size() const;
  // Waits for the watcher's wake-up, for input when asked, or for the timeout (-1: none);
  // true when input can be read.
  bool wait(bool for_input, int timeout_ms);
  void wake();
  // Places a Ctrl-C the watcher noted in the keys, after those typed before it.
  void serve();
  // The frame thread: draws a held-back frame when its time has come.
  void draw_held_back_frames();
  void stop_frame_thread();
  void take(std::vector<key_event>& decoded);

  int input_fd_;
  int output_fd_;
  bool own_output_fd_ = false;
  int dump_fd_ = -1;  // standard output when it is not the terminal
  run_settings settings_;

  // Guards the terminal's output and modes, the frame writer, the latest model, the frame
  // thread's state and the count of bytes read.
  std::timed_mutex lock_;
  frame_writer writer_;
  std::string output_;
  bool given_back_ = false;
  screen_model latest_;
  std::chrono::steady_clock::time_point last_frame_;
  bool frame_held_back_ = false;    // the model has changes or bytes not yet on the terminal
  bool frame_thread_idle_ = false;  // waiting without a deadline: it wants a notification
  bool frames_ending_ = false;
  std::condition_variable_any frame_wake_;
  std::thread frame_thread_;

  key_decoder decoder_;
  std::deque<key_event> events_;
  bool input_ended_ = false;
  std::uint64_t bytes_read_ = 0;
  // A Ctrl-C is placed in the key stream after the bytes that were typed before it.
  std::atomic<bool> break_pending_{false};
  std::uint64_t break_at_ = 0;

  int wake_pipe_[2] = {-1, -1};
  std::uint64_t slept_ms_ = 0;

  std::optional<signal_watcher> watcher_;  // started last, stopped first
};

}  // namespace console::detail
