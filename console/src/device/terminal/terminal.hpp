// The interactive device: a POSIX terminal in raw mode, drawn from the screen model by
// differences (terminal_frame), its signals served by a watcher thread (terminal_signals).
// It keeps a copy of the latest model, so that a frame held back to be drawn with the next
// write statements is drawn by a thread of its own when the program goes quiet (a long
// computation), and so that a resize or a resumed stop redraws everything at once, in place.
//
// Every escape sequence the terminal device sends, and nothing else: the frame writer's
// (terminal_frame and its parts, terminal_colours.cpp), and the crash path's restore
// (terminal_modes.cpp), which sends CAN first and then those that give the terminal back.
//   ESC [ ? 7 l / h          autowrap off while the program runs, on again at the end
//   ESC [ 1 ; n r, ESC [ r   confine scrolling to the screen's rows (on a taller terminal, again
//                            before every scroll), free it
//   ESC 7 ... ESC 8          the cursor saved and restored around setting or freeing the region
//                            in a redraw, so that it stays where it is
//   ESC [ H, ESC [ 2 J       home and clear, only when the terminal is taken over: a redraw
//                            overwrites every cell instead, and never clears
//   ESC [ row ; column H     put the cursor where its place is not known, and on a region's
//                            last row before a scroll
//   ESC [ n A, ESC [ n B     up and down from row to row, once the cursor's place is known;
//                            ESC [ column G within the row; CR; CR LF to the next
//   ESC [ 0 ; ... m          colours and blink (30-37, 90-97, 40-47 or 38;2 and 48;2; 5)
//   ESC [ K, ESC [ n X       erase a row's blank end in its background; beyond the screen, the
//                            rest of a row (right of column 80, below row 25) in a redraw
//   LF on the last row       scroll the rows up; after the terminal grew, LF from the cursor to
//                            its last row, the region freed, scrolls back the rows it pulled
//                            from its scrollback onto the screen
//   ESC [ ? 25 l / h         hide the cursor while drawing, show it again
//   BEL                      the beep
//   CAN                      end a sequence a crash cut short (the crash path's restore)
// Besides, only the glyphs: UTF-8, or where the locale's character set is not UTF-8, one
// printable ASCII character each (terminal_charset.hpp), so that no byte from 0x80 up is sent.
// It asks the terminal nothing, so it cannot hang on a terminal that does not answer; and it
// draws through a description of the terminal of its own, non-blocking, so that an end, a stop
// or a Ctrl-C gives up the rest of a frame that a terminal no longer reads. Of what a terminal
// sends besides keys, paste markers and mouse reports are dropped (the pasted text is typed).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/device.hpp"
#include "device/device_loop.hpp"
#include "device/millisecond_clock.hpp"
#include "device/terminal/terminal_frame.hpp"
#include "device/terminal/terminal_modes.hpp"
#include "device/terminal/terminal_signals.hpp"
#include "posix/file_descriptor.hpp"
#include "settings.hpp"

namespace console::detail {

// The terminal could not be set up; what() says which step failed and why.
class terminal_unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class terminal_device final : public device, private signal_events, private byte_input {
 public:
  // Draws on output_fd when that is a terminal. Otherwise it draws on the terminal the keys
  // come from, and at the end the final screen goes to output_fd as in a scripted run.
  // Throws terminal_unavailable, the terminal left as it was found, when a step of the set-up
  // fails (input_fd not a terminal, raw mode refused, no pipe or thread to be had).
  terminal_device(int input_fd, int output_fd, run_settings settings);
  ~terminal_device() override;
  terminal_device(const terminal_device&) = delete;
  terminal_device& operator=(const terminal_device&) = delete;

  [[nodiscard]] std::uint8_t start_attribute() const override;
  void show(const screen_model& screen, bool now) override;
  std::optional<key_event> next_event() override;
  bool event_waiting() override;
  [[nodiscard]] bool input_ended() const override { return loop_.input_ended(); }
  bool take_break() override;
  void discard_keys() override;
  void sleep_ms(std::uint16_t milliseconds) override;
  time_of_day time_now() override;
  void report_input_ended() override {}
  void finish(const screen_model& screen, int exit_code) override;
  [[nodiscard]] bool dump_failed() const override { return dump_failed_; }
  void hand_over() override;
  void take_back(const screen_model& screen) override;

 private:
  // Taken over and given back (terminal.cpp). The set-up steps throw terminal_unavailable
  // when they fail.
  void open_wake_pipe();
  void take_over_locked();
  [[noreturn]] void refuse_locked(const char* step, int error);
  [[nodiscard]] terminal_size size() const;
  // These want lock_ held, as every *_locked does.
  void write_out();
  // Draws the last frame and gives the terminal back as it was found: colours, scrolling,
  // autowrap, cursor and modes. The one way out, for the end and for a stop alike.
  void release_locked();
  // After a stop: raw mode again, and everything drawn anew.
  void retake_locked();
  // For good: nothing is drawn after it.
  void give_back_locked();
  // The program's end on the terminal: given back for good, and the keys it left unread thrown
  // away, so that none reaches whoever reads the terminal next.
  void end_locked();
  void discard_keys_locked();

  // The keys (terminal_input.cpp). Waits for the watcher's wake-up, for input when asked, or
  // for the timeout (-1: none); true when input can be read.
  bool wait(bool for_input, int timeout_ms);
  void wake();
  void read_input();
  void place_break();
  // Places a Ctrl-C the watcher noted in the keys, after those typed before it.
  void serve();
  // For the device loop, on the program thread.
  void take_arrived() override { serve(); }
  bool wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) override;
  void read_bytes() override;
  // On the watcher thread: notes where a Ctrl-C goes in the keys.
  void interrupted() override;

  // The frames (terminal_output.cpp).
  void draw_locked();
  void send_locked();
  // After a resize: everything drawn anew, in place, at the terminal's new size.
  void redraw_locked();
  // The frame thread: draws a held-back frame when its time has come.
  void draw_held_back_frames();
  void stop_frame_thread();

  // On the watcher thread, the other signals (terminal_signal_events.cpp).
  [[noreturn]] void ending(int signal) override;
  void suspending() override;
  void continued() override;
  void resized() override;
  // An end or a stop is asked for: the writer stops waiting for a terminal that does not read.
  static void ask_to_hurry(std::atomic<std::chrono::steady_clock::rep>& ask);
  // The earliest ask, if any; the writer reads it while the terminal has no room.
  [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> hurry_asked() const;
  // Takes the lock for an event that can wait, unless an urgent signal comes meanwhile.
  bool lock_unless_urgent();

  // Three threads meet here. The program thread calls the device's interface; the watcher
  // thread serves the signals (interrupted ... resized); the frame thread draws frames held
  // back. Set at construction, then only read: the descriptors, the modes found, settings_.
  int input_fd_;
  int output_fd_;
  owned_fd own_output_;  // the terminal opened for drawing when output_fd is not one
  int dump_fd_ = -1;     // standard output when it is not the terminal
  termios found_modes_;
  run_settings settings_;
  owned_fd wake_read_;  // the watcher's wake-up for a program thread in wait()
  owned_fd wake_write_;

  // lock_ guards everything written to the terminal and its modes, and the members down to
  // break_at_: the frame writer and its output, the latest model, the frame thread's state, the
  // count of bytes read and where among them a Ctrl-C goes. Every thread takes it.
  std::timed_mutex lock_;
  frame_writer writer_;
  std::string output_;
  // When the terminal last took bytes.
  std::chrono::steady_clock::time_point last_taken_ = std::chrono::steady_clock::now();
  bool output_given_up_ = false;  // a write gave up: the terminal does not show the writer's frame
  bool given_back_ = false;
  screen_model latest_;
  std::chrono::steady_clock::time_point last_frame_;
  bool frame_held_back_ = false;    // the model has changes or bytes not yet on the terminal
  bool frame_thread_idle_ = false;  // waiting without a deadline: it wants a notification
  bool frames_ending_ = false;
  std::uint64_t bytes_read_ = 0;  // written by the program thread under the lock
  std::uint64_t break_at_ = 0;    // where the watcher places a Ctrl-C, in bytes read
  std::condition_variable_any frame_wake_;
  std::thread frame_thread_;

  // The program thread's alone: the keys decoded and waiting, the end of the input, the sleep.
  steady_millisecond_clock clock_;
  device_loop loop_{static_cast<byte_input&>(*this), clock_, {.drop_terminal_reports = true}};
  std::uint64_t slept_ms_ = 0;
  bool dump_failed_ = false;

  // Set by the watcher, taken by the program thread: a Ctrl-C waits to be placed in the keys,
  // after the bytes that were typed before it.
  std::atomic<bool> break_pending_{false};
  // Set by the watcher, read by whoever writes: when an end (an ending signal, a Ctrl-C) or a
  // stop was asked for, in steady_clock ticks (0: not asked). The end's ask stays.
  std::atomic<std::chrono::steady_clock::rep> end_asked_{0};
  std::atomic<std::chrono::steady_clock::rep> stop_asked_{0};

  // The first thread started and the last stopped; declared last, so that it goes before the
  // members it calls into.
  std::optional<signal_watcher> watcher_;
};

}  // namespace console::detail
