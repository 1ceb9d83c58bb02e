// Turns an engine outcome other than ok into the program's fatal error.
#pragma once

#include <string_view>

#include "real/unpacked.hpp"

namespace console::real_engine {

[[noreturn]] void stop_for(outcome status, std::string_view operation);

inline const unpacked& checked(const result& r, std::string_view operation) {
  if (r.status != outcome::ok) [[unlikely]] {
    stop_for(r.status, operation);
  }
  return r.value;
}

}  // namespace console::real_engine
