/*
 * Runs a program in a hidden 80 by 25 console and lets the test type into it and read its cells.
 * The constructor creates the pseudo console, starts a holder process in it and attaches the test
 * process to the holder's console, so ordinary console calls on input_ and output_ reach it. start
 * then launches the program on those same handles, and a thread empties the output pipe
 * throughout. Attachment and environment belong to the whole test process, so only one object can
 * be in use at a time.
 */
#include "pseudo_console.hpp"

#include <stdexcept>

#include "windows/utf8_text.hpp"

namespace suite_windows_test {

namespace {

using console::detail::wide_from_utf8;

std::wstring own_path() {
  std::wstring path(MAX_PATH * 4, L'\0');
  // The returned length cuts off the unused nulls, which would otherwise end up inside the quoted
  // command line.
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

HANDLE open_console(const wchar_t* name) {
  // The handle must be inheritable, as start hands it to the program as a standard handle. Read
  // access matters for the output too: reading cells back needs it.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

INPUT_RECORD key_record(bool down, WORD virtual_key, wchar_t character, DWORD state) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

pseudo_console::pseudo_console() {
  HANDLE input_read = nullptr;
  HANDLE output_write = nullptr;
  if (CreatePipe(&input_read, &to_console_, nullptr, 0) == 0 ||
      CreatePipe(&from_console_, &output_write, nullptr, 0) == 0 ||
      CreatePseudoConsole(COORD{80, 25}, input_read, output_write, 0, &console_) != S_OK) {
    throw std::runtime_error("no pseudo console");
  }
  // The pseudo console keeps its own duplicates. An output_write left open here would keep the
  // pipe alive, and the draining thread would never see its end.
  CloseHandle(input_read);
  CloseHandle(output_write);
  // What the pseudo console sends out is read and dropped, so that it never blocks.
  drain_ = std::thread([pipe = from_console_] {
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) != 0 && count > 0) {
    }
  });
  SIZE_T size = 0;
  // This first call only reports the size the list needs; the second one initialises it.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> list(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
  InitializeProcThreadAttributeList(attributes, 1, 0, &size);
  // For this attribute the value passed is the console handle itself, not its address.
  UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_,
                            sizeof console_, nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = attributes;
  const std::wstring path = own_path();
  // The holder is this same executable with an argument that makes main sleep forever, so the
  // console has a client before and after the tested program runs.
  std::wstring command = L"\"" + path + L"\" " + wide_from_utf8(hold_console_argument);
  const BOOL started = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                      &startup.StartupInfo, &holder_);
  DeleteProcThreadAttributeList(attributes);
  if (started == 0) {
    throw std::runtime_error("the console's holder does not start");
  }
  // The holder needs a moment before its console can be joined.
  FreeConsole();
  bool attached = false;
  // A process can be attached to one console only, hence the FreeConsole first. 200 tries 10 ms
  // apart give the holder about two seconds.
  for (int attempt = 0; attempt < 200 && !attached; ++attempt) {
    attached = AttachConsole(holder_.dwProcessId) != 0;
    if (!attached) {
      Sleep(10);
    }
  }
  if (!attached) {
    throw std::runtime_error("the pseudo console cannot be joined");
  }
  input_ = open_console(L"CONIN$");
  output_ = open_console(L"CONOUT$");
}

// The order matters: the clients end and the test detaches before the pseudo console closes.
// Closing it breaks the output pipe, which ends the draining thread, and only after the join may
// the handle that thread reads be closed.
pseudo_console::~pseudo_console() {
  if (program_.hProcess != nullptr) {
    TerminateProcess(program_.hProcess, 1);
    CloseHandle(program_.hProcess);
    CloseHandle(program_.hThread);
  }
  TerminateProcess(holder_.hProcess, 0);
  CloseHandle(holder_.hProcess);
  CloseHandle(holder_.hThread);
  CloseHandle(input_);
  CloseHandle(output_);
  FreeConsole();
  ClosePseudoConsole(console_);
  CloseHandle(to_console_);
  if (drain_.joinable()) {
    drain_.join();
  }
  CloseHandle(from_console_);
}

void pseudo_console::start(const std::string& path, const std::vector<std::string>& environment) {
  // The variables are set in the test process and inherited by the program, so they also stay set
  // for later starts. Each entry has the form NAME=value.
  for (const auto& entry : environment) {
    const auto equals = entry.find('=');
    SetEnvironmentVariableW(wide_from_utf8(entry.substr(0, equals)).c_str(),
                            wide_from_utf8(entry.substr(equals + 1)).c_str());
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_;
  startup.hStdOutput = output_;
  startup.hStdError = output_;
  const std::wstring application = wide_from_utf8(path);
  std::wstring command = L"\"" + application + L"\"";
  if (CreateProcessW(application.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &startup, &program_) == 0) {
    throw std::runtime_error("cannot start " + path);
  }
}

// The process handle stays open, so wait_for_end still works afterwards and gives exit code 1.
void pseudo_console::kill() const {
  TerminateProcess(program_.hProcess, 1);
}

std::optional<int> pseudo_console::wait_for_end(DWORD timeout_ms) {
  if (WaitForSingleObject(program_.hProcess, timeout_ms) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(program_.hProcess, &code);
  return static_cast<int>(code);
}

namespace {

// The buffer's rows first_row (0-based) on, `count` of them, 80 cells each.
std::vector<std::vector<CHAR_INFO>> buffer_rows(HANDLE output, SHORT first_row, SHORT count) {
  std::vector<std::vector<CHAR_INFO>> rows;
  if (count <= 0) {
    return rows;
  }
  std::vector<CHAR_INFO> all(static_cast<std::size_t>(80 * count));
  // The region's bounds are inclusive: first_row 16 with count 25 reads rows 16 to 40.
  SMALL_RECT region{0, first_row, 79, static_cast<SHORT>(first_row + count - 1)};
  ReadConsoleOutputW(output, all.data(), COORD{80, count}, COORD{0, 0}, &region);
  for (std::size_t row = 0; row < static_cast<std::size_t>(count); ++row) {
    rows.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(row * 80),
                      all.begin() + static_cast<std::ptrdiff_t>((row + 1) * 80));
  }
  return rows;
}

}  // namespace

std::vector<std::vector<CHAR_INFO>> pseudo_console::cells() const {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  return buffer_rows(output_, buffer.srWindow.Top, 25);
}

std::vector<std::vector<CHAR_INFO>> pseudo_console::rows_above_window() const {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  // The window's top row equals the number of rows above it; at 0 the result is empty.
  return buffer_rows(output_, 0, buffer.srWindow.Top);
}

std::pair<int, int> pseudo_console::cursor() const {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  // Made 1-based and relative to the window: buffer position X 0, Y 40 with the window's top at 16
  // gives column 1, row 25.
  return {buffer.dwCursorPosition.X + 1, buffer.dwCursorPosition.Y - buffer.srWindow.Top + 1};
}

// The cursor's position is not part of the state, so a program may leave it elsewhere and still
// compare equal.
console_state pseudo_console::state() const {
  console_state state;
  GetConsoleMode(input_, &state.input_mode);
  GetConsoleMode(output_, &state.output_mode);
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  state.attributes = buffer.wAttributes;
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(output_, &cursor);
  state.cursor_size = cursor.dwSize;
  state.cursor_visible = cursor.bVisible;
  state.output_code_page = GetConsoleOutputCP();
  state.input_code_page = GetConsoleCP();
  return state;
}

void pseudo_console::resize(SHORT columns, SHORT rows) const {
  SetConsoleScreenBufferSize(output_, COORD{columns, rows});
}

// Blanks the characters of the whole buffer, rows outside the window included; colours and cursor
// stay.
void pseudo_console::clear() const {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  DWORD written = 0;
  const auto count = static_cast<DWORD>(buffer.dwSize.X) * static_cast<DWORD>(buffer.dwSize.Y);
  FillConsoleOutputCharacterW(output_, L' ', count, COORD{0, 0}, &written);
}

void pseudo_console::type(std::u16string_view text) const {
  std::vector<INPUT_RECORD> records;
  for (const char16_t c : text) {
    const auto character = static_cast<wchar_t>(c);
    // The low byte is the key, the high byte the shift state, which is dropped. A character
    // without a key gives -1, so 0xFF, but its record still carries the character.
    const WORD virtual_key =
        c == u'\r' ? VK_RETURN : static_cast<WORD>(VkKeyScanW(character) & 0xFF);
    records.push_back(key_record(true, virtual_key, character));
    records.push_back(key_record(false, virtual_key, character));
  }
  // One write queues the whole text together: "10\r" becomes six records, a press and a release
  // for each character.
  write_records(records);
}

void pseudo_console::write_records(const std::vector<INPUT_RECORD>& records) const {
  DWORD written = 0;
  WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written);
}

}  // namespace suite_windows_test
