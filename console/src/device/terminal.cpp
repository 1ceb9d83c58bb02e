// The terminal device: raw mode, input and the ways out. The escape sequences it draws with
// are listed in terminal_frame.hpp; this file sends only those, through the frame writer, and
// the fixed restore string of the crash path below.
#include "device/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>

#include "device/clock.hpp"
#include "device/screen_dump.hpp"

namespace console::detail {

namespace {

// Write statements that come quickly are drawn together, one frame in this many milliseconds,
// unless so many rows have scrolled that one of them would leave the screen undrawn.
constexpr auto frame_interval = std::chrono::milliseconds(16);
constexpr std::uint64_t scroll_limit = 20;
// Frames drawn for scrolling are sent together once they come to this many bytes.
constexpr std::size_t send_size = 32768;
// How long key_pressed looks for a key before it answers no, so that a polling loop idles.
constexpr int key_poll_ms = 10;
// How long an ending signal waits for a frame being written before it restores anyway.
constexpr auto end_wait = std::chrono::seconds(1);

// Frame timing needs no finer clock than the coarse one, which costs almost nothing to read.
std::chrono::steady_clock::time_point coarse_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                               std::chrono::nanoseconds(now.tv_nsec));
}

std::uint64_t monotonic_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// What the crash path needs, kept where a signal handler may read it.
struct emergency_state {
  std::atomic<bool> armed{false};
  int input_fd = -1;
  int output_fd = -1;
  termios modes{};
  std::atomic<int> column{1};
  std::atomic<int> row{1};
};
emergency_state emergency;
// The terminal's modes before the program took it over.
termios saved_modes{};
bool modes_saved = false;

void append_decimal(char* buffer, std::size_t& length, int value) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < sizeof digits);
  while (count > 0) {
    buffer[length++] = digits[--count];
  }
}

// Async-signal-safe. CAN ends an escape sequence a crash may have cut off; then colours,
// scrolling, autowrap and cursor as after any other end, and the saved modes.
void restore_in_emergency() {
  if (!emergency.armed.exchange(false)) {
    return;
  }
  static constexpr char start[] = "\x18\x1b[0m\x1b[r\x1b[?7h\x1b[";
  char buffer[64];
  std::size_t length = 0;
  for (const char c : std::string_view(start)) {
    buffer[length++] = c;
  }
  append_decimal(buffer, length, emergency.row.load());
  buffer[length++] = ';';
  append_decimal(buffer, length, emergency.column.load());
  for (const char c : std::string_view("H\x1b[?25h")) {
    buffer[length++] = c;
  }
  [[maybe_unused]] const auto written = ::write(emergency.output_fd, buffer, length);
  tcsetattr(emergency.input_fd, TCSANOW, &emergency.modes);
}

void enter_raw_mode(int fd) {
  if (!modes_saved) {
    return;
  }
  termios raw = saved_modes;
  // No echo, no line editing, no flow control, bytes as they come. Ctrl-C, Ctrl-Z and the quit
  // key stay signals, and do not flush what is queued: keys typed before Ctrl-C still count.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON |
                                        IXOFF | IXANY | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
}

void restore_modes(int fd) {
  if (modes_saved) {
    tcsetattr(fd, TCSANOW, &saved_modes);
  }
}

// The terminal to draw on when standard output is not one: the one the keys come from.
int open_terminal_of(int input_fd) {
  if (const char* name = ttyname(input_fd); name != nullptr) {
    const int fd = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      return fd;
    }
  }
  return -1;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return;  // the terminal is gone; nothing more can be shown
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace

terminal_device::terminal_device(int input_fd, int output_fd, run_settings settings)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      settings_(settings),
      writer_(settings.start_attribute, colour_mode_for(std::getenv("COLORTERM")),
              erase_paints_background(std::getenv("TERM"), std::getenv("STY"))),
      latest_(settings.start_attribute) {
  if (isatty(output_fd) == 0) {
    dump_fd_ = output_fd;
    output_fd_ = open_terminal_of(input_fd);
    own_output_fd_ = output_fd_ >= 0;
    if (!own_output_fd_) {
      output_fd_ = input_fd;  // a terminal is usually open for writing too
    }
  }
  if (pipe(wake_pipe_) == 0) {
    for (const int fd : wake_pipe_) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  // Signals are taken by the watcher from here on; it waits for the lock until all is set.
  const std::lock_guard hold(lock_);
  watcher_.emplace(static_cast<signal_events&>(*this), restore_in_emergency);
  modes_saved = tcgetattr(input_fd_, &saved_modes) == 0;
  enter_raw_mode(input_fd_);
  emergency.input_fd = input_fd_;
  emergency.output_fd = output_fd_;
  emergency.modes = saved_modes;
  emergency.armed = modes_saved;
  writer_.open(size(), output_);
  write_out();
  frame_thread_ = std::thread(&terminal_device::draw_held_back_frames, this);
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
  for (const int fd : wake_pipe_) {
    if (fd >= 0) {
      close(fd);
    }
  }
  if (own_output_fd_) {
    close(output_fd_);
  }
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
  write_all(output_fd_, output_);
  output_.clear();
}

void terminal_device::draw_locked() {
  if (given_back_) {
    return;
  }
  writer_.draw(latest_, output_);
  send_locked();
}

void terminal_device::send_locked() {
  write_out();
  emergency.column = writer_.cursor_column();
  emergency.row = writer_.cursor_row();
  last_frame_ = coarse_now();
  frame_held_back_ = false;
}

void terminal_device::redraw_locked() {
  writer_.open(size(), output_);
  draw_locked();
}

void terminal_device::retake_locked() {
  enter_raw_mode(input_fd_);
  redraw_locked();
}

void terminal_device::give_back_locked() {
  draw_locked();
  writer_.close(output_);
  write_out();
  emergency.armed = false;
  restore_modes(input_fd_);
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
  [[maybe_unused]] const auto written = ::write(wake_pipe_[1], "", 1);
}

bool terminal_device::wait(bool for_input, int timeout_ms) {
  pollfd watch[2] = {{wake_pipe_[0], POLLIN, 0}, {input_fd_, POLLIN, 0}};
  const int ready = poll(watch, for_input ? 2 : 1, timeout_ms);
  if (ready <= 0) {
    return false;
  }
  if ((watch[0].revents & POLLIN) != 0) {
    char drained[64];
    while (read(wake_pipe_[0], drained, sizeof drained) > 0) {
    }
  }
  return for_input && watch[1].revents != 0;
}

void terminal_device::take(std::vector<key_event>& decoded) {
  events_.insert(events_.end(), decoded.begin(), decoded.end());
  decoded.clear();
}

void terminal_device::place_break(std::vector<key_event>& decoded) {
  decoder_.feed(0x03, monotonic_ms(), decoded);  // the decoder's own Ctrl-C, in its place
  break_pending_ = false;
}

void terminal_device::read_input() {
  char buffer[256];
  const ssize_t count = read(input_fd_, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  const std::uint64_t now = monotonic_ms();
  std::vector<key_event> decoded;
  for (ssize_t i = 0; i < count; ++i) {
    if (break_pending_ && bytes_read_ == break_at_) {
      place_break(decoded);
    }
    decoder_.feed(static_cast<std::uint8_t>(buffer[i]), now, decoded);
    ++bytes_read_;
  }
  if (break_pending_ && (bytes_read_ >= break_at_ || count <= 0)) {
    place_break(decoded);
  }
  if (count <= 0) {
    input_ended_ = true;
    decoder_.finish(decoded);
  }
  take(decoded);
}

void terminal_device::serve() {
  if (break_pending_) {
    // Read what was typed before the Ctrl-C, so that it is placed after those keys.
    const std::lock_guard hold(lock_);
    while (break_pending_ && bytes_read_ < break_at_ && !input_ended_) {
      pollfd watch{input_fd_, POLLIN, 0};
      if (poll(&watch, 1, 0) <= 0) {
        break;
      }
      read_input();
    }
    if (break_pending_) {
      std::vector<key_event> decoded;
      place_break(decoded);
      take(decoded);
    }
  }
}

std::optional<key_event> terminal_device::next_event() {
  for (;;) {
    serve();
    if (!events_.empty()) {
      const key_event event = events_.front();
      events_.pop_front();
      return event;
    }
    if (input_ended_) {
      return std::nullopt;
    }
    int timeout = -1;
    const std::uint64_t now = monotonic_ms();
    if (decoder_.holding_escape()) {
      const std::uint64_t deadline = decoder_.escape_deadline();
      timeout = deadline > now ? static_cast<int>(deadline - now) : 0;
    }
    if (wait(true, timeout)) {
      const std::lock_guard hold(lock_);
      read_input();
    } else if (decoder_.holding_escape()) {
      std::vector<key_event> decoded;
      decoder_.expire(monotonic_ms(), decoded);
      take(decoded);
    }
  }
}

bool terminal_device::event_waiting() {
  serve();
  if (!events_.empty()) {
    return true;
  }
  if (decoder_.holding_escape()) {
    std::vector<key_event> decoded;
    decoder_.expire(monotonic_ms(), decoded);
    take(decoded);
    return true;  // an Esc, or the key it begins
  }
  if (input_ended_) {
    return false;
  }
  // Looks without reading, so that the key stays for whoever reads the terminal next.
  const bool readable = wait(true, key_poll_ms);
  serve();
  return readable || !events_.empty();
}

bool terminal_device::take_break() {
  const bool break_first = !events_.empty() && events_.front().type == key_event::kind::ctrl_break;
  if (!break_first && !break_pending_) {
    return false;
  }
  serve();
  if (!events_.empty() && events_.front().type == key_event::kind::ctrl_break) {
    events_.pop_front();
    return true;
  }
  return false;
}

void terminal_device::discard_keys() {
  const std::lock_guard hold(lock_);
  tcflush(input_fd_, TCIFLUSH);
  events_.clear();
  decoder_ = key_decoder{};
  break_at_ = bytes_read_;  // the bytes before a pending Ctrl-C are gone with the rest
}

void terminal_device::sleep_ms(std::uint16_t milliseconds) {
  slept_ms_ += milliseconds;
  const std::uint64_t until = monotonic_ms() + milliseconds;
  for (std::uint64_t now = monotonic_ms(); now < until; now = monotonic_ms()) {
    wait(false, static_cast<int>(until - now));
    serve();
  }
}

time_of_day terminal_device::time_now() {
  if (settings_.clock) {
    return *settings_.clock;
  }
  return local_time_of_day();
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
  if (dump_fd_ >= 0) {
    write_all(dump_fd_, screen_dump(settings_.dump, screen, {slept_ms_, exit_code}));
  }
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
  draw_locked();
  writer_.close(output_);
  write_out();
  restore_modes(input_fd_);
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
