/*
 * Runs another executable as a child with posix_spawn and waits for it, this process staying its
 * parent throughout. run_and_wait sets the order: the keyboard signals ignored, the device handed
 * over, the program spawned and watched, the device taken back, and the old signal actions
 * restored last as the two guards go. The child gets its own mask and actions through
 * spawn_attributes, since it would otherwise inherit the blocked and ignored signals.
 */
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
    // The action of SIGKILL and SIGSTOP cannot be set, so they stay out of the signals to reset.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    // Without these flags posix_spawn disregards the mask and the set stored above.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~spawn_attributes() { posix_spawnattr_destroy(&attributes_); }
  spawn_attributes(const spawn_attributes&) = delete;
  spawn_attributes& operator=(const spawn_attributes&) = delete;
  [[nodiscard]] const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

// Ignores a signal for as long as it lives, as a shell's parent does while its command runs.
class ignored_signal {
 public:
  explicit ignored_signal(int signal) : signal_(signal) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signal_, &ignore, &saved_);
  }
  ~ignored_signal() { sigaction(signal_, &saved_, nullptr); }
  ignored_signal(const ignored_signal&) = delete;
  ignored_signal& operator=(const ignored_signal&) = delete;

 private:
  int signal_;
  struct sigaction saved_ {};
};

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

namespace {

std::optional<int> spawn_and_wait(const std::string& path) {
  program_watch watch;
  const spawn_attributes attributes;
  // argv wants writable characters, so it points into a copy that lives until the call returns.
  std::string argument0 = path;
  char* argv[] = {argument0.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, attributes.get(), argv, environ) != 0) {
    return std::nullopt;
  }
  return watch.until_end(child);
}

}  // namespace

std::optional<int> run_and_wait(const std::string& path, device& platform,
                                const screen_model& screen) {
  const ignored_signal interrupt(SIGINT);
  const ignored_signal quit(SIGQUIT);
  platform.hand_over();
  const auto exit_code = spawn_and_wait(path);
  // Reached after a failed start too, because spawn_and_wait reports that by an empty result.
  platform.take_back(screen);
  return exit_code;
}

}  // namespace console::detail
