/*
 * Drives a private tmux server by running the tmux command once per request. The constructor
 * starts the server and a detached session named "main", which the other methods address through
 * the same socket, and the destructor ends both. Each request goes through tmux_session::tmux() to
 * run_command(), which spawns the process, collects its standard output and waits for it. Requests
 * after the start do not check tmux's exit status, so a test sees a failed one only by its effect
 * or output.
 */
#include "tmux_session.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace terminal_test {

namespace {

// The environment for tmux: UTF-8, and no trace of a tmux the tests may run in.
std::vector<std::string> tmux_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (!text.starts_with("TMUX=") && !text.starts_with("TMUX_PANE=") &&
        !text.starts_with("LC_ALL=")) {
      entries.emplace_back(text);
    }
  }
  // The inherited LC_ALL was left out above, so this is the only one; it overrides LANG and the
  // other LC_ variables.
  entries.emplace_back("LC_ALL=C.UTF-8");
  return entries;
}

std::string hex_bytes(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // A plain char may be signed: byte 0xc3 would be negative, and the shift would index before
    // the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
    hex += ' ';
  }
  return hex;
}

}  // namespace

std::string run_command(const std::vector<std::string>& argv, int* status) {
  int pipe_fds[2];
  // Close-on-exec keeps the pipe out of other children started meanwhile, where a stray write end
  // would hold back the end of file. The dup2 below gives the child a standard output without that
  // flag.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  // posix_spawnp wants pointers to writable characters, so they point into this copy, which must
  // stay unchanged until the spawn.
  std::vector<std::string> arguments = argv;
  std::vector<char*> args;
  for (auto& argument : arguments) {
    args.push_back(argument.data());
  }
  args.push_back(nullptr);
  auto environment = tmux_environment();
  std::vector<char*> envp;
  for (auto& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before reading, or read() would never see the end of file.
  close(pipe_fds[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[4096];
    // Reads to the end before waitpid(): a child with more output than the pipe holds would block
    // in its write and never exit.
    for (ssize_t count; (count = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
      output.append(buffer, static_cast<std::size_t>(count));
    }
  }
  close(pipe_fds[0]);
  int child_status = -1;
  if (spawned == 0) {
    waitpid(child, &child_status, 0);
  }
  // This is the raw status of waitpid(), so 0 means a normal exit with code 0, but exit code 1
  // arrives as 256. A failed spawn gives -1.
  if (status != nullptr) {
    *status = spawned == 0 ? child_status : -1;
  }
  return output;
}

bool tmux_available() {
  int status = -1;
  run_command({"tmux", "-V"}, &status);
  return status == 0;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the clock, so the condition is tried at least once, even with a timeout of 0.
    // One slow call can outlast the timeout, and still counts if it returns true.
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

tmux_session::tmux_session(const std::string& directory, int columns, int rows,
                           const std::string& command, int history_limit)
    : socket_(directory + "/tmux.socket") {
  int status = -1;
  // One tmux call runs several commands, split by the ";" arguments; no shell sees them. /dev/null
  // as configuration keeps the user's settings out, and turning the status line off leaves its row
  // to the pane.
  run_command(
      // A long history, set before the pane is made, keeps every row that scrolls off.
      {"tmux",
       "-S",
       socket_,
       "-f",
       "/dev/null",
       "start-server",
       ";",
       "set",
       "-g",
       "history-limit",
       std::to_string(history_limit),
       ";",
       "new-session",
       "-d",
       "-x",
       std::to_string(columns),
       "-y",
       std::to_string(rows),
       "-s",
       "main",
       command,
       ";",
       "set",
       "-g",
       "status",
       "off"},
      &status);
  if (status != 0) {
    throw std::runtime_error("tmux did not start");
  }
}

tmux_session::~tmux_session() {
  // Ends the session and its server first; the socket file is then removed in case it is still
  // there.
  tmux({"kill-server"});
  std::remove(socket_.c_str());
}

std::string tmux_session::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  return run_command(arguments);
}

void tmux_session::send_bytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main", "-H"};
  const std::string hex = hex_bytes(bytes);
  // hex_bytes() writes three characters a byte, two digits and a blank, so Esc and Enter, "1b 0d
  // ", become the arguments "1b" and "0d".
  for (std::size_t at = 0; at < hex.size(); at += 3) {
    arguments.push_back(hex.substr(at, 2));
  }
  tmux(arguments);
}

void tmux_session::paste_bytes(std::string_view bytes) {
  // -r: the bytes as they are, no line end turned into another.
  tmux({"set-buffer", "-b", "burst", std::string(bytes), ";", "paste-buffer", "-d", "-r", "-b",
        "burst", "-t", "main"});
}

void tmux_session::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string tmux_session::capture(const std::string& format) {
  // -N keeps trailing blanks, so coloured blank cells at the end of a row are not lost. The
  // format's line comes last in the same string, for the caller to split off.
  return tmux({"capture-pane", "-p", "-e", "-N", "-t", "main", ";", "display-message", "-p", "-t",
               "main", format});
}

std::string tmux_session::capture_history() {
  // "-S -" starts at the oldest line of the history instead of the top of the screen; this -S
  // belongs to capture-pane and is not the socket option.
  return tmux({"capture-pane", "-p", "-e", "-N", "-S", "-", "-t", "main"});
}

std::string tmux_session::capture_history_text() {
  return tmux({"capture-pane", "-p", "-S", "-", "-t", "main"});
}

void tmux_session::record_output(const std::string& path) {
  // tmux hands the command to a shell, so the path stands in single quotes and must not contain
  // one itself. -O connects only the pane's output.
  tmux({"pipe-pane", "-O", "-t", "main", "cat > '" + path + "'"});
}

std::string tmux_session::display(const std::string& format) {
  return tmux({"display-message", "-p", "-t", "main", format});
}

}  // namespace terminal_test
