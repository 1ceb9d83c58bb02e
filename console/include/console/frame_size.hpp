// The bytes a procedure's parameters and locals take on the counted stack. Every kind of value
// has one fixed size, the same on every host, so a program stops with 202 at the same depth
// everywhere.
#pragma once

#include <cstdint>

namespace console {

class real48;
class real80;
class short_string;

// Only the kinds listed here have a size: a frame naming any other type does not compile.
template <typename T>
struct stack_size_of;

template <>
struct stack_size_of<std::int8_t> {
  static constexpr std::uint16_t bytes = 1;
};
template <>
struct stack_size_of<std::uint8_t> {
  static constexpr std::uint16_t bytes = 1;
};
template <>
struct stack_size_of<std::int16_t> {
  static constexpr std::uint16_t bytes = 2;
};
template <>
struct stack_size_of<std::uint16_t> {
  static constexpr std::uint16_t bytes = 2;
};
template <>
struct stack_size_of<std::int32_t> {
  static constexpr std::uint16_t bytes = 4;
};
template <>
struct stack_size_of<std::uint32_t> {
  static constexpr std::uint16_t bytes = 4;
};
template <>
struct stack_size_of<real48> {
  static constexpr std::uint16_t bytes = 6;
};
template <>
struct stack_size_of<real80> {
  static constexpr std::uint16_t bytes = 10;
};
template <>
struct stack_size_of<short_string> {
  static constexpr std::uint16_t bytes = 256;  // the length byte and 255 characters
};

// A reference parameter or a pointer is passed as a 4-byte address, whatever it refers to.
inline constexpr std::uint16_t address_bytes = 4;
template <typename T>
struct stack_size_of<T&> {
  static constexpr std::uint16_t bytes = address_bytes;
};
template <typename T>
struct stack_size_of<T*> {
  static constexpr std::uint16_t bytes = address_bytes;
};

// The frame of a procedure from the types of its parameters and locals, in any order:
// frame_bytes<std::int16_t, real80&, short_string>() is 2 + 4 + 256.
template <typename... Types>
constexpr std::uint16_t frame_bytes() {
  return static_cast<std::uint16_t>((0U + ... + stack_size_of<Types>::bytes));
}

}  // namespace console
