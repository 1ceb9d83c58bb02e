/*
 * Reads descriptor 0, steps it back where it can seek, or replaces it with an in-memory copy of
 * the remaining input.
 */
#include "system/standard_input.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "system/file_descriptor.hpp"

namespace console::detail {

std::size_t read_standard_input(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, size);
    if (count >= 0) {
      return static_cast<std::size_t>(count);
    }
    if (errno != EINTR) {
      return 0;  // an unreadable input ends like an exhausted one
    }
  }
}

bool standard_input_can_go_back() {
  // Seeking by zero moves nothing but fails on a pipe.
  return lseek(STDIN_FILENO, 0, SEEK_CUR) >= 0;
}

bool step_standard_input_back(std::size_t count) {
  return lseek(STDIN_FILENO, -static_cast<off_t>(count), SEEK_CUR) >= 0;
}

// The bytes in first go ahead of what is still unread, so the next reader of descriptor 0 meets
// them again. False can also mean that only part was kept and handed over.
bool keep_rest_of_standard_input(std::string_view first) {
  constexpr std::size_t limit = std::size_t{64} << 20;
  const owned_fd file(memfd_create("keys", MFD_CLOEXEC));
  bool whole = file.valid() && write_fully(file.get(), first);
  std::size_t kept = first.size();
  char buffer[4096];
  for (ssize_t count = 0; whole && (count = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
    if (count < 0) {
      // An interrupted read is tried again; another error ends the loop as incomplete.
      whole = errno == EINTR;
      continue;
    }
    kept += static_cast<std::size_t>(count);
    // The limit of 64 MiB includes first, and the chunk that crosses it is not written.
    whole = kept <= limit &&
            write_fully(file.get(), std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  // The copy on 0 is not closed when a program starts.
  const bool handed = file.valid() && lseek(file.get(), 0, SEEK_SET) == 0 &&
                      dup2(file.get(), STDIN_FILENO) == STDIN_FILENO;
  // Leaves an empty input on descriptor 0 instead of one already partly consumed.
  if (!handed) {
    const owned_fd nothing(open("/dev/null", O_RDONLY | O_CLOEXEC));
    dup2(nothing.get(), STDIN_FILENO);
  }
  return whole && handed;
}

}  // namespace console::detail
