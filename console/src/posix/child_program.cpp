#include "posix/child_program.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <vector>

#include "posix/program_watch.hpp"
#include "posix/signal_actions.hpp"
#include "system/file_descriptor.hpp"

extern char** environ;

namespace console::detail {

namespace {

// In the new process, before the program is executed: only async-signal-safe calls, as this
// process may have other threads. Every signal at its default action and none blocked (the
// terminal device blocks its signals in the program's thread); SIGHUP once this process is
// gone, so that a program whose menu was killed ends at once as on a hang-up.
[[noreturn]] void become_program(const char* path, char* const argv[], pid_t parent,
                                 int failure_fd) {
  for (int signal = 1; signal < NSIG; ++signal) {
    // Refused for SIGKILL, SIGSTOP and the C library's own: those need nothing.
    install_handler(signal, SIG_DFL, 0, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != parent) {
    raise(SIGHUP);  // gone already, before the wish was made
  }
#else
  (void)parent;
#endif
  execve(path, argv, environ);
  const int error = errno;
  [[maybe_unused]] const auto written = write(failure_fd, &error, sizeof error);
  _exit(127);
}

// True when the new process became the program: its end of the pipe closed on execve, without
// an error written into it first.
bool executed(int failure_fd) {
  int error = 0;
  for (;;) {
    const ssize_t count = read(failure_fd, &error, sizeof error);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    return count == 0;
  }
}

}  // namespace

std::string executable_folder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminating null and cuts a long path silently, so a result that fills the
  // buffer counts as cut: 4095 bytes pass, 4096 do not.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  const std::string whole(path.data(), static_cast<std::size_t>(length));
  const auto slash = whole.rfind('/');
  // "/opt/app/run" gives "/opt/app", without a slash at the end.
  return slash == std::string::npos ? std::string{} : whole.substr(0, slash);
}

bool can_execute(const std::string& path) {
  struct stat status {};
  // A directory can pass the X_OK check as well, hence the test for a regular file.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

keyboard_signals_left_to_child::keyboard_signals_left_to_child()
    : interrupt_(ignored(SIGINT)), quit_(ignored(SIGQUIT)) {}

keyboard_signals_left_to_child::~keyboard_signals_left_to_child() {
  sigaction(SIGQUIT, &quit_, nullptr);
  sigaction(SIGINT, &interrupt_, nullptr);
}

struct sigaction keyboard_signals_left_to_child::ignored(int signal) {
  struct sigaction saved {};
  install_handler(signal, SIG_IGN, 0, &saved);
  return saved;
}

std::optional<int> run_and_wait(const std::string& path) {
  program_watch watch;
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  int failure[2] = {-1, -1};
  if (pipe2(failure, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  const owned_fd failure_read(failure[0]);
  owned_fd failure_write(failure[1]);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    become_program(path.c_str(), argv, parent, failure[1]);
  }
  failure_write = owned_fd();
  if (child < 0) {
    return std::nullopt;
  }
  if (!executed(failure_read.get())) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
  }
  return watch.until_end(child);
}

}  // namespace console::detail
