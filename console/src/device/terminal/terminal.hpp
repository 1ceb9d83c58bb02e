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
//   ESC [ 0 ; ... m          colours and blink (30-37, 90-97, 40-47 or 38;2 and 48;2; 5), for
//                            every cell, the start attribute's too; without colours, blink and
//                            reverse video (7)
//   ESC [ K, ESC [ n X       erase a row's blank end in its background; beyond the screen, the
//                            rest of a row (right of column 80, below row 25) in a redraw
//   CR LF, ESC [ J at the end  the shell's clean rows after the last row in use
//   LF on the last row       scroll the rows up; after the terminal grew, LF from the cursor to
//                            its last row, the region freed, scrolls back the rows it pulled
//                            from its scrollback onto the screen
//   ESC [ ? 25 l / h         hide the cursor while drawing (and while its cell lies beyond a
//                            smaller terminal), show it again
//   ESC ] 12 ; rgb:aa/aa/aa BEL, ESC ] 112 BEL
//                            the cursor in the text's light grey while the screen is drawn in
//                            colours, the terminal's own cursor colour again at the end
//   BEL                      the beep
//   CAN                      end a sequence a crash cut short (the crash path's restore)
// Besides, only the glyphs: UTF-8, or where the locale's character set is not UTF-8, one
// printable ASCII character each (terminal_charset.hpp), so that no byte from 0x80 up is sent.
// It asks the terminal nothing, so it cannot hang on a terminal that does not answer; and it
// draws through a description of the terminal of its own, non-blocking, so that an end, a stop
// or a Ctrl-C gives up the rest of a frame that a terminal no longer reads. Of what a terminal
// sends besides keys, paste markers and mouse reports are dropped (the pasted text is typed);
// Alt with a key and the keypad's own sequences are keys no program takes, never an Esc.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/device.hpp"
#include "device/device_loop.hpp"
#include "device/frame_pacer.hpp"
#include "device/millisecond_clock.hpp"
#include "device/terminal/coarse_clock.hpp"
#include "device/terminal/lock_guarded.hpp"
#include "device/terminal/terminal_frame.hpp"
#include "device/terminal/terminal_modes.hpp"
#include "device/terminal/terminal_signals.hpp"
#include "device/terminal/urgent_asks.hpp"
#include "settings.hpp"
#include "system/file_descriptor.hpp"

namespace console::detail {

// The terminal could not be set up; what() says which step failed and why.
class terminal_unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Three threads meet in the device:
//
//   thread    runs                        reads and writes                 wakes the others by
//   --------  --------------------------  -------------------------------  --------------------
//   program   the device's interface      shared_ (locked); alone: loop_,  frame_wake_ when a
//             (show, next_event, ...)     slept_ms_, dump_failed_; reads   frame is held back
//                                         break_pending_ unlocked          and that thread idles
//   watcher   the signals (interrupted    shared_ (locked, or given way    wake pipe: a Ctrl-C
//             ... resized), from the      to an urgent signal); writes     noted ends the
//             set-up to the end           asks_ unlocked                   program's wait
//   frame     held-back frames, drawn     shared_ (locked; waits on        nobody
//             once their time has come    frame_wake_ with the lock off)
//
// Set before the threads start and only read after: the descriptors, the modes found,
// settings_, charset_. Outside the lock, and why:
//   break_pending_  written only under the lock; the program thread reads it unlocked at every
//                   look for a key or a Ctrl-Break, which must not wait for a frame being drawn.
//   asks_           the watcher notes an end or a stop while the writer holds the lock, so
//                   that the writer gives up the rest of a frame a terminal does not read.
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
  // What the threads share; only shared_'s lock reaches it, and a function that takes it as
  // an argument is called with that lock held.
  struct shared_state {
    shared_state(const run_settings& settings, terminal_charset charset, millisecond_clock& clock);

    frame_writer writer;
    std::string output;  // composed, not yet written
    // When the terminal last took bytes.
    std::chrono::steady_clock::time_point last_taken = std::chrono::steady_clock::now();
    bool output_given_up = false;  // a write gave up: the terminal lacks the writer's frame
    // Nothing is drawn while the terminal is given back, nor waits to be.
    bool given_back = false;
    screen_model latest;
    // Frames that cannot wait are the rows about to scroll away: every one goes through.
    frame_pacer pacer;
    bool frame_held_back = false;  // the model has changes or bytes not yet on the terminal
    bool frame_thread_waits_for_notice = false;  // it waits without a deadline
    bool frame_thread_to_stop = false;
    // The bytes of input read so far, and the count at which a noted Ctrl-C goes: it comes
    // after every key typed before it
    // (terminal_ends.ctrl_c_while_waiting_for_a_line_writes_a_caret_c_and_ends_with_255).
    std::uint64_t bytes_read = 0;
    std::uint64_t break_at = 0;
  };
  using locked_state = lock_guarded<shared_state>::access;

  // Taken over and given back (terminal.cpp). The set-up steps throw terminal_unavailable
  // when they fail.
  void open_wake_pipe();
  void take_over(shared_state& state);
  [[noreturn]] void refuse_and_restore(shared_state& state, const char* step, int error);
  [[nodiscard]] terminal_size size() const;
  void write_output(shared_state& state);
  // Draws the last frame and restores the terminal as it was found: colours, scrolling,
  // autowrap, cursor and modes. The one way out, for the end and for a stop alike.
  void restore_terminal(shared_state& state);
  // After a stop: raw mode again, and everything drawn anew.
  void take_again(shared_state& state);
  // For good: nothing is drawn after it.
  void give_back_for_good(shared_state& state);
  // The program's end on the terminal: given back for good, and the keys it left unread thrown
  // away, so that none reaches whoever reads the terminal next.
  void end_on_terminal(shared_state& state);
  void discard_keys(shared_state& state);

  // The keys (terminal_input.cpp): read in the locale's character set, with a terminal's
  // reports dropped and its Alt and keypad keys taken.
  static key_decoder::options key_options(terminal_charset charset);
  // Each wait ends early when the watcher wakes the program
  // thread; true when input can be read. A timeout of -1: none.
  bool wait_for_input_or_wake_up(int timeout_ms);
  void wait_for_wake_up(int timeout_ms);
  bool poll_wake_pipe(bool with_input, int timeout_ms);
  void wake_program_thread();
  void read_input(shared_state& state);
  void place_break();
  // Places a Ctrl-C the watcher noted in the keys, once the keys typed before it are read.
  void place_noted_break();
  // For the device loop, on the program thread.
  void feed_without_waiting() override { place_noted_break(); }
  bool wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool settled) override;
  void read_bytes() override;
  // On the watcher thread: notes where a Ctrl-C goes in the keys.
  void interrupted() override;

  // The frames (terminal_output.cpp).
  void draw(shared_state& state);
  void send_frame(shared_state& state);
  // After a resize: everything drawn anew, in place, at the terminal's new size.
  void redraw(shared_state& state);
  // The frame thread: a held-back frame is on the terminal once its time has come, also while
  // the program computes without output
  // (terminal_ends.ctrl_c_during_a_computation_acts_at_the_next_output).
  void draw_held_back_frames();
  void stop_frame_thread();

  // On the watcher thread, the other signals (terminal_signal_events.cpp).
  [[noreturn]] void ending(int signal) override;
  void suspending() override;
  void continued() override;
  void resized() override;
  // The lock for an event that can wait (a resize, a continue), unless an urgent signal comes
  // meanwhile: that one redraws everything or ends anyway
  // (stalled_terminal_resize.gives_way_to_an_ending_that_comes_after_it).
  std::optional<locked_state> lock_unless_urgent_signal();

  int input_fd_;
  int output_fd_;
  owned_fd own_output_;  // the terminal opened for drawing when output_fd is not one
  int dump_fd_ = -1;     // standard output when it is not the terminal
  termios found_modes_;
  run_settings settings_;
  terminal_charset charset_;  // the locale's, found once: the glyphs drawn and the keys read
  owned_fd wake_read_;        // the watcher's wake-up for a program thread in a wait
  owned_fd wake_write_;

  coarse_millisecond_clock frame_clock_;
  lock_guarded<shared_state> shared_;
  std::condition_variable_any frame_wake_;
  std::thread frame_thread_;

  // The program thread's alone: the keys decoded and waiting, the end of the input, the sleep.
  steady_millisecond_clock clock_;
  device_loop loop_{static_cast<byte_input&>(*this), clock_, key_options(charset_)};
  std::uint64_t slept_ms_ = 0;
  bool dump_failed_ = false;
  // Whether more bytes waited at the last read, and when the byte read then came.
  bool more_were_waiting_ = false;
  std::uint64_t waiting_since_ms_ = 0;

  // A Ctrl-C waits to be placed in the keys, at shared_state::break_at.
  std::atomic<bool> break_pending_{false};
  // An end (an ending signal, a Ctrl-C) or a stop asked for: a write to a terminal that does
  // not read gives up, so that they come within a second (stalled_terminal.*,
  // stalled_terminal_stop.*).
  urgent_asks asks_;

  // The first thread started and the last stopped; declared last, so that it goes before the
  // members it calls into.
  std::optional<signal_watcher> watcher_;
};

}  // namespace console::detail
