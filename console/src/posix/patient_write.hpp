// A write to a terminal that may stop reading: it waits for room as long as the terminal takes
// bytes, and gives up the rest once the bytes are no longer worth waiting for.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace console::detail {

enum class write_outcome { written, failed, given_up };

// When the writer was asked to hurry, if it was; asked only while the descriptor has no room.
using hurry_asked = std::function<std::optional<std::chrono::steady_clock::time_point>()>;

struct write_patience {
  std::chrono::milliseconds idle;   // hurried: how long the descriptor may take nothing
  std::chrono::milliseconds whole;  // hurried: how long after the ask the writing may go on
};

// Writes the bytes whole to a descriptor opened non-blocking, polling for room: until they are
// written, the descriptor fails, or, hurried, it has taken nothing for `patience.idle` or the
// ask is `patience.whole` old. `last_taken` is when the descriptor last took bytes, kept across
// calls, so that a terminal that stopped reading long ago is given up at once. On a blocking
// descriptor it waits as a plain write does.
write_outcome write_patiently(int fd, std::string_view bytes, const hurry_asked& hurried,
                              write_patience patience,
                              std::chrono::steady_clock::time_point& last_taken);

}  // namespace console::detail
