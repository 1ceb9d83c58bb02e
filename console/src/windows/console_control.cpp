#include "windows/console_control.hpp"

#include <windows.h>

#include <atomic>

namespace console::detail {

namespace {

// How many live guards leave the keys to a started program; the handler runs on a thread of
// the system's.
std::atomic<int> keys_left_to_child{0};

BOOL WINAPI on_control_event(DWORD event) {
  const bool keyboard = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  // TRUE: handled, the process lives on; FALSE: the next handler, at last the system's end.
  return keyboard && keys_left_to_child.load() > 0 ? TRUE : FALSE;
}

}  // namespace

console_keys_left_to_child::console_keys_left_to_child() {
  if (keys_left_to_child.fetch_add(1) == 0) {
    SetConsoleCtrlHandler(on_control_event, TRUE);
  }
}

console_keys_left_to_child::~console_keys_left_to_child() {
  if (keys_left_to_child.fetch_sub(1) == 1) {
    SetConsoleCtrlHandler(on_control_event, FALSE);
  }
}

}  // namespace console::detail
