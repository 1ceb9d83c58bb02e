// Everything a program of the suite calls, and nothing else.
#pragma once

#include "console/colour.hpp"
#include "console/frame_size.hpp"
#include "console/glyph_count.hpp"
#include "console/integer.hpp"
#include "console/keyboard.hpp"
#include "console/keys.hpp"
#include "console/one_based_array.hpp"
#include "console/random.hpp"
#include "console/real48.hpp"
#include "console/real80.hpp"
#include "console/real_io.hpp"
#include "console/runtime.hpp"
#include "console/screen.hpp"
#include "console/short_string.hpp"
#include "console/text_io.hpp"
