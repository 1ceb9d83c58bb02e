// The forms a final screen can be written in.
#pragma once

namespace console::detail {

enum class dump_format { text, json, svg };

}  // namespace console::detail
