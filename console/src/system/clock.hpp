// The platform's time of day, for every device.
#pragma once

#include <optional>

#include "console/time_of_day.hpp"

namespace console::detail {

// The local time of day, to the hundredth of a second.
time_of_day local_time_of_day();

// The time a device tells: the fixed clock of the settings when there is one, else the local
// time of day.
time_of_day time_of_day_or(const std::optional<time_of_day>& fixed);

}  // namespace console::detail
