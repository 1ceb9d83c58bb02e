/*
 * Translates a failed engine outcome into a runtime error code and ends the program, naming the
 * operation.
 */
#include "real/stop_on_failure.hpp"

#include "console/runtime.hpp"

namespace console::real_engine {

void stop_for(outcome status, std::string_view operation) {
  switch (status) {
    case outcome::overflow:
      stop_with_error(error_code::real_overflow, operation);
    case outcome::division_by_zero:
      stop_with_error(error_code::division_by_zero, operation);
    // Even ok ends in an error, since stop_for must not return.
    case outcome::invalid:
    case outcome::ok:
      break;
  }
  stop_with_error(error_code::invalid_real_operation, operation);
}

}  // namespace console::real_engine
