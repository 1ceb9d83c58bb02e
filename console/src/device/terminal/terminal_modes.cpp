/*
 * Moves a terminal between the modes it was found in and raw mode, with a second way back for a
 * crash. The caller keeps what read_modes returned and hands it to the raw switch, the restore and
 * the arming. Arming copies it with the descriptors into one static record, from which the
 * emergency restore works without locks or allocation.
 */
#include "device/terminal/terminal_modes.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <string_view>

namespace console::detail {

namespace {

// What the crash path needs, kept where a signal handler may read it.
struct emergency_state {
  std::atomic<bool> armed{false};
  int input_fd = -1;
  int output_fd = -1;
  termios modes{};
  std::atomic<int> last_row{0};
};
emergency_state emergency;

sigset_t job_control_output_stop() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTTOU);
  return set;
}

void append_text(char* buffer, std::size_t& length, std::string_view text) {
  for (const char c : text) {
    buffer[length++] = c;
  }
}

// Takes the digits lowest first and copies them out in reverse: 25 is stored as 5, 2 and written
// as "25". The do loop gives zero its one digit; a value must not be negative.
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

}  // namespace

std::optional<termios> read_modes(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    return std::nullopt;
  }
  return modes;
}

bool enter_raw_mode(int fd, const termios& found) {
  termios raw = found;
  // Keys typed before a Ctrl-C still count: the signal keys do not flush what is queued.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON |
                                        IXOFF | IXANY | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &raw) == 0;
}

void restore_modes(int fd, const termios& found) {
  const background_access access;
  tcsetattr(fd, TCSANOW, &found);
}

background_access::background_access() {
  const sigset_t stop = job_control_output_stop();
  pthread_sigmask(SIG_BLOCK, &stop, &saved_);
}

background_access::~background_access() {
  // Puts back the whole mask saved, so SIGTTOU stays blocked where it was blocked before, and
  // nested objects unwind correctly.
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

void arm_emergency_restore(int input_fd, int output_fd, const termios& found) {
  emergency.input_fd = input_fd;
  emergency.output_fd = output_fd;
  emergency.modes = found;
  // Set last, so that a handler that finds the flag true also finds the fields above filled in.
  emergency.armed = true;
}

void disarm_emergency_restore() {
  emergency.armed = false;
}

void note_emergency_last_row(int row) {
  emergency.last_row = row;
}

void restore_in_emergency() {
  // The exchange lets one caller through per arming; a second signal finds false and writes
  // nothing.
  if (!emergency.armed.exchange(false)) {
    return;
  }
  // CAN, colours, scrolling, autowrap, then the cursor on a clean row, shown, in the terminal's
  // own colour.
  char buffer[64];
  // The appends check no bounds: the longest sequence, with a ten-digit row, is 43 bytes.
  std::size_t length = 0;
  append_text(buffer, length, "\x18\x1b[0m\x1b[r\x1b[?7h\x1b[");
  const int last_row = emergency.last_row.load();
  // For last row 24 the cursor goes to row 24, the line feed takes it to 25, or scrolls if 24 is
  // the bottom, and everything from there down is cleared.
  if (last_row > 0) {
    append_decimal(buffer, length, last_row);
    append_text(buffer, length, "H\r\n\x1b[J");
  } else {
    append_text(buffer, length, "H");
  }
  append_text(buffer, length, "\x1b[?25h\x1b]112\x07");
  const background_access access;  // only async-signal-safe calls
  [[maybe_unused]] const auto written = ::write(emergency.output_fd, buffer, length);
  tcsetattr(emergency.input_fd, TCSANOW, &emergency.modes);
}

}  // namespace console::detail
