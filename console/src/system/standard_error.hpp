// Messages for the user on standard error: one line each, "<program>: <message>".
#pragma once

#include <string>
#include <string_view>

namespace console::detail {

// Where a device's messages go: standard error, or a string that a test reads.
class message_sink {
 public:
  message_sink() = default;
  explicit message_sink(std::string& captured) : captured_(&captured) {}

  // Writes "<program>: <message>" and a line end in one whole write, so that a message never
  // interleaves with another process's.
  void report(std::string_view program_name, std::string_view message) const;

 private:
  std::string* captured_ = nullptr;
};

// The message on standard error.
inline void report_to_standard_error(std::string_view program_name, std::string_view message) {
  message_sink{}.report(program_name, message);
}

}  // namespace console::detail
