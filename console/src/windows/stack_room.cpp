#include "system/stack_room.hpp"

namespace console::detail {

// A Windows executable's stack is reserved when it is linked (64 MiB, as the build asks): there
// is nothing to raise at run time.
void make_room_on_the_stack() {}

}  // namespace console::detail
