#include "posix/child_program.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/exit_code.hpp"

namespace {

using namespace console::detail;

// A program started in this process's place begins with every signal at its default, also
// those ignored here while it runs: Ctrl-C and Ctrl-\ are the program's then.
TEST(child_program, starts_with_the_signals_ignored_here_at_their_default) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("child_program_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto script = folder / "interrupts_itself";
  std::ofstream(script) << "#!/bin/sh\nkill -INT $$\nkill -QUIT $$\nexit 0\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  {
    const keyboard_signals_left_to_child left_to_child;
    EXPECT_EQ(run_and_wait(script.string()), console::exit_signal_base + SIGINT);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
