// The character set of the locale a terminal runs in, from the system's locale definitions where
// the name does not say: POSIX only.
#pragma once

#include "device/terminal/terminal_charset.hpp"

namespace console::detail {

// The set of a locale by its name, or where the name has no codeset ("de_DE"), by the system's
// definition of that locale; ASCII where it has none.
terminal_charset charset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace console::detail
