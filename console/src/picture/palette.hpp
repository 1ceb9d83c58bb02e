// The standard text-mode palette as 24-bit RGB (0xRRGGBB), indexed by colour 0-15: what the
// terminal sends with 24-bit colour and what the pictures of the screen are painted in. The web
// build's facts module gives it to the page's canvas (web/facts/site_facts.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace console::detail {

inline constexpr std::array<std::uint32_t, 16> palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace console::detail
