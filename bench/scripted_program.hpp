// Shared by the benchmarks that time a program in a scripted run.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

extern char** environ;

namespace bench {

// A temporary file holding the keys of a run, removed again at the end.
class keys_file {
 public:
  explicit keys_file(std::string_view keys) {
    char name[] = "/tmp/bench_keys_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || write(fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      std::fprintf(stderr, "cannot write the keys\n");
      std::exit(1);
    }
    close(fd);
    path_ = name;
  }
  ~keys_file() { unlink(path_.c_str()); }
  keys_file(const keys_file&) = delete;
  keys_file& operator=(const keys_file&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct scripted_outcome {
  int exit_code = -1;
  std::string dump;  // only when asked for
};

// Runs the program with the keys as its standard input; its dump goes to /dev/null unless
// keep_dump asks for it.
inline scripted_outcome run_scripted(const std::string& program, const keys_file& keys,
                                     bool keep_dump = false) {
  const std::string dump_path = keys.path() + "_dump";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, keys.path().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                   keep_dump ? dump_path.c_str() : "/dev/null",
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", path.c_str());
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(child, &status, 0);
  scripted_outcome outcome;
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (keep_dump) {
    std::stringstream content;
    content << std::ifstream(dump_path, std::ios::binary).rdbuf();
    outcome.dump = content.str();
    unlink(dump_path.c_str());
  }
  return outcome;
}

}  // namespace bench
