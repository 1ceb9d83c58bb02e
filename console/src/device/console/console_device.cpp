#include "device/console/console_device.hpp"

#include <windows.h>

#include <array>
#include <atomic>
#include <vector>

#include "device/console/console_keys.hpp"
#include "device/console/console_scroll.hpp"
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
  // The screen starts on the window's first row (place_screen), the buffer made large enough.
  COORD size = buffer.dwSize;
  size.X = size.X < screen_columns ? screen_columns : size.X;
  size.Y = size.Y < screen_rows ? screen_rows : size.Y;
  if (size.X != buffer.dwSize.X || size.Y != buffer.dwSize.Y) {
    SetConsoleScreenBufferSize(output_, size);
  }
  place_screen();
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

void console_device::place_screen() {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  GetConsoleScreenBufferInfo(output_, &buffer);
  const auto last_origin = static_cast<SHORT>(buffer.dwSize.Y - screen_rows);
  origin_row_ = buffer.srWindow.Top > last_origin ? last_origin : buffer.srWindow.Top;
  origin_row_ = origin_row_ < 0 ? SHORT{0} : origin_row_;
}

void console_device::write_row(int buffer_row, const console_row& cells, int first_column,
                               int last_column) {
  std::array<CHAR_INFO, screen_model::columns> buffer{};
  const int length = last_column - first_column + 1;
  for (int i = 0; i < length; ++i) {
    const console_cell& c = cells[static_cast<std::size_t>(first_column - 1 + i)];
    buffer[static_cast<std::size_t>(i)].Char.UnicodeChar = static_cast<wchar_t>(c.character);
    buffer[static_cast<std::size_t>(i)].Attributes = c.attributes;
  }
  const auto row = static_cast<SHORT>(buffer_row);
  SMALL_RECT region{static_cast<SHORT>(first_column - 1), row, static_cast<SHORT>(last_column - 1),
                    row};
  WriteConsoleOutputW(output_, buffer.data(), COORD{static_cast<SHORT>(length), 1}, COORD{0, 0},
                      &region);
}

void console_device::follow_scrolls() {
  const std::uint64_t total = latest_.scroll_count();
  if (total == scrolls_shown_) {
    return;
  }
  const std::uint64_t scrolls = total - scrolls_shown_;
  scrolls_shown_ = total;
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  if (GetConsoleScreenBufferInfo(output_, &buffer) == 0) {
    cells_.forget();
    return;
  }
  const auto plan = plan_console_scroll(scrolls, origin_row_, buffer.dwSize.Y);
  if (plan.window_down > 0) {
    const auto by = static_cast<SHORT>(plan.window_down);
    const SMALL_RECT moved_by{0, by, 0, by};
    SetConsoleWindowInfo(output_, FALSE, &moved_by);
  }
  if (plan.contents_up > 0 && plan.contents_up < buffer.dwSize.Y) {
    const SMALL_RECT moved{0, static_cast<SHORT>(plan.contents_up),
                           static_cast<SHORT>(buffer.dwSize.X - 1),
                           static_cast<SHORT>(buffer.dwSize.Y - 1)};
    CHAR_INFO fill{};
    fill.Char.UnicodeChar = L' ';
    fill.Attributes = saved_.attributes;
    ScrollConsoleScreenBufferW(output_, &moved, nullptr, COORD{0, 0}, &fill);
  }
  origin_row_ = static_cast<short>(plan.origin_row);
  const auto left = cells_.scroll_up(static_cast<int>(
      scrolls < std::uint64_t{screen_model::rows} ? scrolls : std::uint64_t{screen_model::rows}));
  // The rows that left, the last of them right above the screen.
  for (const row_above& row :
       rows_above_screen(plan, latest_, scrolls, left, settings_.start_attribute)) {
    write_row(row.buffer_row, row.cells, row.first_column, row.last_column);
  }
}

void console_device::draw() {
  follow_scrolls();
  has_blink_ = any_blinking(latest_);
  const auto runs = cells_.changes(latest_, finished_ || !has_blink_ || blink_visible());
  for (const cell_run& run : runs) {
    write_row(origin_row_ + run.row - 1, cells_.shown()[static_cast<std::size_t>(run.row - 1)],
              run.first_column, run.last_column);
  }
  SetConsoleCursorPosition(output_,
                           COORD{static_cast<SHORT>(latest_.cursor_column() - 1),
                                 static_cast<SHORT>(origin_row_ + latest_.cursor_row() - 1)});
  for (; beeps_rung_ < latest_.beeps(); ++beeps_rung_) {
    MessageBeep(0xFFFFFFFF);
  }
}

void console_device::pump(unsigned long timeout_ms) {
  // The console is read only while no key waits here: the keys typed after the one the program
  // takes stay in the console, for another program the menu starts next.
  const bool reading = events_.empty();
  const std::array<HANDLE, 2> waits{break_event, input_};
  const DWORD woken = WaitForMultipleObjects(reading ? 2 : 1, waits.data(), FALSE, timeout_ms);
  if (break_pressed.exchange(false)) {
    events_.push_back({key_event::kind::ctrl_break, 0});
  }
  if (woken != WAIT_OBJECT_0 + 1) {
    if (has_blink_) {
      draw();  // the blink's next phase
    }
    return;
  }
  while (events_.empty() && read_record(record_use::up_to_a_key)) {
  }
}

bool console_device::read_record(record_use use) {
  DWORD waiting = 0;
  INPUT_RECORD record{};
  DWORD count = 0;
  if (GetNumberOfConsoleInputEvents(input_, &waiting) == 0 || waiting == 0 ||
      PeekConsoleInputW(input_, &record, 1, &count) == 0 || count == 0) {
    return false;
  }
  std::vector<key_event> keys;
  if (record.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    keys = keys_of({key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode, key.wVirtualScanCode,
                    static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
  }
  if (use == record_use::breaks_first) {
    for (const key_event& event : keys) {
      if (event.type != key_event::kind::ctrl_break) {
        return false;  // a key first: it stays, and the Ctrl-Break behind it waits its turn
      }
    }
  }
  if (ReadConsoleInputW(input_, &record, 1, &count) == 0) {
    ended_ = true;
    return false;
  }
  for (const key_event& event : keys) {
    events_.push_back(event);
  }
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    // The console may have moved or cleared what it shows: draw every cell again, the screen
    // kept within a buffer made smaller.
    CONSOLE_SCREEN_BUFFER_INFO buffer{};
    if (GetConsoleScreenBufferInfo(output_, &buffer) != 0 &&
        origin_row_ + screen_rows > buffer.dwSize.Y) {
      place_screen();
    }
    cells_.forget();
    draw();
  }
  return true;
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
  if (break_pressed.exchange(false)) {
    events_.push_back({key_event::kind::ctrl_break, 0});
  }
  // Only a Ctrl-C typed before any other key counts now; those keys stay in the console.
  while (!ended_ && read_record(record_use::breaks_first)) {
  }
  return take_ctrl_break_first(events_);
}

void console_device::discard_keys() {
  while (!ended_ && read_record(record_use::all)) {
  }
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
  // The program's end moved the window; its scrolls are not this screen's.
  place_screen();
  latest_.follow(screen);
  scrolls_shown_ = latest_.scroll_count();
  draw();
}

}  // namespace console::detail
