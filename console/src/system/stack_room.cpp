#include "system/stack_room.hpp"

#include <sys/resource.h>

namespace console::detail {

// The counted stack stops every recursion long before the real one could overflow; a roomy
// real stack keeps that true for the deepest counted nesting even in sanitizer builds.
void make_room_on_the_stack() {
  constexpr rlim_t wanted = rlim_t{64} << 20;
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < wanted) {
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted ? wanted : limit.rlim_max;
    setrlimit(RLIMIT_STACK, &limit);
  }
}

}  // namespace console::detail
