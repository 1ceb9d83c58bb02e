// The terminal device. Escape sequences it sends, and nothing else:
//   ESC [ row ; column H     put the cursor
//   ESC [ 2 J                clear the screen (once, at start)
//   ESC [ 0 ; ... m          colours and blink (SGR: 30-37, 90-97, 40-47, 38;2 and 48;2, 5)
//   ESC [ 1 ; 25 r, ESC [ r  confine scrolling to the 25 rows, and free it again
//   LF on row 25             scroll the 25 rows up
//   ESC [ ? 25 l / h         hide the cursor while drawing, show it again
//   BEL                      the beep
// It asks the terminal nothing, so it cannot hang on a terminal that does not answer.
#include "device/terminal.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "device/clock.hpp"

namespace console::detail {

namespace {

// The standard text-mode palette.
constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Text-mode colours count blue, green, red from bit 0; ANSI counts red, green, blue.
int ansi_index(int colour) {
  return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}

std::uint64_t monotonic_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Signal handlers only record; the device acts at its next step.
std::atomic<bool> break_pressed{false};
std::atomic<int> ending_signal{0};
std::atomic<bool> stop_requested{false};
std::atomic<bool> size_changed{false};

// Saved for the emergency path of a crash signal, which may not use the device.
termios saved_modes{};
bool modes_saved = false;
int emergency_fd = STDOUT_FILENO;
constexpr char restore_sequence[] = "\x1b[0m\x1b[r\x1b[?25h";

void on_interrupt(int) {
  break_pressed = true;
}
void on_ending(int signal) {
  ending_signal = signal;
}
void on_stop(int) {
  stop_requested = true;
}
void on_resize(int) {
  size_changed = true;
}

void on_crash(int signal) {
  if (modes_saved) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  }
  [[maybe_unused]] const auto written =
      write(emergency_fd, restore_sequence, sizeof restore_sequence - 1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void install(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void install_handlers() {
  static std::vector<char> alternate_stack(1 << 16);
  stack_t stack{};
  stack.ss_sp = alternate_stack.data();
  stack.ss_size = alternate_stack.size();
  sigaltstack(&stack, nullptr);
  install(SIGINT, on_interrupt);
  install(SIGTERM, on_ending);
  install(SIGHUP, on_ending);
  install(SIGQUIT, on_ending);
  install(SIGTSTP, on_stop);
  install(SIGWINCH, on_resize);
  for (const int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) {
    install(crash, on_crash, SA_ONSTACK | SA_RESETHAND);
  }
}

void append_number(std::string& out, int value) {
  out += std::to_string(value);
}

void append_colour(std::string& out, int colour, bool background, colour_mode mode) {
  if (mode == colour_mode::truecolor) {
    const auto rgb = palette[static_cast<std::size_t>(colour)];
    out += background ? ";48;2;" : ";38;2;";
    append_number(out, static_cast<int>(rgb >> 16));
    out += ';';
    append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>(rgb & 0xFF));
    return;
  }
  const int base = background ? 40 : (colour >= 8 ? 90 : 30);
  out += ';';
  append_number(out, base + ansi_index(colour & 7));
}

}  // namespace

colour_mode colour_mode_for(const char* colorterm) {
  const std::string_view value = colorterm != nullptr ? colorterm : "";
  return value == "truecolor" || value == "24bit" ? colour_mode::truecolor : colour_mode::ansi16;
}

std::string attribute_sequence(std::uint8_t attribute, std::uint8_t start_attribute,
                               colour_mode mode) {
  std::string out = "\x1b[0";
  if ((attribute & 0x7F) != (start_attribute & 0x7F)) {
    append_colour(out, attribute & 0x0F, false, mode);
    append_colour(out, (attribute >> 4) & 0x07, true, mode);
  }
  if ((attribute & 0x80) != 0) {
    out += ";5";
  }
  out += 'm';
  return out;
}

terminal_device::terminal_device(int input_fd, int output_fd, run_settings settings)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      settings_(settings),
      colours_(colour_mode_for(std::getenv("COLORTERM"))) {
  emergency_fd = output_fd;
  install_handlers();
  enter_raw_mode();
}

terminal_device::~terminal_device() {
  restore_terminal();
}

void terminal_device::enter_raw_mode() {
  if (tcgetattr(input_fd_, &saved_modes) == 0) {
    modes_saved = true;
    termios raw = saved_modes;
    // No echo, no line editing, no flow control, bytes as they come; Ctrl-C, Ctrl-Z and
    // Ctrl-\ stay signals.
    raw.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(input_fd_, TCSANOW, &raw);
  }
  shown_valid_ = false;
  current_attribute_ = -1;
  cursor_column_ = 0;
}

void terminal_device::restore_terminal() {
  output_ += "\x1b[0m\x1b[?25h";
  current_attribute_ = -1;
  flush_output();
  if (modes_saved) {
    tcsetattr(input_fd_, TCSANOW, &saved_modes);
  }
}

std::uint8_t terminal_device::start_attribute() const {
  return settings_.start_attribute;
}

void terminal_device::flush_output() {
  std::size_t done = 0;
  while (done < output_.size()) {
    const ssize_t count = write(output_fd_, output_.data() + done, output_.size() - done);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      break;  // the terminal is gone; nothing more can be shown
    }
    done += static_cast<std::size_t>(count);
  }
  output_.clear();
}

void terminal_device::show(const screen_model& screen, bool now) {
  last_screen_ = &screen;
  handle_signals(&screen);
  const std::uint64_t now_ms = monotonic_ms();
  if (!now && now_ms - last_frame_ms_ < 16) {
    return;
  }
  last_frame_ms_ = now_ms;
  draw(screen);
}

void terminal_device::follow_scroll(const screen_model& screen) {
  const std::uint64_t scrolled = screen.scroll_count() - shown_scrolls_;
  shown_scrolls_ = screen.scroll_count();
  if (!shown_valid_ || scrolled == 0) {
    return;
  }
  if (scrolled >= static_cast<std::uint64_t>(screen_model::rows)) {
    shown_valid_ = false;
    return;
  }
  // Let the terminal move the rows; the new ones come in its default colours.
  output_ += "\x1b[0m\x1b[1;25r\x1b[25;1H";
  output_.append(static_cast<std::size_t>(scrolled), '\n');
  output_ += "\x1b[r";
  current_attribute_ = 0x100;  // plain defaults, which no attribute matches by number
  cursor_column_ = 0;
  const auto lines = static_cast<std::size_t>(scrolled);
  for (std::size_t row = 0; row < shown_.size(); ++row) {
    if (row + lines < shown_.size()) {
      shown_[row] = shown_[row + lines];
    } else {
      shown_[row].fill(cell{' ', settings_.start_attribute});
    }
  }
}

void terminal_device::draw_cell(int column, int row, const cell& value) {
  if (cursor_row_ != row || cursor_column_ != column) {
    output_ += "\x1b[";
    append_number(output_, row);
    output_ += ';';
    append_number(output_, column);
    output_ += 'H';
  }
  if (current_attribute_ != value.attribute) {
    output_ += attribute_sequence(value.attribute, settings_.start_attribute, colours_);
    current_attribute_ = value.attribute;
  }
  const char32_t glyph = cp437_to_unicode(value.character);
  append_utf8(output_, glyph);
  // Only ASCII is sure to take one column everywhere; after any other glyph, or at the end of
  // a row, the next cell places the cursor itself.
  const bool sure_width = glyph >= 0x20 && glyph < 0x7F;
  cursor_column_ = sure_width && column < screen_model::columns ? column + 1 : 0;
}

void terminal_device::draw(const screen_model& screen) {
  if (shown_valid_ && screen.version() == shown_version_ && screen.beeps() == shown_beeps_) {
    return;
  }
  output_ += "\x1b[?25l";
  follow_scroll(screen);
  if (!shown_valid_) {
    output_ += "\x1b[0m\x1b[H\x1b[2J";
    current_attribute_ = 0x100;
    cursor_column_ = 0;
    for (auto& row : shown_) {
      row.fill(cell{' ', settings_.start_attribute});
    }
    shown_valid_ = true;
  }
  for (int row = 1; row <= screen_model::rows; ++row) {
    const auto& cells = screen.row_cells(row);
    auto& shown_row = shown_[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= screen_model::columns; ++column) {
      const auto index = static_cast<std::size_t>(column - 1);
      cell wanted = cells[index];
      if (wanted.character == 0) {
        wanted.character = ' ';
      }
      if (!(shown_row[index] == wanted)) {
        draw_cell(column, row, wanted);
        shown_row[index] = wanted;
      }
    }
  }
  for (; shown_beeps_ < screen.beeps(); ++shown_beeps_) {
    output_ += '\a';
  }
  output_ += "\x1b[";
  append_number(output_, screen.cursor_row());
  output_ += ';';
  append_number(output_, screen.cursor_column());
  output_ += "H\x1b[?25h";
  cursor_column_ = 0;
  shown_version_ = screen.version();
  flush_output();
}

void terminal_device::handle_signals(const screen_model* screen) {
  if (stop_requested.exchange(false)) {
    restore_terminal();
    install(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);  // stops here until the shell continues the program
    install(SIGTSTP, on_stop);
    enter_raw_mode();
    if (screen != nullptr) {
      draw(*screen);
    }
  }
  if (size_changed.exchange(false)) {
    shown_valid_ = false;
    if (screen != nullptr) {
      draw(*screen);
    }
  }
  if (const int signal = ending_signal.load(); signal != 0) {
    if (screen != nullptr) {
      draw(*screen);
    }
    restore_terminal();
    install(signal, SIG_DFL);
    std::raise(signal);
  }
}

void terminal_device::read_input(int timeout_ms) {
  pollfd watch{input_fd_, POLLIN, 0};
  const int ready = poll(&watch, 1, timeout_ms);
  std::vector<key_event> decoded;
  const std::uint64_t now = monotonic_ms();
  if (ready > 0) {
    char buffer[256];
    const ssize_t count = read(input_fd_, buffer, sizeof buffer);
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
      input_ended_ = true;
      decoder_.finish(decoded);
    }
    for (ssize_t i = 0; i < count; ++i) {
      decoder_.feed(static_cast<std::uint8_t>(buffer[i]), now, decoded);
    }
  } else if (ready == 0) {
    decoder_.expire(now, decoded);
  }
  events_.insert(events_.end(), decoded.begin(), decoded.end());
}

std::optional<key_event> terminal_device::next_event() {
  for (;;) {
    handle_signals(last_screen_);
    if (break_pressed.exchange(false)) {
      return key_event{key_event::kind::ctrl_break, 0};
    }
    if (!events_.empty()) {
      const key_event event = events_.front();
      events_.pop_front();
      return event;
    }
    if (input_ended_) {
      return std::nullopt;
    }
    int timeout = -1;
    if (decoder_.holding_escape()) {
      const std::uint64_t now = monotonic_ms();
      const std::uint64_t deadline = decoder_.escape_deadline();
      timeout = deadline > now ? static_cast<int>(deadline - now) : 0;
    }
    read_input(timeout);
  }
}

bool terminal_device::event_waiting() {
  handle_signals(last_screen_);
  if (break_pressed.load() || !events_.empty()) {
    return true;
  }
  if (decoder_.holding_escape()) {
    return true;
  }
  // Look without reading, so that an unread key stays for whoever reads the terminal next;
  // the short wait keeps a polling program from spinning.
  pollfd watch{input_fd_, POLLIN, 0};
  return poll(&watch, 1, 10) > 0;
}

bool terminal_device::take_break() {
  return break_pressed.exchange(false);
}

void terminal_device::discard_keys() {
  tcflush(input_fd_, TCIFLUSH);
  events_.clear();
  decoder_ = key_decoder{};
}

void terminal_device::sleep_ms(std::uint16_t milliseconds) {
  const std::uint64_t until = monotonic_ms() + milliseconds;
  for (std::uint64_t now = monotonic_ms(); now < until; now = monotonic_ms()) {
    const std::uint64_t left = until - now;
    timespec pause{static_cast<std::time_t>(left / 1000),
                   static_cast<long>((left % 1000) * 1000000)};
    nanosleep(&pause, nullptr);
    handle_signals(last_screen_);
  }
}

time_of_day terminal_device::time_now() {
  if (settings_.clock) {
    return *settings_.clock;
  }
  return local_time_of_day();
}

void terminal_device::finish(const screen_model& screen, int /*exit_code*/) {
  draw(screen);
  output_ += "\x1b[";
  append_number(output_, screen.cursor_row());
  output_ += ';';
  append_number(output_, screen.cursor_column());
  output_ += 'H';
  restore_terminal();
}

}  // namespace console::detail
