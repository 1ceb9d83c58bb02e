// divisor_list with the largest 32-bit prime, in a scripted run, against a plain loop that tries
// the same candidates: about a thousand million divisions each.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "timing.hpp"

extern char** environ;

namespace {

// The number comes from memory the compiler cannot see through, so the loop is not folded.
volatile std::int32_t bench_number = 2147483647;

// Runs the program with the file as its keys and its dump thrown away; gives its exit code.
int run_scripted(const std::string& program, const char* keys_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, keys_path, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's search: every candidate from 1 to half, then the number itself.
std::int32_t plain_divisor_count(std::int32_t number) {
  std::int32_t count = 0;
  const std::int32_t half = number / 2;
  for (std::int32_t i = 1; i <= half; ++i) {
    if (number % i == 0) {
      ++count;
    }
  }
  return count + 1;
}

}  // namespace

int main(int, char** argv) {
  char keys_path[] = "/tmp/bench_divisor_list_XXXXXX";
  const int fd = mkstemp(keys_path);
  const std::string keys = "2147483647\rx";
  if (fd < 0 || write(fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    return 1;
  }
  close(fd);

  const std::string program = bench::own_folder(argv[0]) + "/../bin/divisor_list";
  int exit_code = 0;
  const double measured =
      bench::best_seconds(3, [&] { exit_code = run_scripted(program, keys_path); });
  unlink(keys_path);
  std::int32_t count = 0;
  const double limit = bench::best_seconds(3, [&] { count = plain_divisor_count(bench_number); });
  if (exit_code != 0 || count != 2) {
    std::fprintf(stderr, "divisor_list ended with %d, the plain loop counted %d\n", exit_code,
                 count);
    return 1;
  }
  return bench::report("divisor_list 2147483647, scripted", measured, limit, 1.15) ? 0 : 1;
}
