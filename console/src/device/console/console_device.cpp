#include "device/console/console_device.hpp"

#include <windows.h>

#include <array>
#include <atomic>
#include <vector>

#include "device/console/console_keys.hpp"
#include "system/clock.hpp"
#include "system/standard_error.hpp"

namespace console::detail {

namespace {

constexpr short screen_columns = screen_model::columns;
constexpr short screen_rows = screen_model::rows;
// Half a blink period.
constexpr ULONGLONG blink_phase_ms = 267;

// A Ctrl-Break the console sent as a control event, for the device to take as a key; the
// event wakes its wait.
std::atomic<bool> break_pressed{false};
HANDLE break_event = nullptr;

BOOL WINAPI on_control_event(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    break_pressed.store(true);
    SetEvent(break_event);
    return TRUE;
  }
  return FALSE;  // the window closed, the user logged off: the system's end
}

HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

bool any_blinking(const screen_model& screen) {
  for (int row = 1; row <= screen_model::rows; ++row) {
    for (const cell& c : screen.row_cells(row)) {
      if ((c.attribute & 0x80) != 0) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

console_device::console_device(const run_settings& settings)
    : settings_(settings), latest_(settings.start_attribute) {
  input_ = open_console(L"CONIN$");
  output_ = open_console(L"CONOUT$");
  if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE) {
    if (input_ != INVALID_HANDLE_VALUE) {
      CloseHandle(input_);
    }
    if (output_ != INVALID_HANDLE_VALUE) {
      CloseHandle(output_);
    }
    throw console_unavailable("the console cannot be opened");
  }
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  CONSOLE_CURSOR_INFO cursor{};
  if (GetConsoleMode(input_, &input_mode) == 0 || GetConsoleMode(output_, &output_mode) == 0 ||
      GetConsoleScreenBufferInfo(output_, &buffer) == 0 ||
      GetConsoleCursorInfo(output_, &cursor) == 0) {
    CloseHandle(input_);
    CloseHandle(output_);
    throw console_unavailable("the console's state cannot be read");
  }
  saved_ = {input_mode,           output_mode,          buffer.wAttributes, cursor.dwSize,
            cursor.bVisible != 0, GetConsoleOutputCP(), GetConsoleCP()};
  if (break_event == nullptr) {
    break_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  SetConsoleCtrlHandler(on_control_event, TRUE);
  // The screen starts on the window's first row, the buffer made large enough for it.
  COORD size = buffer.dwSize;
  size.X = size.X < screen_columns ? screen_columns : size.X;
  size.Y = size.Y < screen_rows ? screen_rows : size.Y;
  if (size.X != buffer.dwSize.X || size.Y != buffer.dwSize.Y) {
    SetConsoleScreenBufferSize(output_, size);
  }
  origin_row_ = buffer.srWindow.Top + screen_rows > size.Y
                    ? static_cast<short>(size.Y - screen_rows)
                    : buffer.srWindow.Top;
  set_up();
}

console_device::~console_device() {
  if (!handed_over_) {
    restore();
  }
  SetConsoleCtrlHandler(on_control_event, FALSE);
  CloseHandle(input_);
  CloseHandle(output_);
}

void console_device::set_up() {
  // Keys as events, Ctrl-C among them; no line editing, no echo, no mouse selection.
  SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  const CONSOLE_CURSOR_INFO cursor{25, TRUE};  // an underline, as the programs' text cursor
  SetConsoleCursorInfo(output_, &cursor);
  cells_.forget();
}

void console_device::restore() {
  SetConsoleMode(input_, saved_.input_mode);
  SetConsoleMode(output_, saved_.output_mode);
  SetConsoleTextAttribute(output_, saved_.attributes);
  const CONSOLE_CURSOR_INFO cursor{saved_.cursor_size, saved_.cursor_visible ? TRUE : FALSE};
  SetConsoleCursorInfo(output_, &cursor);
  SetConsoleOutputCP(saved_.output_code_page);
  SetConsoleCP(saved_.input_code_page);
}

std::uint8_t console_device::start_attribute() const {
  return settings_.start_attribute;
}

bool console_device::blink_visible() const {
  return (GetTickCount64() / blink_phase_ms) % 2 == 0;
}

void console_device::show(const screen_model& screen, bool /*now*/) {
  latest_.follow(screen);
  draw();
}

void console_device::draw() {
  has_blink_ = any_blinking(latest_);
  const auto runs = cells_.changes(latest_, finished_ || !has_blink_ || blink_visible());
  std::array<CHAR_INFO, screen_model::columns> buffer{};
  for (const cell_run& run : runs) {
    const auto& shown = cells_.shown()[static_cast<std::size_t>(run.row - 1)];
    const int length = run.last_column - run.first_column + 1;
    for (int i = 0; i < length; ++i) {
      const console_cell& c = shown[static_cast<std::size_t>(run.first_column - 1 + i)];
      buffer[static_cast<std::size_t>(i)].Char.UnicodeChar = static_cast<wchar_t>(c.character);
      buffer[static_cast<std::size_t>(i)].Attributes = c.attributes;
    }
    const auto top = static_cast<SHORT>(origin_row_ + run.row - 1);
    SMALL_RECT region{static_cast<SHORT>(run.first_column - 1), top,
                      static_cast<SHORT>(run.last_column - 1), top};
    WriteConsoleOutputW(output_, buffer.data(), COORD{static_cast<SHORT>(length), 1}, COORD{0, 0},
                        &region);
  }
  SetConsoleCursorPosition(output_,
                           COORD{static_cast<SHORT>(latest_.cursor_column() - 1),
                                 static_cast<SHORT>(origin_row_ + latest_.cursor_row() - 1)});
  for (; beeps_rung_ < latest_.beeps(); ++beeps_rung_) {
    MessageBeep(0xFFFFFFFF);
  }
}

void console_device::pump(unsigned long timeout_ms) {
  const std::array<HANDLE, 2> waits{input_, break_event};
  const DWORD woken = WaitForMultipleObjects(2, waits.data(), FALSE, timeout_ms);
  if (break_pressed.exchange(false)) {
    events_.push_back({key_event::kind::ctrl_break, 0});
  }
  if (woken != WAIT_OBJECT_0) {
    if (has_blink_) {
      draw();  // the blink's next phase
    }
    return;
  }
  std::array<INPUT_RECORD, 128> records{};
  DWORD count = 0;
  if (ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
    ended_ = true;
    return;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const console_key_record plain{key.bKeyDown != 0,
                                     key.wRepeatCount,
                                     key.wVirtualKeyCode,
                                     key.wVirtualScanCode,
                                     static_cast<char16_t>(key.uChar.UnicodeChar),
                                     key.dwControlKeyState};
      for (const key_event& event : keys_of(plain)) {
        events_.push_back(event);
      }
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      // The console may have moved or cleared what it shows: draw every cell again.
      cells_.forget();
      draw();
    }
  }
}

std::optional<key_event> console_device::next_event() {
  while (events_.empty() && !ended_) {
    pump(has_blink_ ? static_cast<DWORD>(blink_phase_ms) : INFINITE);
  }
  return take_first(events_);
}

bool console_device::event_waiting() {
  if (events_.empty() && !ended_) {
    pump(10);  // a polling loop idles
  }
  return !events_.empty();
}

bool console_device::input_ended() const {
  return ended_ && events_.empty();
}

bool console_device::take_break() {
  if (!ended_) {
    pump(0);
  }
  return take_ctrl_break_first(events_);
}

void console_device::discard_keys() {
  pump(0);
  events_.clear();
}

void console_device::sleep_ms(std::uint16_t milliseconds) {
  const ULONGLONG until = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < until && !ended_; now = GetTickCount64()) {
    // Keys typed meanwhile are kept; the blinking goes on.
    pump(static_cast<DWORD>(until - now));
  }
}

time_of_day console_device::time_now() {
  return time_of_day_or(settings_.clock);
}

void console_device::report_input_ended() {
  report_to_standard_error(settings_.program_name, "the console's input ended");
}

void console_device::finish(const screen_model& screen, int /*exit_code*/) {
  latest_.follow(screen);
  finished_ = true;  // the last screen stays in its visible phase
  draw();
  restore();
  // The console's own output goes on below the last screen.
  const auto below = static_cast<SHORT>(origin_row_ + screen_rows - 1);
  SetConsoleCursorPosition(output_, COORD{0, below});
  DWORD written = 0;
  WriteConsoleW(output_, L"\n", 1, &written, nullptr);
  handed_over_ = true;  // restored: nothing more to do at the end
}

void console_device::hand_over() {
  restore();
  SetConsoleCtrlHandler(on_control_event, FALSE);
  handed_over_ = true;
}

void console_device::take_back(const screen_model& screen) {
  handed_over_ = false;
  SetConsoleCtrlHandler(on_control_event, TRUE);
  FlushConsoleInputBuffer(input_);  // keys the program left unread are not this one's
  set_up();
  latest_.follow(screen);
  draw();
}

}  // namespace console::detail
