// The choice of device in a WebAssembly build: the page's device inside a browser's Worker,
// else (under node) a scripted run on standard input and output.
#include <cstddef>
#include <iostream>
#include <string_view>

#include "device/choose_device.hpp"
#include "device/scripted/scripted.hpp"
#include "device/web/web.hpp"
#include "device/web/web_page_glue.hpp"
#include "program_run.hpp"
#include "system/standard_error.hpp"

extern "C" {
int web_in_browser();
int node_read_input(char* buffer, int size);
void web_refused_setting(const char* variable, int size);
}

namespace console::detail {

namespace {

// Standard input under node, read by the glue as raw bytes (the runtime's own reading of it
// is line-based and decodes UTF-8 on the way).
class node_input_source final : public byte_source {
 public:
  std::size_t read(char* buffer, std::size_t size) override {
    const int count = node_read_input(buffer, static_cast<int>(size));
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  // No program runs after this one here, so nothing is kept for another.
  void give_back(std::string_view /*bytes*/, bool /*another_program*/) override {}
  [[nodiscard]] bool can_go_back() const override { return false; }
};

}  // namespace

// The page words the refusal by the variable's name; under node standard error says it all.
void tell_refused_setting(std::string_view variable) {
  if (web_in_browser() != 0) {
    web_refused_setting(variable.data(), static_cast<int>(variable.size()));
  }
}

int run_on_platform_device(const char* program_name, guarded_body body,
                           const run_settings& settings) {
  if (web_in_browser() != 0) {
    glue_page page;
    glue_clock clock;
    web_device device(settings, page, clock);
    return run_program_on(device, program_name, body);
  }
  node_input_source input;
  scripted_device scripted(input, std::cout, message_sink{}, settings);
  return run_program_on(scripted, program_name, body);
}

}  // namespace console::detail
