// Standard input as raw bytes: read with read(2), so that nothing is buffered ahead of the
// reader, and handed on whole to a program started next.
#pragma once

#include <cstddef>
#include <string_view>

namespace console::detail {

// Fills up to `size` bytes, waiting for at least one; 0 at the end of the input, or when it
// cannot be read.
std::size_t read_standard_input(char* buffer, std::size_t size);

// True when standard input can go back (a file; a pipe cannot).
bool standard_input_can_go_back();

// Moves standard input back by `count` bytes, so that they are read again; false when it
// cannot go back.
bool step_standard_input_back(std::size_t count);

// Copies the rest of standard input behind `first` into a memory file and makes that standard
// input, so that programs read it one after another. Beyond 64 MiB, or when no copy can be made,
// the rest is dropped: standard input becomes empty rather than a pipe read half-way, and the
// answer is false.
bool keep_rest_of_standard_input(std::string_view first);

}  // namespace console::detail
