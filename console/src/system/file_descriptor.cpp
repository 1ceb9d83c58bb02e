#include "system/file_descriptor.hpp"

#include <algorithm>
#include <cerrno>

namespace console::detail {

bool write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // Windows takes at most an unsigned int's count at once.
    const auto size = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1U << 30));
    const auto count = ::write(fd, bytes.data(), size);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace console::detail
