// A terminal that stops reading: a pseudo-terminal whose other end nobody reads once the keys
// are typed, so that the program's writes find no room. Its ending signals and Ctrl-C still end
// it within a second, giving up the rest of its output, and Ctrl-Z still stops it; each time
// the terminal's modes are given back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "pane_run.hpp"
#include "scripted_run.hpp"
#include "tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::steady_clock;
using terminal_test::process_state;
using terminal_test::wait_until;

// A program on a pseudo-terminal whose other end the test holds, started as a shell starts a
// job: a small session leader of its own takes the terminal, starts the program in a process
// group of its own in the foreground, and ends as the program ends (128 + a signal's number).
class pty_program {
 public:
  explicit pty_program(const std::string& program) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    const std::string slave_name = ptsname(master_);
    const winsize size{25, 80, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
    // Held open here too, so that the modes can be read after the program's end.
    slave_ = open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    tcgetattr(slave_, &found_);
    int pid_pipe[2];
    if (pipe2(pid_pipe, O_CLOEXEC) != 0) {
      throw std::runtime_error("no pipe");
    }
    leader_ = fork();
    if (leader_ == 0) {
      lead_session(slave_name, suite_test::program_path(program), pid_pipe[1]);
    }
    close(pid_pipe[1]);
    if (read(pid_pipe[0], &pid_, sizeof pid_) != sizeof pid_) {
      pid_ = -1;
    }
    close(pid_pipe[0]);
  }
  ~pty_program() {
    if (running_) {
      kill(pid_, SIGKILL);
      waitpid(leader_, nullptr, 0);
    }
    close(slave_);
    close(master_);
  }
  pty_program(const pty_program&) = delete;
  pty_program& operator=(const pty_program&) = delete;

  void type(std::string_view keys) const {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void signal(int signal) const { kill(pid_, signal); }

  // Reads what the program draws until the text has come.
  bool read_until(std::string_view text) {
    const auto until = steady_clock::now() + 10s;
    char buffer[4096];
    while (drawn_.find(text) == std::string::npos && steady_clock::now() < until) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 100) > 0) {
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count > 0) {
          drawn_.append(buffer, static_cast<std::size_t>(count));
        }
      }
    }
    return drawn_.find(text) != std::string::npos;
  }

  // Reads no more, and waits until the terminal is full: what waits unread stays the same.
  [[nodiscard]] bool await_stall() const {
    int unread = -1;
    auto same_since = steady_clock::now();
    const auto until = same_since + 10s;
    while (steady_clock::now() < until) {
      int now_unread = 0;
      ioctl(master_, FIONREAD, &now_unread);
      if (now_unread != unread) {
        unread = now_unread;
        same_since = steady_clock::now();
      } else if (unread > 0 && steady_clock::now() - same_since > 300ms) {
        return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  // The program's exit status (128 + a signal) once it has ended within the time.
  std::optional<int> await_end(milliseconds longest) {
    return wait_until(
               [&] {
                 int status = 0;
                 if (waitpid(leader_, &status, WNOHANG) != leader_) {
                   return false;
                 }
                 running_ = false;
                 exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                 return true;
               },
               longest)
               ? exit_status_
               : std::nullopt;
  }

  // True once the program is stopped, within the time.
  bool await_stop(milliseconds longest) const {
    return wait_until([&] { return process_state(pid_) == 'T'; }, longest);
  }

  // The terminal's modes as they were before the program.
  [[nodiscard]] bool modes_as_found() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_iflag == found_.c_iflag && now.c_oflag == found_.c_oflag &&
           now.c_lflag == found_.c_lflag && now.c_cc[VMIN] == found_.c_cc[VMIN];
  }

 private:
  // In the child: the session and its terminal, then the program as its foreground job.
  [[noreturn]] static void lead_session(const std::string& slave_name, const std::string& path,
                                        int pid_pipe) {
    setsid();
    const int terminal = open(slave_name.c_str(), O_RDWR);  // the controlling terminal
    const pid_t program = fork();
    if (program == 0) {
      setpgid(0, 0);
      while (tcgetpgrp(terminal) != getpid()) {
        usleep(1000);
      }
      const int null = open("/dev/null", O_WRONLY);
      dup2(terminal, 0);
      dup2(terminal, 1);
      dup2(null, 2);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
      char term[] = "TERM=xterm-256color";
      char locale[] = "LC_ALL=C.UTF-8";
      char* envp[] = {term, locale, nullptr};
      execve(path.c_str(), argv, envp);
      _exit(127);
    }
    setpgid(program, program);
    tcsetpgrp(terminal, program);
    static_cast<void>(write(pid_pipe, &program, sizeof program));
    for (;;) {
      int status = 0;
      if (waitpid(program, &status, 0) < 0) {
        _exit(126);
      }
      if (WIFEXITED(status)) {
        _exit(WEXITSTATUS(status));
      }
      if (WIFSIGNALED(status)) {
        _exit(128 + WTERMSIG(status));
      }
    }
  }

  int master_ = -1;
  int slave_ = -1;
  termios found_{};
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  bool running_ = true;
  std::optional<int> exit_status_;
  std::string drawn_;
};

// terminal_probe lists a million squares on a terminal that stops reading at once.
void start_stalled_listing(pty_program& run) {
  run.type("l");
  ASSERT_TRUE(run.read_until("Anzahl"));
  run.type("1000000\r");
  ASSERT_TRUE(run.await_stall()) << "the terminal never filled";
}

milliseconds since(steady_clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
}

constexpr milliseconds within = 1s;
constexpr milliseconds give_up_after = 3s;

struct ending_case {
  const char* label;
  int signal;       // sent to the program; for SIGINT a Ctrl-C typed
  int exit_status;  // as a shell reports it
};

class stalled_terminal : public testing::TestWithParam<ending_case> {};

TEST_P(stalled_terminal, ends_the_program_within_a_second_and_gives_the_modes_back) {
  const auto& c = GetParam();
  pty_program run("terminal_probe");
  ASSERT_NO_FATAL_FAILURE(start_stalled_listing(run));
  const auto start = steady_clock::now();
  if (c.signal == SIGINT) {
    run.type("\x03");
  } else {
    run.signal(c.signal);
  }
  const auto status = run.await_end(give_up_after);
  const auto took = since(start);
  ASSERT_TRUE(status) << "still running " << give_up_after.count() << " ms after " << c.label;
  std::cout << c.label << " on a stalled terminal: ended after " << took.count() << " ms\n";
  RecordProperty("ended_after_ms", std::to_string(took.count()));
  EXPECT_LT(took, within);
  EXPECT_EQ(*status, c.exit_status);
  EXPECT_TRUE(run.modes_as_found());
}

INSTANTIATE_TEST_SUITE_P(signals, stalled_terminal,
                         testing::Values(ending_case{"SIGTERM", SIGTERM, 128 + SIGTERM},
                                         ending_case{"SIGHUP", SIGHUP, 128 + SIGHUP},
                                         ending_case{"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
                                         ending_case{"Ctrl_C", SIGINT, 255}),
                         [](const testing::TestParamInfo<ending_case>& c) {
                           return std::string(c.param.label);
                         });

// A resize waits for the frame the stalled terminal holds up; an ending that comes after it does
// not wait behind it.
TEST(stalled_terminal_resize, gives_way_to_an_ending_that_comes_after_it) {
  pty_program run("terminal_probe");
  ASSERT_NO_FATAL_FAILURE(start_stalled_listing(run));
  run.signal(SIGWINCH);
  std::this_thread::sleep_for(100ms);  // the resize waits for the frame meanwhile
  const auto start = steady_clock::now();
  run.signal(SIGTERM);
  const auto status = run.await_end(give_up_after);
  ASSERT_TRUE(status) << "still running " << give_up_after.count() << " ms after SIGTERM";
  EXPECT_LT(since(start), within);
  EXPECT_EQ(*status, 128 + SIGTERM);
  EXPECT_TRUE(run.modes_as_found());
}

TEST(stalled_terminal_stop, ctrl_z_stops_the_program_within_a_second_and_it_ends_after) {
  pty_program run("terminal_probe");
  ASSERT_NO_FATAL_FAILURE(start_stalled_listing(run));
  auto start = steady_clock::now();
  run.type("\x1a");
  ASSERT_TRUE(run.await_stop(give_up_after)) << "not stopped";
  EXPECT_LT(since(start), within);
  EXPECT_TRUE(run.modes_as_found());
  run.signal(SIGCONT);  // it draws again, and the terminal is still full
  ASSERT_TRUE(run.await_stall());
  start = steady_clock::now();
  run.signal(SIGTERM);
  ASSERT_EQ(run.await_end(give_up_after), 128 + SIGTERM);
  EXPECT_LT(since(start), within);
  EXPECT_TRUE(run.modes_as_found());
}

}  // namespace
