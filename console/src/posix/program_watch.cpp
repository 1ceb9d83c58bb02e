#include "posix/program_watch.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <vector>

#include "console/exit_code.hpp"
#include "posix/blocked_signals.hpp"
#include "posix/signal_actions.hpp"

namespace console::detail {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How long the parent waits for its program to stop after a Ctrl-Z, and to end after an ending
// signal (the program gives the terminal back within a second).
constexpr milliseconds stop_wait(2000);
constexpr milliseconds end_wait(2000);
// How long, once continued, the parent waits to see its program continued too before it
// continues it itself.
constexpr milliseconds continue_wait(100);

// The program started and what its parent knows of it, from waitpid's reports.
class started_program {
 public:
  explicit started_program(pid_t pid) : pid_(pid) {}

  // Takes the reports that have come, without waiting.
  void update() {
    while (!over_) {
      int status = 0;
      const pid_t reported = waitpid(pid_, &status, WNOHANG | WUNTRACED | WCONTINUED);
      if (reported == 0) {
        return;
      }
      take(reported, status);
    }
  }

  // The end, however long it takes.
  void await_end() {
    while (!over_) {
      int status = 0;
      take(waitpid(pid_, &status, 0), status);
    }
  }

  void signal(int signal) const { kill(pid_, signal); }
  [[nodiscard]] bool over() const { return over_; }
  [[nodiscard]] bool stopped() const { return stopped_; }
  [[nodiscard]] std::optional<int> exit_code() const { return exit_code_; }

 private:
  void take(pid_t reported, int status) {
    if (reported < 0) {
      over_ = errno != EINTR;  // it cannot be waited for: no exit code to be had
    } else if (WIFEXITED(status) || WIFSIGNALED(status)) {
      over_ = true;
      exit_code_ = WIFSIGNALED(status) ? exit_signal_base + WTERMSIG(status) : WEXITSTATUS(status);
    } else if (WIFSTOPPED(status)) {
      stopped_ = true;
    } else if (WIFCONTINUED(status)) {
      stopped_ = false;
    }
  }

  pid_t pid_;
  bool over_ = false;
  bool stopped_ = false;
  std::optional<int> exit_code_;
};

// The signals meant for the parent and its program together, served until the program's end.
class pair_signals {
 public:
  pair_signals(started_program& program, const sigset_t& watched)
      : program_(program), watched_(watched) {}

  std::optional<int> until_end() {
    for (;;) {
      program_.update();
      if (program_.over()) {
        return program_.exit_code();
      }
      if (program_.stopped()) {
        // Stopped alone (a stop sent to it only): this process stops too, so that the shell
        // sees the job stopped and reads the terminal again.
        stop_together();
        continue;
      }
      const int signal = next_signal(-1);
      if (signal == SIGTSTP) {
        stop_together();
      } else if (signal == SIGTERM || signal == SIGHUP) {
        end_together(signal);
      }
    }
  }

 private:
  int next_signal(int timeout_ms) {
    if (!deferred_.empty()) {
      const int signal = deferred_.front();
      deferred_.erase(deferred_.begin());
      return signal;
    }
    return detail::next_signal(watched_, timeout_ms);
  }

  // Waits until the condition holds or the program is over, at most for the time; the signals
  // other than SIGCHLD that come meanwhile are served after.
  template <typename condition>
  void wait_for(condition holds, milliseconds longest) {
    const auto until = steady_clock::now() + longest;
    for (;;) {
      program_.update();
      const auto now = steady_clock::now();
      if (program_.over() || holds() || now >= until) {
        return;
      }
      const int signal = detail::next_signal(
          watched_, static_cast<int>(std::chrono::ceil<milliseconds>(until - now).count()));
      if (signal != 0 && signal != SIGCHLD) {
        deferred_.push_back(signal);
      }
    }
  }

  void stop_together() {
    if (!program_.stopped()) {
      // A Ctrl-Z reaches the program itself; a stop sent to the parent alone is passed on (the
      // program takes the two as one).
      program_.signal(SIGTSTP);
      wait_for([&] { return program_.stopped(); }, stop_wait);
    }
    if (program_.over()) {
      return;
    }
    stop_until_continued();
    // The shell's fg continues the program too; a continue for the parent alone is passed on.
    wait_for([&] { return !program_.stopped(); }, continue_wait);
    if (program_.stopped()) {
      program_.signal(SIGCONT);
      wait_for([&] { return !program_.stopped(); }, continue_wait);
    }
  }

  [[noreturn]] void end_together(int signal) {
    program_.signal(signal);
    program_.signal(SIGCONT);  // a stopped program ends once continued
    wait_for([] { return false; }, end_wait);
    if (!program_.over()) {
      program_.signal(SIGKILL);
      program_.await_end();
    }
    end_process_by(signal);
  }

  started_program& program_;
  const sigset_t& watched_;
  std::vector<int> deferred_;
};

// Whichever of them comes while the program runs is served; a SIGCHLD left at the end is stale.
constexpr std::array watched_signals = {SIGCHLD, SIGTSTP, SIGTERM, SIGHUP};
constexpr std::array stale_at_end = {SIGCHLD};

}  // namespace

program_watch::program_watch() : blocked_(watched_signals, stale_at_end) {}

std::optional<int> program_watch::until_end(pid_t program) {
  started_program started(program);
  const sigset_t watched = set_of(watched_signals);
  return pair_signals(started, watched).until_end();
}

}  // namespace console::detail
