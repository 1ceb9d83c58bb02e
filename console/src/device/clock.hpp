// The platform's time of day, for both devices.
#pragma once

#include "console/device.hpp"

namespace console::detail {

// The local time of day, to the hundredth of a second.
time_of_day local_time_of_day();

}  // namespace console::detail
