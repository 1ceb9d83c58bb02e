// The terminal device: set-up, input, frames and the ways out. The escape sequences it draws
// with are listed in terminal_frame.hpp; this file sends only those, through the frame writer
// (the crash path's restore is in terminal_modes.cpp).
#include "device/terminal/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "console/keys.hpp"
#include "picture/screen_dump.hpp"
#include "posix/clock.hpp"
#include "posix/dump_output.hpp"
#include "posix/file_descriptor.hpp"
#include "posix/standard_error.hpp"
#include "program_run.hpp"

namespace console::detail {

namespace {

// Write statements that come quickly are drawn together, one frame in this many milliseconds,
// unless so many rows have scrolled that one of them would leave the screen undrawn.
constexpr auto frame_interval = std::chrono::milliseconds(16);
constexpr std::uint64_t scroll_limit = 20;
// Frames drawn for scrolling are sent together once they come to this many bytes.
constexpr std::size_t send_size = 32768;
// How long an ending signal waits for a frame being written before it restores anyway.
constexpr auto end_wait = std::chrono::seconds(1);

// Frame timing needs no finer clock than the coarse one, which costs almost nothing to read.
std::chrono::steady_clock::time_point coarse_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

[[noreturn]] void refuse(const char* step, int error) {
  throw terminal_unavailable(std::string("the terminal cannot be set up: ") + step + ": " +
                             std::strerror(error));
}

termios modes_of(int fd) {
  const auto modes = read_modes(fd);
  if (!modes) {
    refuse("reading its modes", errno);
  }
  return *modes;
}

// The terminal to draw on when standard output is not one: the one the keys come from.
owned_fd open_terminal_of(int input_fd) {
  if (const char* name = ttyname(input_fd); name != nullptr) {
    return owned_fd(open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC));
  }
  return {};
}

}  // namespace

terminal_device::terminal_device(int input_fd, int output_fd, run_settings settings)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      found_modes_(modes_of(input_fd)),
      settings_(settings),
      writer_(settings.start_attribute,
              colour_mode_for(std::getenv("COLORTERM"), std::getenv("NO_COLOR")),
              erase_paints_background(std::getenv("TERM"), std::getenv("STY"))),
      latest_(settings.start_attribute) {
  if (isatty(output_fd) == 0) {
    dump_fd_ = output_fd;
    own_output_ = open_terminal_of(input_fd);
    // A terminal is usually open for writing too.
    output_fd_ = own_output_.valid() ? own_output_.get() : input_fd;
  }
  open_wake_pipe();
  // Signals are taken by the watcher from here on; it waits for the lock until all is set.
  const std::lock_guard hold(lock_);
  take_over_locked();
}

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

void terminal_device::take_over_locked() {
  try {
    watcher_.emplace(static_cast<signal_events&>(*this), restore_in_emergency);
  } catch (const std::system_error& failure) {
    refuse_locked("starting the signal watcher", failure.code().value());
  }
  if (!enter_raw_mode(input_fd_, found_modes_)) {
    refuse_locked("entering raw mode", errno);
  }
  arm_emergency_restore(input_fd_, output_fd_, found_modes_);
  writer_.open(size(), output_);
  write_out();
  try {
    frame_thread_ = std::thread(&terminal_device::draw_held_back_frames, this);
  } catch (const std::system_error& failure) {
    give_back_locked();
    refuse_locked("starting the frame thread", failure.code().value());
  }
}

void terminal_device::refuse_locked(const char* step, int error) {
  given_back_ = true;  // a signal that comes before the watcher stops finds nothing to restore
  restore_modes(input_fd_, found_modes_);
  refuse(step, error);
}

terminal_device::~terminal_device() {
  stop_frame_thread();
  {
    const std::lock_guard hold(lock_);
    if (!given_back_) {
      give_back_locked();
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

void terminal_device::write_out() {
  // The terminal gone, nothing more can be shown: a failed write is not an error here.
  static_cast<void>(write_fully(output_fd_, output_));
  output_.clear();
}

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
  writer_.open(size(), output_);
  draw_locked();
}

void terminal_device::release_locked() {
  draw_locked();
  writer_.close(output_);
  write_out();
  disarm_emergency_restore();
  restore_modes(input_fd_, found_modes_);
}

void terminal_device::retake_locked() {
  // Refused raw mode after a stop leaves the terminal usable, if not raw: the program goes on.
  enter_raw_mode(input_fd_, found_modes_);
  arm_emergency_restore(input_fd_, output_fd_, found_modes_);
  redraw_locked();
}

void terminal_device::give_back_locked() {
  release_locked();
  given_back_ = true;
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

void terminal_device::wake() {
  [[maybe_unused]] const auto written = ::write(wake_write_.get(), "", 1);
}

bool terminal_device::wait(bool for_input, int timeout_ms) {
  pollfd watch[2] = {{wake_read_.get(), POLLIN, 0}, {input_fd_, POLLIN, 0}};
  const int ready = poll(watch, for_input ? 2 : 1, timeout_ms);
  if (ready <= 0) {
    return false;
  }
  if ((watch[0].revents & POLLIN) != 0) {
    char drained[64];
    while (read(wake_read_.get(), drained, sizeof drained) > 0) {
    }
  }
  return for_input && watch[1].revents != 0;
}

void terminal_device::place_break() {
  // The decoder's own Ctrl-C, in its place.
  constexpr char ctrl_c = static_cast<char>(key::ctrl('C'));
  loop_.feed(std::string_view(&ctrl_c, 1));
  break_pending_ = false;
}

void terminal_device::read_input() {
  char buffer[256];
  const ssize_t count = read(input_fd_, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  const std::string_view bytes(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
  // The bytes typed before a pending Ctrl-C, then the Ctrl-C, then the rest.
  std::size_t before = bytes.size();
  if (break_pending_ && break_at_ >= bytes_read_) {
    before = static_cast<std::size_t>(std::min<std::uint64_t>(before, break_at_ - bytes_read_));
  }
  loop_.feed(bytes.substr(0, before));
  bytes_read_ += before;
  if (break_pending_ && (bytes_read_ >= break_at_ || count <= 0)) {
    place_break();
  }
  loop_.feed(bytes.substr(before));
  bytes_read_ += bytes.size() - before;
  if (count <= 0) {
    loop_.end_input();
  }
}

void terminal_device::serve() {
  if (break_pending_) {
    // Read what was typed before the Ctrl-C, so that it is placed after those keys.
    const std::lock_guard hold(lock_);
    while (break_pending_ && bytes_read_ < break_at_ && !loop_.input_ended()) {
      pollfd watch{input_fd_, POLLIN, 0};
      if (poll(&watch, 1, 0) <= 0) {
        break;
      }
      read_input();
    }
    if (break_pending_) {
      place_break();
    }
  }
}

bool terminal_device::wait_for_bytes(std::optional<std::uint64_t> timeout_ms, bool /*settled*/) {
  return wait(true,
              timeout_ms ? static_cast<int>(std::min<std::uint64_t>(*timeout_ms, INT_MAX)) : -1);
}

void terminal_device::read_bytes() {
  const std::lock_guard hold(lock_);
  read_input();
}

std::optional<key_event> terminal_device::next_event() {
  return loop_.next_event();
}

bool terminal_device::event_waiting() {
  return loop_.event_waiting();
}

bool terminal_device::take_break() {
  return loop_.take_break();
}

void terminal_device::discard_keys() {
  const std::lock_guard hold(lock_);
  tcflush(input_fd_, TCIFLUSH);
  loop_.discard_keys();
  break_at_ = bytes_read_;  // the bytes before a pending Ctrl-C are gone with the rest
}

void terminal_device::sleep_ms(std::uint16_t milliseconds) {
  slept_ms_ += milliseconds;
  const std::uint64_t until = clock_.now_ms() + milliseconds;
  for (std::uint64_t now = clock_.now_ms(); now < until; now = clock_.now_ms()) {
    wait(false, static_cast<int>(until - now));
    serve();
  }
}

time_of_day terminal_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void terminal_device::finish(const screen_model& screen, int exit_code) {
  stop_frame_thread();
  {
    const std::lock_guard hold(lock_);
    if (!given_back_) {
      latest_ = screen;
      give_back_locked();
    }
  }
  watcher_.reset();
  if (dump_fd_ < 0) {
    return;
  }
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
    const std::lock_guard hold(lock_);
    give_back_locked();
  }
  // Without the watcher every signal has its usual effect on this process while the other
  // program runs: Ctrl-Z stops both, so the shell sees the whole job stopped.
  watcher_.reset();
}

void terminal_device::take_back(const screen_model& screen) {
  const std::lock_guard hold(lock_);
  try {
    watcher_.emplace(static_cast<signal_events&>(*this), restore_in_emergency);
  } catch (const std::system_error& failure) {
    // The terminal stays given back, as it was found; the program ends like a failed set-up.
    report_to_standard_error(settings_.program_name,
                             std::string("the terminal cannot be taken back: starting the signal "
                                         "watcher: ") +
                                 std::strerror(failure.code().value()));
    throw program_stop{exit_refused};
  }
  given_back_ = false;
  latest_ = screen;
  retake_locked();
}

void terminal_device::interrupted() {
  {
    const std::lock_guard hold(lock_);
    if (given_back_ || break_pending_) {
      return;
    }
    int queued = 0;
    ioctl(input_fd_, FIONREAD, &queued);
    break_at_ = bytes_read_ + static_cast<std::uint64_t>(std::max(queued, 0));
    break_pending_ = true;
  }
  wake();
}

void terminal_device::ending(int signal) {
  // The lock stays held: nothing is drawn after the terminal is given back.
  if (lock_.try_lock_for(end_wait) && !given_back_) {
    give_back_locked();
  } else {
    restore_in_emergency();
  }
  end_process_by(signal);
}

void terminal_device::suspending() {
  const std::lock_guard hold(lock_);
  if (given_back_) {
    return;
  }
  release_locked();
  stop_process();
  retake_locked();
}

void terminal_device::continued() {
  const std::lock_guard hold(lock_);
  if (!given_back_) {
    retake_locked();
  }
}

void terminal_device::resized() {
  const std::lock_guard hold(lock_);
  if (!given_back_) {
    redraw_locked();
  }
}

}  // namespace console::detail
