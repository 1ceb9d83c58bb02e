// Starts a program with bytes as its standard input and collects what it wrote and how it ended.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace suite_support {

// A temporary file holding the bytes a program reads, removed again at the end. Kept apart from
// the run so that a benchmark can start many runs from one file.
class input_file {
 public:
  explicit input_file(std::string_view bytes);
  ~input_file();
  input_file(const input_file&) = delete;
  input_file& operator=(const input_file&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct process_options {
  std::map<std::string, std::string> environment;  // added to the caller's own
  std::chrono::milliseconds timeout{0};            // 0 waits as long as it takes
  bool keep_output = true;                         // false sends both outputs to /dev/null
  std::vector<std::string> arguments;              // after the program's own name
};

struct process_result {
  std::string standard_output;
  std::string standard_error;
  int exit_code = -1;      // the process's own, or exit_signal_base + the signal that ended it
  bool timed_out = false;  // killed when the timeout passed
};

// Runs the program at `path` with the file as its standard input; throws std::runtime_error
// when it cannot be started.
process_result run_process(const std::string& path, const input_file& input,
                           const process_options& options = {});

}  // namespace suite_support
