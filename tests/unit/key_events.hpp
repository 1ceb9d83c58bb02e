// Keys as the decoder and the devices give them, written short for the tests' expectations.
#pragma once

#include <cstdint>

#include "console/key_decoder.hpp"

namespace suite_test {

inline console::key_event ch(int code) {
  return {console::key_event::kind::character, static_cast<std::uint8_t>(code)};
}

inline console::key_event ext(int scan) {
  return {console::key_event::kind::extended, static_cast<std::uint8_t>(scan)};
}

inline const console::key_event ctrl_break{console::key_event::kind::ctrl_break, 0};

}  // namespace suite_test
