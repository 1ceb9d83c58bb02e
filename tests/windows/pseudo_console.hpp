// A program run in a pseudo console of the test's own, which the test attaches to: it reads the
// console's cells back and writes exact key records into its input.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace suite_windows_test {

// What the test executable does when started with this argument: nothing, for ever, so that the
// pseudo console has a process the test can attach to.
inline constexpr const char* hold_console_argument = "--hold-console";

struct console_state {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  WORD attributes = 0;
  DWORD cursor_size = 0;
  BOOL cursor_visible = FALSE;
  UINT output_code_page = 0;
  UINT input_code_page = 0;
  friend bool operator==(const console_state&, const console_state&) = default;
};

class pseudo_console {
 public:
  // An 80x25 pseudo console, held by a copy of this test executable, and the test attached.
  pseudo_console();
  ~pseudo_console();
  pseudo_console(const pseudo_console&) = delete;
  pseudo_console& operator=(const pseudo_console&) = delete;

  // Starts the program in the console with the environment's additions ("NAME=value").
  void start(const std::string& path, const std::vector<std::string>& environment = {});
  // The program's exit code once it has ended within the time, else nothing.
  std::optional<int> wait_for_end(DWORD timeout_ms);
  // The program killed at once, as the task manager ends a process.
  void kill() const;
  [[nodiscard]] DWORD program_id() const { return program_.dwProcessId; }

  // The window's cells: 25 rows of (character, attribute) pairs.
  [[nodiscard]] std::vector<std::vector<CHAR_INFO>> cells() const;
  // The buffer's rows above the window, first to last.
  [[nodiscard]] std::vector<std::vector<CHAR_INFO>> rows_above_window() const;
  // The cursor, 1-based within the window.
  [[nodiscard]] std::pair<int, int> cursor() const;
  [[nodiscard]] console_state state() const;

  // Sets the console's buffer size, as a window resized would.
  void resize(SHORT columns, SHORT rows) const;
  // Blanks every cell of the buffer, as a console that lost what it showed.
  void clear() const;
  // Types each character as a key press and release.
  void type(std::u16string_view text) const;
  void write_records(const std::vector<INPUT_RECORD>& records) const;

 private:
  HPCON console_ = nullptr;
  HANDLE to_console_ = nullptr;
  HANDLE from_console_ = nullptr;
  std::thread drain_;
  PROCESS_INFORMATION holder_{};
  PROCESS_INFORMATION program_{};
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

// A key record, pressed or released.
INPUT_RECORD key_record(bool down, WORD virtual_key, wchar_t character, DWORD state = 0);

}  // namespace suite_windows_test
