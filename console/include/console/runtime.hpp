// The program's run: fatal errors, the counted stack, and the way out.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/exit_code.hpp"

namespace console {

// Writes "Runtime error NNN at <operation> in <procedure>." (the program's name for the main
// sequence) and a line end at the cursor, then ends the program with the code. `operation`
// names what failed ("division").
// Outside a running program (unit tests) it only ends the program.
[[noreturn]] void stop_with_error(error_code code, std::string_view operation);

inline constexpr std::uint16_t stack_size = 16384;
inline constexpr std::uint16_t stack_reserve = 512;
// Every call also pushes its return address and frame link, whatever its locals.
inline constexpr std::uint16_t call_overhead = 4;

// The counted 16384-byte stack. Every procedure of a program opens a guard on entry with the
// bytes of its parameters and locals; the guard stops with 202 when fewer than 512 bytes plus
// those would be left, and gives the bytes back when the procedure returns.
class frame_guard {
 public:
  frame_guard(const char* procedure, std::uint16_t frame_bytes)
      : outer_procedure_(innermost_procedure_),
        charged_bytes_(std::uint32_t{frame_bytes} + call_overhead) {
    if (used_bytes_ + charged_bytes_ > stack_size - stack_reserve) {
      refuse(procedure);  // a throwing constructor gives nothing back
    }
    used_bytes_ += charged_bytes_;
    innermost_procedure_ = procedure;
  }
  ~frame_guard() {
    used_bytes_ -= charged_bytes_;
    innermost_procedure_ = outer_procedure_;
  }
  frame_guard(const frame_guard&) = delete;
  frame_guard& operator=(const frame_guard&) = delete;

 private:
  // The library reads the counted stack's state through these (counted_stack.hpp).
  friend std::uint16_t stack_in_use();
  friend const char* current_procedure();

  // Stops with 202, naming the procedure whose entry found too little stack.
  [[noreturn]] static void refuse(const char* procedure);

  // The counted stack's state. The guard is inline, and counts in 32 bits, because deep
  // recursions enter it hundreds of millions of times; only the refusal is out of line.
  static inline std::uint32_t used_bytes_ = 0;
  static inline const char* innermost_procedure_ = "main";

  const char* outer_procedure_;
  std::uint32_t charged_bytes_;
};

using program_body = void (*)();

namespace detail {

// A program's main sequence run to its end or to its stop; the exit code.
using guarded_body = int (*)();

// Inside a catch handler: the exit code of the program's stop being handled; any other
// exception is thrown on.
int exit_code_of_caught_stop();

int run_guarded_program(const char* program_name, guarded_body body, int argc,
                        const char* const* argv);

// The main sequence called directly inside the try, and its stop caught right there: some
// WebAssembly engines let an exception escape every catch above a call through a function
// pointer that it passes on its way (web/probe/exception_shapes.cpp).
template <program_body body>
int guarded() {
  try {
    body();
  } catch (...) {
    return exit_code_of_caught_stop();
  }
  return exit_normal;
}

}  // namespace detail

// Runs a program: answers --help and --version from the command line, reads the settings, picks
// the device (scripted when standard input is not a terminal), initialises the console, runs
// the main sequence and ends the device. Returns the exit code for main().
template <program_body body>
int run_program(const char* program_name, int argc, const char* const* argv) {
  return detail::run_guarded_program(program_name, &detail::guarded<body>, argc, argv);
}

}  // namespace console
