// The page's glue (web_imports.js) behind the web device's page and clock: in a WebAssembly
// build only.
#pragma once

#include "device/millisecond_clock.hpp"
#include "device/web/web_page.hpp"

namespace console::detail {

class glue_page final : public web_page {
 public:
  void show(const web_frame& frame) override;
  void finish(int exit_code) override;
  std::size_t take_input(std::span<char> buffer) override;
  bool wait_for_input(std::optional<std::uint64_t> timeout_ms, bool settled) override;
  void sleep(std::uint16_t milliseconds) override;
  void yield() override;
};

// The page's clock (performance.now()).
class glue_clock final : public millisecond_clock {
 public:
  std::uint64_t now_ms() override;
};

}  // namespace console::detail
