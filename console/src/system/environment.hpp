// The environment's variables that a run reads, read in this one place.
#pragma once

#include "settings.hpp"

namespace console::detail {

environment_values read_environment();

}  // namespace console::detail
