#pragma once
// The 4-byte key that scrambles the body of reference files. The scanner,
// the monitor and sigc all take it from here.

#include <array>
#include <cstdint>

namespace sg {

// Body byte at file offset k is XORed with kReferenceKey[k % 4].
constexpr std::array<uint8_t, 4> kReferenceKey = {0x5A, 0xC3, 0x17, 0x8E};

}  // namespace sg
