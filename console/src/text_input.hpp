// What the number readers share: the pending line and its tokens.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace console::detail {

// Skips blanks and line ends, taking new lines as needed, and takes the next token (the
// characters up to a blank or the line end). Nothing when it is longer than max_length; the
// view is valid until the next read.
std::optional<std::string_view> take_token(std::size_t max_length);

// Writes code page 437 bytes as one write statement, padded in front to the width.
void write_cp437(std::string_view bytes, int width);

}  // namespace console::detail
