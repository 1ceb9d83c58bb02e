/*
 * Runs a program through posix_spawn with its standard streams bound to files, waits for it, with
 * a time limit if one is set, and returns its outputs and exit code. The caller first puts the
 * input bytes in an input_file, which has to outlive the call to run_process. The outputs are read
 * only after wait_for has seen the child end; as they go to files and not pipes, a child that
 * writes a lot does not block on a full pipe. The temporary files belong to objects that unlink
 * them when they go out of scope, also when an exception is thrown.
 */
#include "program_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "console/exit_code.hpp"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace suite_support {

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// An empty temporary file; its name is kept, the file removes itself.
std::string make_temporary_file() {
  // mkstemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char name[] = "/tmp/suite_process_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    throw std::runtime_error("cannot create a temporary file");
  }
  close(fd);
  return name;
}

// Creates its file on construction. Copies are deleted because two owners would unlink the same
// path.
struct temporary_file {
  std::string path = make_temporary_file();
  temporary_file() = default;
  ~temporary_file() { unlink(path.c_str()); }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;
};

// The caller's environment with the additions, as "NAME=value" entries.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& additions) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // An entry without '=' counts as a name with an empty value and comes out again as "NAME=".
    variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
  }
  for (const auto& [name, value] : additions) {
    // Additions come last and so replace a variable of the same name; the map keeps each name
    // once.
    variables[name] = value;
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) {
    entries.push_back(name + "=" + value);
  }
  return entries;
}

// The child's status once it has ended; a signal that interrupts the wait does not end it.
int status_at_end(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int wait_for(pid_t child, std::chrono::milliseconds timeout, bool& timed_out) {
  int status = 0;
  if (timeout.count() == 0) {
    status = status_at_end(child);
  } else {
    // waitpid has no time limit of its own, so the child is polled every half millisecond until
    // the deadline.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (waitpid(child, &status, WNOHANG) != child) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        // A killed child still has to be waited for, or it would remain as a zombie; its status
        // then gives exit_signal_base + SIGKILL.
        status = status_at_end(child);
        timed_out = true;
        break;
      }
      usleep(500);
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : console::exit_signal_base + WTERMSIG(status);
}

}  // namespace

input_file::input_file(std::string_view bytes) : path_(make_temporary_file()) {
  std::ofstream out(path_, std::ios::binary);
  out << bytes;
  // The flush gets the bytes into the file before a child reads it. The destructor does not run
  // when a constructor throws, so the file is removed here.
  if (!out.flush()) {
    unlink(path_.c_str());
    throw std::runtime_error("cannot write " + path_);
  }
}

input_file::~input_file() {
  unlink(path_.c_str());
}

process_result run_process(const std::string& path, const input_file& input,
                           const process_options& options) {
  // Discarded output costs no files, so that a benchmark times the program alone.
  std::optional<temporary_file> output;
  std::optional<temporary_file> errors;
  if (options.keep_output) {
    output.emplace();
    errors.emplace();
  }
  const char* output_path = output ? output->path.c_str() : "/dev/null";
  const char* errors_path = errors ? errors->path.c_str() : "/dev/null";

  std::vector<std::string> entries = merged_environment(options.environment);
  // These pointers lead into the strings of `entries`, which must stay unchanged until posix_spawn
  // has returned. The same holds for `argv` with `program` and `arguments`, copies made because
  // argv wants writable characters.
  std::vector<char*> envp;
  for (auto& entry : entries) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.path().c_str(), O_RDONLY, 0);
  // No O_CREAT is needed: the path is either a temporary file that exists already or /dev/null.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_path, O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_path, O_WRONLY | O_TRUNC, 0);
  std::string program = path;
  std::vector<std::string> arguments = options.arguments;
  std::vector<char*> argv{program.data()};
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + path);
  }
  process_result result;
  result.exit_code = wait_for(child, options.timeout, result.timed_out);
  if (output && errors) {
    result.standard_output = read_file(output->path);
    result.standard_error = read_file(errors->path);
  }
  return result;
}

}  // namespace suite_support
