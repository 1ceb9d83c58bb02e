// File descriptors: one closed when its owner goes, so a set-up that fails half-way closes it,
// and a write that gives all its bytes or says it could not.
#pragma once

#include <unistd.h>

#include <string_view>
#include <utility>

namespace console::detail {

class owned_fd {
 public:
  owned_fd() = default;
  explicit owned_fd(int fd) : fd_(fd) {}
  ~owned_fd() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  owned_fd(owned_fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  owned_fd& operator=(owned_fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  owned_fd(const owned_fd&) = delete;
  owned_fd& operator=(const owned_fd&) = delete;

  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes the bytes whole, through short writes and interruptions; false when the descriptor
// takes no more.
bool write_fully(int fd, std::string_view bytes);

}  // namespace console::detail
