// The terminal device taken over and given back: the set-up, the terminal given back and taken
// again (at the end, for a stop, for another program), and the final screen written where
// standard output is not the terminal. Its keys are in terminal_input.cpp, its frames in
// terminal_output.cpp, what it does on the watcher's signals in terminal_signal_events.cpp.
#include "device/terminal/terminal.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "device/terminal/terminal_locale.hpp"
#include "picture/screen_dump.hpp"
#include "posix/patient_write.hpp"
#include "program_run.hpp"
#include "system/clock.hpp"
#include "system/dump_output.hpp"
#include "system/file_descriptor.hpp"
#include "system/standard_error.hpp"

namespace console::detail {

namespace {

// The message for a step that failed: "the terminal cannot be <what>: <step>: <reason>".
std::string terminal_failure(const char* what, const char* step, int error) {
  return std::string("the terminal cannot be ") + what + ": " + step + ": " + std::strerror(error);
}

[[noreturn]] void refuse(const char* step, int error) {
  throw terminal_unavailable(terminal_failure("set up", step, error));
}

termios modes_of(int fd) {
  const auto modes = read_modes(fd);
  if (!modes) {
    refuse("reading its modes", errno);
  }
  return *modes;
}

// The terminal opened anew for drawing, non-blocking: a description of the device's own, which
// the shell and the other programs on the terminal do not share, so that a write waits for a
// terminal that stopped reading only as long as the device wants.
owned_fd open_for_drawing(int fd) {
  if (const char* name = ttyname(fd); name != nullptr) {
    return owned_fd(open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  }
  return {};
}

// A write asked to hurry gives up once the terminal has taken nothing for `idle`, and all the
// writes after the ask once it is `whole` old: an end comes well within a second.
constexpr write_patience hurried_patience{std::chrono::milliseconds(200),
                                          std::chrono::milliseconds(500)};

terminal_charset charset_of_environment(const terminal_environment& environment) {
  return charset_of_locale(environment.lc_all, environment.lc_ctype, environment.lang);
}

}  // namespace

terminal_device::terminal_device(int input_fd, int output_fd, run_settings settings)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      found_modes_(modes_of(input_fd)),
      settings_(settings),
      charset_(charset_of_environment(settings.terminal)),
      shared_(settings, charset_, frame_clock_) {
  if (isatty(output_fd) == 0) {
    // Drawn on the terminal the keys come from, which is usually open for writing too.
    dump_fd_ = output_fd;
    output_fd_ = input_fd;
  }
  own_output_ = open_for_drawing(output_fd_);
  if (own_output_.valid()) {
    output_fd_ = own_output_.get();
  }
  open_wake_pipe();
  // Signals are taken by the watcher from here on; it waits for the lock until all is set.
  const locked_state state = shared_.lock();
  take_over(*state);
}

// The frame writer is made in place: its parts refer to each other, so it is not copied.
terminal_device::shared_state::shared_state(const run_settings& settings, terminal_charset charset,
                                            millisecond_clock& clock)
    : writer(settings.start_attribute,
             colour_mode_for(settings.terminal.colorterm, settings.terminal.no_color),
             erase_paints_background(settings.terminal.term, settings.terminal.sty), charset),
      latest(settings.start_attribute),
      pacer(clock, frame_pacer::unlimited) {}

void terminal_device::open_wake_pipe() {
  int ends[2] = {-1, -1};
  if (pipe(ends) != 0) {
    refuse("opening a pipe", errno);
  }
  wake_read_ = owned_fd(ends[0]);
  wake_write_ = owned_fd(ends[1]);
  for (const int fd : ends) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0 ||
        fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      refuse("setting up a pipe", errno);
    }
  }
}

void terminal_device::take_over(shared_state& state) {
  try {
    watcher_.emplace(static_cast<signal_events&>(*this), restore_in_emergency);
  } catch (const std::system_error& failure) {
    refuse_and_restore(state, "starting the signal watcher", failure.code().value());
  }
  if (!enter_raw_mode(input_fd_, found_modes_)) {
    refuse_and_restore(state, "entering raw mode", errno);
  }
  arm_emergency_restore(input_fd_, output_fd_, found_modes_);
  state.writer.open(size(), state.output);
  write_output(state);
  try {
    frame_thread_ = std::thread(&terminal_device::draw_held_back_frames, this);
  } catch (const std::system_error& failure) {
    give_back_for_good(state);
    refuse_and_restore(state, "starting the frame thread", failure.code().value());
  }
}

void terminal_device::refuse_and_restore(shared_state& state, const char* step, int error) {
  // A signal that comes before the watcher stops finds nothing to restore.
  state.given_back = true;
  restore_modes(input_fd_, found_modes_);
  refuse(step, error);
}

terminal_device::~terminal_device() {
  stop_frame_thread();
  {
    const locked_state state = shared_.lock();
    if (!state->given_back) {
      give_back_for_good(*state);
    }
  }
  watcher_.reset();
}

std::uint8_t terminal_device::start_attribute() const {
  return settings_.start_attribute;
}

terminal_size terminal_device::size() const {
  winsize window{};
  if (ioctl(output_fd_, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
    return {window.ws_col, window.ws_row};
  }
  return {};
}

void terminal_device::write_output(shared_state& state) {
  // The terminal gone, nothing more can be shown: a failed write is not an error here. Nor is
  // one given up because an end or a stop does not wait for a terminal that stopped reading.
  if (write_patiently(
          output_fd_, state.output, [this] { return asks_.earliest(); }, hurried_patience,
          state.last_taken) == write_outcome::given_up) {
    state.output_given_up = true;
  }
  state.output.clear();
}

void terminal_device::restore_terminal(shared_state& state) {
  // Given back whole, also to a shell that took the terminal back first.
  const background_access access;
  draw(state);
  if (state.output_given_up) {
    tcflush(output_fd_, TCOFLUSH);  // what the terminal did not read goes, and makes room
  }
  state.writer.close(state.output);
  write_output(state);
  disarm_emergency_restore();
  restore_modes(input_fd_, found_modes_);
}

void terminal_device::take_again(shared_state& state) {
  asks_.forget_stop();
  state.last_taken = std::chrono::steady_clock::now();
  state.output_given_up = false;  // all is drawn anew
  // Refused raw mode after a stop leaves the terminal usable, if not raw: the program goes on.
  enter_raw_mode(input_fd_, found_modes_);
  arm_emergency_restore(input_fd_, output_fd_, found_modes_);
  state.writer.reopen(size(), state.output);
  draw(state);
}

void terminal_device::give_back_for_good(shared_state& state) {
  restore_terminal(state);
  state.given_back = true;
}

void terminal_device::end_on_terminal(shared_state& state) {
  give_back_for_good(state);
  const background_access access;
  tcflush(input_fd_, TCIFLUSH);
}

time_of_day terminal_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void terminal_device::finish(const screen_model& screen, int exit_code) {
  stop_frame_thread();
  {
    const locked_state state = shared_.lock();
    if (!state->given_back) {
      state->latest = screen;
      end_on_terminal(*state);
    }
  }
  watcher_.reset();
  if (dump_fd_ < 0) {
    return;
  }
  // Also over the message: standard error may be the same pipe, its reader gone too (2>&1).
  const broken_pipe_ignored quiet;
  if (!write_fully(dump_fd_, screen_dump(settings_.dump, screen,
                                         {slept_ms_, exit_code, settings_.program_name}))) {
    dump_failed_ = true;
    report_to_standard_error(settings_.program_name,
                             write_failure_message("the final screen", "standard output", errno));
  }
}

void terminal_device::hand_over() {
  {
    // The frame thread stays: with the terminal given back it draws nothing.
    const locked_state state = shared_.lock();
    give_back_for_good(*state);
  }
  // Without the watcher every signal has its usual effect on this process while the other
  // program runs: Ctrl-Z stops both, so the shell sees the whole job stopped.
  watcher_.reset();
}

void terminal_device::take_back(const screen_model& screen) {
  const locked_state state = shared_.lock();
  try {
    watcher_.emplace(static_cast<signal_events&>(*this), restore_in_emergency);
  } catch (const std::system_error& failure) {
    // The terminal stays given back, as it was found; the program ends like a failed set-up.
    report_to_standard_error(
        settings_.program_name,
        terminal_failure("taken back", "starting the signal watcher", failure.code().value()));
    throw program_stop{exit_refused};
  }
  state->given_back = false;
  state->latest = screen;
  discard_keys(*state);  // what came meanwhile was meant for the other program
  take_again(*state);
}

}  // namespace console::detail
