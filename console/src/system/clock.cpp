/*
 * Prefers the fixed time, and asks local_time_of_day only without one.
 */
#include "system/clock.hpp"

namespace console::detail {

time_of_day time_of_day_or(const std::optional<time_of_day>& fixed) {
  return fixed ? *fixed : local_time_of_day();
}

}  // namespace console::detail
