#pragma once
// Colours of the drawing layer: 24-bit RGB values written 0xRRGGBB, usable by the widget-free core
// (plot properties) as well as by the drawing context.

#include <cstdint>

namespace platform {

using Color = std::uint32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;

}  // namespace platform
