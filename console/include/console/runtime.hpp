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
      : charged_bytes_(std::uint32_t{frame_bytes} + call_overhead) {
    const std::uint32_t in_use = used_bytes_ + charged_bytes_;
    if (in_use > stack_limit) {
      refuse(procedure);  // a refused frame takes nothing
    }
    used_bytes_ = in_use;
    procedure_at_[in_use] = procedure;
  }
  ~frame_guard() { used_bytes_ -= charged_bytes_; }
  frame_guard(const frame_guard&) = delete;
  frame_guard& operator=(const frame_guard&) = delete;

 private:
  // The library reads the counted stack's state through these (counted_stack.hpp).
  friend std::uint16_t stack_in_use();
  friend const char* current_procedure();

  static constexpr std::uint32_t stack_limit = stack_size - stack_reserve;

  // Stops with 202, naming the procedure whose entry found too little stack.
  [[noreturn]] static void refuse(const char* procedure);

  // The counted stack's state. The guard is inline, counts in 32 bits and keeps nothing but its
  // bytes, because deep recursions enter it hundreds of millions of times and engines inline
  // only small procedures: the innermost procedure is the one whose guard brought the stack to
  // the bytes in use, so its name is kept by that count, and giving the bytes back is one
  // subtraction. Only the refusal is out of line.
  static inline std::uint32_t used_bytes_ = 0;
  static inline const char* procedure_at_[stack_limit + 1] = {};

  std::uint32_t charged_bytes_;
};

using program_body = void (*)();

namespace detail {

int run_program_with(const char* program_name, program_body body, int argc,
                     const char* const* argv);

}  // namespace detail

// Runs a program: answers --help and --version from the command line, reads the settings, picks
// the device (scripted when standard input is not a terminal), initialises the console, runs
// the main sequence and ends the device. Returns the exit code for main().
template <program_body body>
int run_program(const char* program_name, int argc, const char* const* argv) {
  return detail::run_program_with(program_name, body, argc, argv);
}

}  // namespace console
