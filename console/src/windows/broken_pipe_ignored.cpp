#include "system/dump_output.hpp"

namespace console::detail {

// A write to a closed pipe fails with an error of its own here; no signal ends the process.
broken_pipe_ignored::broken_pipe_ignored() = default;

broken_pipe_ignored::~broken_pipe_ignored() = default;

}  // namespace console::detail
