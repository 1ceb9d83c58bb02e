// Runs a piece of program code in-process on the scripted device with given keys.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "console/runtime.hpp"
#include "device/scripted/scripted.hpp"
#include "program_run.hpp"

namespace suite_test {

struct session_result {
  int exit_code = 0;
  std::string dump;  // the text dump
  std::string errors;
};

inline std::function<void()>& session_body() {
  static std::function<void()> body;
  return body;
}

inline session_result run_session(std::string keys, std::function<void()> body,
                                  console::detail::run_settings settings = {}) {
  session_body() = std::move(body);
  constexpr const char* name = "test_program";
  settings.program_name = name;  // as run_program names the run
  console::detail::string_source input(std::move(keys));
  std::ostringstream out;
  session_result result;
  console::detail::scripted_device device(input, out, console::detail::message_sink(result.errors),
                                          settings);
  result.exit_code = console::run_program_on(device, name, [] { session_body()(); });
  result.dump = out.str();
  return result;
}

// Row 1-25 of a text dump.
inline std::string dump_row(const std::string& dump, int row) {
  std::istringstream lines(dump);
  std::string line;
  for (int i = 0; i < row; ++i) {
    std::getline(lines, line);
  }
  return line;
}

}  // namespace suite_test
