// The terminal's modes while a program runs on it: raw mode taken from the modes found and
// those given back, and the restore that a crash's signal handler runs. The emergency part is
// async-signal-safe: it only reads what was stored before, and only writes and sets modes, with
// SIGTTOU blocked.
#pragma once

#include <signal.h>
#include <termios.h>

#include <optional>

namespace console::detail {

// The terminal's modes; nothing (errno set) when fd is not a terminal.
std::optional<termios> read_modes(int fd);
// Raw mode made from the modes found: no echo, no line editing, no flow control, bytes as they
// come; Ctrl-C, Ctrl-Z and the quit key stay signals. False (errno set) when refused.
bool enter_raw_mode(int fd, const termios& found);
// The modes found, again, whoever holds the terminal.
void restore_modes(int fd, const termios& found);

// While it lives, the calling thread sets the terminal's modes, flushes it and writes to it
// also from a background process group (the shell took the terminal back first): POSIX sends
// no SIGTTOU to a thread that blocks it, so the terminal is given back whole instead of the
// process stopping half-way through.
class background_access {
 public:
  background_access();
  ~background_access();
  background_access(const background_access&) = delete;
  background_access& operator=(const background_access&) = delete;

 private:
  sigset_t saved_{};
};

// Stores what the emergency restore needs: the terminal's descriptors and modes found.
void arm_emergency_restore(int input_fd, int output_fd, const termios& found);
void disarm_emergency_restore();
// The last row the last frame left in use (0: none), for the emergency restore to leave the
// shell the row after it.
void note_emergency_last_row(int row);
// Async-signal-safe, once per arming: ends an escape sequence a crash may have cut off, puts
// back colours, scrolling, autowrap and the cursor, at the start of a clean row after the
// screen's last row in use, and the modes found.
void restore_in_emergency();

}  // namespace console::detail
