#include "posix/child_program.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "posix/program_watch.hpp"

extern char** environ;

namespace console::detail {

namespace {

// posix_spawn attributes: an empty signal mask (the terminal device blocks its signals in the
// program's thread) and every signal at its default action.
class spawn_attributes {
 public:
  spawn_attributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~spawn_attributes() { posix_spawnattr_destroy(&attributes_); }
  spawn_attributes(const spawn_attributes&) = delete;
  spawn_attributes& operator=(const spawn_attributes&) = delete;
  [[nodiscard]] const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

}  // namespace

std::string executable_folder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return {};
  }
  const std::string whole(path.data(), static_cast<std::size_t>(length));
  const auto slash = whole.rfind('/');
  return slash == std::string::npos ? std::string{} : whole.substr(0, slash);
}

bool can_execute(const std::string& path) {
  struct stat status {};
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
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction saved {};
  sigaction(signal, &ignore, &saved);
  return saved;
}

std::optional<int> run_and_wait(const std::string& path) {
  program_watch watch;
  const spawn_attributes attributes;
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, attributes.get(), argv, environ) != 0) {
    return std::nullopt;
  }
  return watch.until_end(child);
}

}  // namespace console::detail
