// A tmux server of its own (its own socket) with one detached session, for driving a program
// in a real terminal emulator: keys in with send-keys, the screen out with capture-pane.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal_test {

// Runs a command (searched in PATH) and gives its standard output; the exit status in *status.
std::string run_command(const std::vector<std::string>& argv, int* status = nullptr);

bool tmux_available();

// Waits until the condition holds, looking every few milliseconds; false at the timeout.
bool wait_until(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));

class tmux_session {
 public:
  // Starts a server on a socket in `directory` with a session of the size that runs `command`,
  // its scrollback this many lines long.
  tmux_session(const std::string& directory, int columns, int rows, const std::string& command,
               int history_limit);
  ~tmux_session();
  tmux_session(const tmux_session&) = delete;
  tmux_session& operator=(const tmux_session&) = delete;

  // The bytes, exactly, as if typed.
  void send_bytes(std::string_view bytes);
  // The bytes pasted: written to the program in one write, as a paste or a fast link packs them.
  void paste_bytes(std::string_view bytes);
  void resize(int columns, int rows);
  // The pane's lines with colour codes (capture-pane -e), then one line of the format.
  std::string capture(const std::string& format);
  std::string display(const std::string& format);
  // Every line of the scrollback and the screen, oldest first, with colour codes.
  std::string capture_history();
  // The same as text alone, trailing blanks removed.
  std::string capture_history_text();
  // From now on the pane's output is copied to the file as well.
  void record_output(const std::string& path);

 private:
  std::string tmux(std::vector<std::string> arguments);

  std::string socket_;
};

}  // namespace terminal_test
