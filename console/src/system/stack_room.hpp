// Room on the real stack for the deepest nesting the counted stack allows.
#pragma once

namespace console::detail {

// Raises the soft stack limit to 64 MiB where it is lower and the hard limit allows.
void make_room_on_the_stack();

}  // namespace console::detail
