// A program of the suite run in a tmux pane by a small shell script that notes the terminal's
// settings before and after, the exit code and any key left unread, and then waits, so that the
// last screen stays to be read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pane_screen.hpp"
#include "scripted_run.hpp"
#include "tmux_session.hpp"

namespace terminal_test {

struct pane_program {
  std::string program;                                  // in build/bin
  std::map<std::string, std::string> environment = {};  // for the pane's and the scripted run
  bool truecolor = false;
  int columns = 80;
  int rows = 25;
  std::string input = "";   // a shell redirection of standard input, as "< file"
  std::string output = "";  // and of standard output, as "> out"
  // An interactive shell with job control, the program's command line typed into it.
  bool interactive_shell = false;
  // Every byte the program sends to the terminal goes to the file "sent" as well.
  bool record_output = false;
  // Variables taken out of the program's environment (TERM, say).
  std::vector<std::string> unset = {};
  int history_limit = 50000;  // lines of the pane's scrollback
};

// True when build/bin holds the program.
bool program_built(const std::string& program);

// A process's state letter from /proc ('T' stopped, 'Z' ended and not yet waited for); 0 when
// there is no such process.
char process_state(int pid);

class pane_run {
 public:
  explicit pane_run(pane_program setup);
  ~pane_run();
  pane_run(const pane_run&) = delete;
  pane_run& operator=(const pane_run&) = delete;

  // Types the keys; with `scripted` they also count for the scripted run to compare with.
  void type(std::string_view keys, bool scripted = true);
  // Types the keys in one burst (a paste); they count for the scripted run.
  void paste(std::string_view keys);
  // Sends the bytes, which count as the keys `as_scripted` for the scripted run.
  void type_as(std::string_view bytes, std::string_view as_scripted);
  // Waits until the pane shows the scripted screen of the keys typed so far; empty when it
  // does, else the last difference.
  std::string await_scripted_screen();
  // The keys typed so far that count for the scripted run.
  [[nodiscard]] const std::string& typed() const { return typed_; }
  // The scripted run of the keys typed so far.
  [[nodiscard]] suite_test::run_result scripted() const;
  pane_screen screen();
  // The rows of the scrollback, then the screen's, oldest first.
  std::vector<std::vector<pane_cell>> history();
  // The same as text alone, trailing blanks removed: for a long scrollback.
  std::vector<std::string> history_text();
  // How many lines the pane's scrollback holds now.
  int history_size();

  // Waits for the program's end; its exit status as the shell reports it (128 + signal).
  std::optional<int> await_exit();
  // Lets the script go on after the end: it prints an X at the cursor.
  void print_marker();
  void send_signal(int signal);
  // True once the program's process is stopped (by Ctrl-Z).
  [[nodiscard]] bool stopped() const;
  // The program's process, once its pid is known; the processes it started (from /proc).
  [[nodiscard]] int pid() const;
  [[nodiscard]] std::vector<int> children() const;
  // The one process it started, once there is one; -1 when none comes within the wait.
  [[nodiscard]] int started_program() const;
  void resize(int columns, int rows);
  // The pane's terminal settings as they are now (stty -g), to compare with "before".
  std::string terminal_settings();
  [[nodiscard]] std::string file(const std::string& name) const;
  [[nodiscard]] bool has_file(const std::string& name) const;
  [[nodiscard]] std::string directory() const { return directory_; }
  [[nodiscard]] const pane_program& setup() const { return setup_; }
  [[nodiscard]] look_rules looks() const;

  // In the interactive shell: types a command line; once the program has ended, notes its end as
  // the script would.
  void shell_line(const std::string& line);
  void note_end_in_shell();

 private:
  [[nodiscard]] std::string command_line() const;

  pane_program setup_;
  std::string directory_;
  std::string typed_;
  std::unique_ptr<tmux_session> tmux_;
};

}  // namespace terminal_test
