// A fixed table indexed from 1 to its size, as the programs number their places.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

template <typename T, std::size_t size>
class one_based_array {
 public:
  // The caller keeps the index within 1 to size.
  T& operator[](std::int32_t index) { return places_[place_of(index)]; }
  const T& operator[](std::int32_t index) const { return places_[place_of(index)]; }

 private:
  static constexpr std::size_t place_of(std::int32_t index) {
    return static_cast<std::size_t>(index) - 1;
  }
  std::array<T, size> places_{};
};

}  // namespace console
