// Start-up of a scripted gcd_recursive run (12 and 18) against a minimal C++ program that reads
// standard input and prints 25 lines.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "timing.hpp"

extern char** environ;

namespace {

void run_once(const std::string& program, const std::string& input_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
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
}

double time_runs(const std::string& program, const std::string& input_path) {
  constexpr int runs = 200;
  return bench::best_seconds(5,
                             [&] {
                               for (int i = 0; i < runs; ++i) {
                                 run_once(program, input_path);
                               }
                             }) /
         runs;
}

}  // namespace

int main(int, char** argv) {
  const std::string here = bench::own_folder(argv[0]);
  char input_path[] = "/tmp/bench_startup_XXXXXX";
  const int fd = mkstemp(input_path);
  const char keys[] = "12\r18\r\r";
  if (fd < 0 || write(fd, keys, sizeof keys - 1) != static_cast<ssize_t>(sizeof keys - 1)) {
    return 1;
  }
  close(fd);
  const double program = time_runs(here + "/../bin/gcd_recursive", input_path);
  const double minimal = time_runs(here + "/bench_minimal_reader", input_path);
  unlink(input_path);
  return bench::report("start-up of scripted gcd_recursive", program, minimal, 2.0) ? 0 : 1;
}
