#include "console/program_start.hpp"

#ifdef _WIN32
#include "windows/child_program.hpp"
#else
#include "posix/child_program.hpp"
#endif
#include "session.hpp"

namespace console {

namespace {

#ifdef _WIN32
// Windows also parts paths at a backslash and a drive's colon, and names executables by ".exe".
constexpr std::string_view path_characters{"/\\:\0", 4};
constexpr std::string_view executable_suffix = ".exe";
#else
constexpr std::string_view path_characters{"/\0", 2};
constexpr std::string_view executable_suffix;
#endif

// Only a name within the folder: no way up or into another folder.
bool plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(path_characters) == std::string_view::npos;
}

}  // namespace

std::string own_folder() {
  return detail::executable_folder();
}

std::optional<int> run_program_from(const std::string& folder, std::string_view name) {
  if (folder.empty() || !plain_file_name(name)) {
    return std::nullopt;
  }
  const std::string path = folder + "/" + std::string(name) + std::string(executable_suffix);
  if (!detail::can_execute(path)) {
    return std::nullopt;
  }
  detail::before_output();  // a Ctrl-Break pressed before ends this program first
  auto& state = detail::current();
  state.dev.show(state.screen, true);
  // The device gives the terminal, the keys and the signals to the program while it runs, and
  // takes them back after, showing the screen anew.
  const detail::keyboard_signals_left_to_child left_to_child;
  state.dev.hand_over();
  const auto exit_code = detail::run_and_wait(path);
  state.dev.take_back(state.screen);
  return exit_code;
}

}  // namespace console
